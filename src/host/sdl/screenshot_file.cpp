/*
 * Creates a new picture file under the save folder and lets the caller's writer fill it.
 * saveScreenshotFile() first makes sure of the folder, then createPicture() picks a free name and
 * opens it, and the descriptor becomes a stdio stream for the writer. A failure after the file was
 * created removes it again.
 */
#include "host/sdl/screenshot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host::sdl {

namespace {

constexpr int kMaxNames = 100;  ///< pictures taken within one second

/// Creates a new picture file in `dir` named by `stamp`; -1 with `error` set when none can be.
int createPicture(const std::string& dir, const std::string& stamp, std::string& path, std::string& error) {
  for (int n = 1; n <= kMaxNames; ++n) {
    // The first picture of a second has no number, the next ones get "-2" up to "-100".
    path = dir + "/llavero-" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
    // O_EXCL makes the test for a free name and the creation one step, so a file that appears in
    // between is not overwritten. EEXIST moves on to the next number; another error ends the
    // search.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      error = "cannot create the screenshot " + path + ": " + std::strerror(errno);
      return -1;
    }
  }
  error = "cannot create a screenshot in " + dir + ": every name for this second is taken";
  return -1;
}

}  // namespace

bool saveScreenshotFile(const std::string& saveFolder, std::time_t now, const PictureWriter& write, std::string& path,
                        std::string& error) {
  if (saveFolder.empty()) {
    error = "no save folder, so no screenshot";
    return false;
  }
  const std::string dir = saveFolder + "/screenshots";
  struct stat st;
  if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
    error = "cannot create " + dir + ": " + std::strerror(errno);
    return false;
  }
  // mkdir() also reports EEXIST for a plain file or a link of that name, so the kind is checked
  // here, with lstat() to see a link as a link.
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = dir + " is not a folder (a link is not followed), so no screenshot";
    return false;
  }
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  int fd = createPicture(dir, stamp, path, error);
  if (fd < 0) return false;
  std::FILE* file = ::fdopen(fd, "wb");
  // Without a stream the descriptor still belongs to this function; with one, fclose() closes it.
  if (!file) ::close(fd);
  bool ok = file && write(file, path, error);
  // Buffered data may reach the disk only at fclose(), so a full disk can first show here. The
  // writer's own error is kept if it failed before.
  if (file && std::fclose(file) != 0 && ok) {
    ok = false;
    error = "cannot write the screenshot " + path + ": " + std::strerror(errno);
  }
  if (!ok) ::unlink(path.c_str());
  return ok;
}

}  // namespace host::sdl
