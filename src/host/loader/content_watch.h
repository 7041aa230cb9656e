#pragma once
// Which files of a content folder changed, for a designer's running game: the kernel's file events
// where there are some (inotify on Linux), otherwise a look at every file's size and time a few
// times a second. Not part of the browser build, whose content cannot change.
#include <memory>
#include <set>
#include <string>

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

 private:
  struct Polling;
  struct Events;
  std::string root_;
  std::unique_ptr<Events> events_;
  std::unique_ptr<Polling> polling_;
};

}  // namespace host
