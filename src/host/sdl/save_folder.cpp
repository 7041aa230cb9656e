#include "host/sdl/save_folder.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "host/files/file_replace.h"
#include "host/texts/outside_text.h"
#include "host/texts/shown_texts.h"

namespace fs = std::filesystem;

namespace host::sdl {

namespace {

/// A folder itself, not a link to one.
bool realFolder(const fs::path& p) {
  std::error_code ec;
  // symlink_status() describes a link itself rather than its target, so a link to a folder gives
  // false. A missing path gives false as well, since the error goes into `ec` instead of being
  // thrown.
  return fs::symlink_status(p, ec).type() == fs::file_type::directory;
}

bool saveOrSettings(const std::string& name) {
  // rfind() at position 0 is a prefix test: the save's name plus ".corrupt" matches with any
  // ending, or none.
  return name == kSaveFile || name == kSettingsFile || name.rfind(std::string(kSaveFile) + ".corrupt", 0) == 0;
}

bool screenshot(const std::string& name) {
  // "llavero-" and ".png" make 12 characters together, so more than 12 means something stands
  // between them: "llavero-.png" is refused.
  return name.rfind("llavero-", 0) == 0 && name.size() > 12 && name.compare(name.size() - 4, 4, ".png") == 0;
}

/// Moves the regular files of `from` that `ours` names into `to`, never over a file there.
void moveFiles(const fs::path& from, const fs::path& to, bool (*ours)(const std::string&), Log& log) {
  std::error_code ec;
  // An unreadable folder or a failed step sets `ec` and ends the walk quietly; the files not
  // reached stay where they are.
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code type;
    // The type check has its own error code, because the loop stops on `ec`: one file whose type
    // cannot be read is skipped and the rest still move.
    if (!ours(name) || it->symlink_status(type).type() != fs::file_type::regular) continue;
    if (renameNoReplace(it->path().string(), (to / name).string()))
      log.info("moved " + it->path().string() + " to " + (to / name).string());
  }
}

/// What is still in `folder`, its own folders' contents by their names below it: a link by its own
/// name, never by what it points at.
std::vector<std::string> contents(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type;
    if (it->symlink_status(type).type() != fs::file_type::directory)
      names.push_back(outsideText(it->path().lexically_relative(folder).string()));
  }
  return names;
}

}  // namespace

void moveOldSaves(const std::string& folder, Log& log) {
  const fs::path old = fs::path(folder) / kOldSaveFolder;
  std::error_code ec;
  // Once the note exists nothing is moved again, even if a name that was taken has become free.
  if (!realFolder(old) || fs::exists(fs::symlink_status(old / kLeftBehindNote, ec))) return;
  moveFiles(old, folder, saveOrSettings, log);
  const fs::path shots = old / "screenshots", newShots = fs::path(folder) / "screenshots";
  if (realFolder(shots)) {
    fs::create_directory(newShots, ec);
    // The create result is not looked at; this check covers a failure as well as a link or a plain
    // file already holding the name.
    if (realFolder(newShots)) moveFiles(shots, newShots, screenshot, log);
    fs::remove(shots, ec);  // only when it is empty now
  }
  if (fs::remove(old, ec)) return;  // only when it is empty now
  std::vector<std::string> left = contents(old);
  // Nothing to name, for instance only empty folders: no warning and no note, so the next start
  // tries again.
  if (left.empty()) return;
  std::string list;
  for (const std::string& n : left) list += (list.empty() ? "" : ", ") + n;
  const std::string text = "the folder " + old.string() + " of an earlier version still holds " + list +
                           ": a file of that name is in " + folder +
                           " already, or it is not one of the game's own files";
  log.warning(text + "; it is left there");
  FileStamp written;
  std::string error;
  // This note is what the check at the top finds; without it the same warning would come at each
  // start.
  replaceFile((old / kLeftBehindNote).string(),
              "Llavero left these files here and no longer reads them: " + list + "\n", written, error);
}

void useSaveFolder(Storage& storage, const std::string& dataDir, FolderLock& lock, Log& log) {
  if (dataDir.empty()) {
    char* pref = SDL_GetPrefPath("", "llavero");
    if (!pref) {
      const std::string why =
          std::string("cannot make the save folder (") + SDL_GetError() + "); playing without saving";
      log.error(why + "; --data-dir DIR saves elsewhere");
      storage.setDataDirectory("");
      storage.stopSaving(shown::kNoSaveFolder.text);
      return;
    }
    std::string dir = pref;
    SDL_free(pref);
    storage.setDataDirectory(dir);  // without the trailing separator
  }
  std::string error;
  switch (lock.take(storage.dataDirectory(), error)) {
    case FolderLock::Result::Held: break;
    case FolderLock::Result::Failed: log.info(error); break;  // saving says more if the folder is unusable
    case FolderLock::Result::Busy: {
      const std::string why = "another copy of the game is using the save folder " + storage.dataDirectory() +
                              "; this one plays without saving";
      log.error(why);
      storage.stopSaving(shown::kFolderInUse.text);
      return;  // the folder, old saves included, is the other copy's
    }
    case FolderLock::Result::Refused:
      // Another copy may be saving there unseen: as for a second copy, this one does not.
      log.error(error + ", so the game cannot tell whether another copy uses the save folder; this one plays "
                        "without saving until it is removed");
      storage.stopSaving(shown::kLockRefused.text);
      return;
  }
  if (dataDir.empty()) moveOldSaves(storage.dataDirectory(), log);
}

}  // namespace host::sdl
