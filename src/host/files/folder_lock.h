#pragma once
// One game per save folder: an advisory lock on a file in the folder, held for the whole run, so a
// second copy of the game on the same folder knows and leaves the saving to the first.
#include <string>

namespace host {

/// The lock file's name in the save folder.
inline constexpr const char* kLockFile = "llavero.lock";

class FolderLock {
 public:
  enum class Result {
    Held,    ///< this run holds the folder
    Busy,     ///< another running game holds it
    Refused,  ///< something that is no regular file (a link, a FIFO, a folder) sits at the lock's name,
              ///< so whether another copy holds the folder cannot be known (`error` says what)
    Failed,   ///< no lock could be made (`error` says why); nothing stops another copy
  };
  FolderLock() = default;
  /// Lets go of the folder.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// Takes the lock of `folder` without waiting. In the browser, where one page is one game and there is
  /// no lock to take, always Held.
  Result take(const std::string& folder, std::string& error);

 private:
  int fd_ = -1;
};

}  // namespace host
