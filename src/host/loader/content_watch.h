#pragma once
// Which files of a content folder changed, for a designer's running game: the kernel's file events
// where there are some (inotify on Linux), otherwise a look at every file's size and time a few
// times a second. The folder itself is watched too: removed, moved away or replaced (by a copy, by
// a link), the watch follows whatever is at its path from then on. Not part of the browser build,
// whose content cannot change.
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace host {

class ContentWatch {
 public:
  enum class Backend {
    Native,   ///< the system's file events; polling where there are none
    Polling,  ///< always polling
  };
  /// The longest a polling watch waits between two looks at the folder.
  static constexpr double kPollSeconds = 0.2;

  explicit ContentWatch(std::string root, Backend backend = Backend::Native);
  ~ContentWatch();
  ContentWatch(const ContentWatch&) = delete;
  ContentWatch& operator=(const ContentWatch&) = delete;

  /// Files written, created, removed or renamed since the last call, each once, by their path under
  /// the root with '/' between folders ("scenes/x.json"). Never waits.
  std::set<std::string> changes();
  /// Whether the system's file events are in use (false: polling).
  bool native() const;
  /// What happened to the watched folder itself since the last call ("... is gone", "... was
  /// replaced: watching the new one"), each said once, for the log.
  std::vector<std::string> notices();

 private:
  struct Polling;
  struct Events;
  /// Device and inode of the folder at the root's path; all zero when there is none.
  struct Identity {
    unsigned long long device = 0, inode = 0;
    bool operator==(const Identity&) const = default;
  };
  static Identity identityOf(const std::string& path);
  /// Notices a folder replaced, moved or removed at the root's path, and watches what is there now
  /// (its files then count as changed).
  void followRoot(std::set<std::string>& changed);
  void watchRoot(std::set<std::string>* found);

  std::string root_;
  bool native_;
  std::unique_ptr<Events> events_;
  std::unique_ptr<Polling> polling_;
  Identity watched_;  ///< the folder last seen at the root's path
  Identity armed_;    ///< the folder the watches are on
  std::chrono::steady_clock::time_point looked_ = std::chrono::steady_clock::now();
  std::vector<std::string> notices_;
};

}  // namespace host
