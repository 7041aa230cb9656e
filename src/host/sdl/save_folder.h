#pragma once
// The game's folder under the platform's preference folder. Earlier builds nested it one level too
// deep (`llavero/llavero/`); the files found there move up once, and a file is never overwritten or
// dropped on the way.
#include <string>

namespace host {
class Log;
}

namespace host::sdl {

/// The name of the nested folder that earlier builds saved into, inside the game's folder.
constexpr const char* kOldSaveFolder = "llavero";

/// Moves every file of `folder`/llavero up into `folder` unless `folder` already holds one of that
/// name (then the old one stays where it is, with a warning), and removes the old folder once empty.
void moveOldSaves(const std::string& folder, Log& log);

}  // namespace host::sdl
