#pragma once
// Where F12 puts a picture: a new file in `screenshots/` inside the save folder, named by the moment.
// The folder must be a real one (not a link) and the file is created new, never through a link, so a
// picture never lands outside the save folder nor over another file.
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

namespace host::sdl {

/// Fills an open file with the picture; false with `error` set when it cannot.
using PictureWriter = std::function<bool(std::FILE* file, const std::string& name, std::string& error)>;

/// Writes a screenshot taken at `now` into `saveFolder`/screenshots with `write`; `path` is where it
/// went. False with `error` set (and no file left) when the folder is missing, not a real folder, or
/// the picture cannot be written.
bool saveScreenshotFile(const std::string& saveFolder, std::time_t now, const PictureWriter& write, std::string& path,
                        std::string& error);

}  // namespace host::sdl
