#pragma once
// The window's save folder: `llavero` under the platform's preference folder (or --data-dir), held
// by one game at a time. Earlier builds nested it one level too deep (`llavero/llavero/`); the game's
// own files found there move up once, and a file is never overwritten or dropped on the way.
#include <string>

#include "host/files/folder_lock.h"
#include "host/services.h"

namespace host::sdl {

/// The name of the nested folder that earlier builds saved into, inside the game's folder.
constexpr const char* kOldSaveFolder = "llavero";
/// Left in the nested folder once what stays there has been named, so it is named only once.
constexpr const char* kLeftBehindNote = "LEFT-HERE.txt";

/// Makes `storage` save into the window's folder: `dataDir` when given (the storage already has it),
/// else the per-user folder, made when missing and with earlier builds' saves moved in. When that
/// folder cannot be made, or another running game holds the folder's `lock`, one error line says so
/// and the storage stops saving (never into the current directory).
void useSaveFolder(Storage& storage, const std::string& dataDir, FolderLock& lock, Log& log);

/// Moves the game's own files (the save and its kept damaged copies, the settings, the screenshots)
/// of `folder`/llavero up into `folder`: regular files only, never through a link, never over a file
/// already there. What stays is named once, in one warning; the old folder goes once empty.
void moveOldSaves(const std::string& folder, Log& log);

}  // namespace host::sdl
