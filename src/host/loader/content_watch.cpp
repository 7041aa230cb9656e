#include "host/loader/content_watch.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace host {

namespace fs = std::filesystem;

namespace {

/// What tells one version of a file from the next: a rename-based save gives a new inode, an
/// in-place one a new time or size.
using Stamp = std::tuple<long long, long long, long long, unsigned long long>;

/// Every file under `root` (below `under`, when given) by its path under the root.
std::map<std::string, Stamp> filesUnder(const fs::path& root, const std::string& under = "") {
  std::map<std::string, Stamp> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root / under, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat st {};
    if (::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    out[it->path().lexically_relative(root).generic_string()] = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size,
                                                                 st.st_ino};
  }
  return out;
}

}  // namespace

struct ContentWatch::Polling {
  using Clock = std::chrono::steady_clock;
  fs::path root;
  std::map<std::string, Stamp> files = filesUnder(root);
  Clock::time_point last = Clock::now();

  std::set<std::string> changes() {
    std::set<std::string> out;
    if (Clock::now() - last < std::chrono::duration<double>(kPollSeconds)) return out;
    last = Clock::now();
    std::map<std::string, Stamp> now = filesUnder(root);
    for (auto& [path, stamp] : now)
      if (auto it = files.find(path); it == files.end() || it->second != stamp) out.insert(path);
    for (auto& [path, stamp] : files)
      if (!now.count(path)) out.insert(path);
    files = std::move(now);
    return out;
  }
};

#if defined(__linux__)

struct ContentWatch::Events {
  fs::path root;
  int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  std::map<int, std::string> folders;  ///< watch to its folder under the root ("" is the root)

  ~Events() {
    if (fd >= 0) close(fd);
  }

  /// Watches `folder` and the folders below it; with `found`, adds the files already in them (a
  /// folder moved in whole).
  bool add(const std::string& folder, std::set<std::string>* found) {
    constexpr uint32_t kMask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CREATE;
    std::vector<std::string> todo{folder};
    std::error_code ec;
    while (!todo.empty()) {
      std::string f = todo.back();
      todo.pop_back();
      int wd = inotify_add_watch(fd, (root / f).c_str(), kMask | IN_ONLYDIR);
      if (wd < 0) return false;
      folders[wd] = f;
      for (auto& e : fs::directory_iterator(root / f, ec)) {
        std::string rel = f.empty() ? e.path().filename().string() : f + "/" + e.path().filename().string();
        if (e.is_directory(ec)) todo.push_back(rel);
        else if (found) found->insert(rel);
      }
    }
    return true;
  }

  bool watchingRoot() const {
    for (auto& [wd, folder] : folders)
      if (folder.empty()) return true;
    return false;
  }

  std::set<std::string> changes() {
    std::set<std::string> out;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;  // EAGAIN: nothing more for now
      for (char* p = buffer; p < buffer + n;) {
        auto* e = reinterpret_cast<inotify_event*>(p);
        p += sizeof(inotify_event) + e->len;
        if (e->mask & IN_Q_OVERFLOW) {
          // Events were lost: every file may have changed.
          for (auto& [path, stamp] : filesUnder(root)) out.insert(path);
          continue;
        }
        auto folder = folders.find(e->wd);
        if (folder == folders.end()) continue;
        if (e->mask & IN_IGNORED) {
          folders.erase(folder);
          continue;
        }
        if (e->len == 0) continue;
        std::string rel = folder->second.empty() ? std::string(e->name) : folder->second + "/" + e->name;
        if (e->mask & IN_ISDIR) {
          if (e->mask & (IN_CREATE | IN_MOVED_TO)) add(rel, &out);
          else out.insert(rel);
        } else if (!(e->mask & IN_CREATE)) {
          out.insert(rel);  // a created file counts once it is closed after writing
        }
      }
    }
    return out;
  }
};

#else

struct ContentWatch::Events {
  fs::path root;
  int fd = -1;
  bool add(const std::string&, std::set<std::string>*) { return false; }
  bool watchingRoot() const { return false; }
  std::set<std::string> changes() { return {}; }
};

#endif

ContentWatch::ContentWatch(std::string root, Backend backend)
    : root_(std::move(root)), native_(backend == Backend::Native), watched_(identityOf(root_)), armed_(watched_) {
  watchRoot(nullptr);
}

ContentWatch::~ContentWatch() = default;

void ContentWatch::watchRoot(std::set<std::string>* found) {
  events_.reset();
  if (native_) {
    events_ = std::make_unique<Events>();
    events_->root = root_;
    if (events_->fd < 0 || !events_->add("", found)) events_.reset();  // no events here: poll
  }
  if (events_) {
    polling_.reset();
  } else if (!polling_) {
    polling_ = std::make_unique<Polling>(Polling{root_});
    if (found)
      for (auto& [path, stamp] : polling_->files) found->insert(path);
  }
}

ContentWatch::Identity ContentWatch::identityOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

void ContentWatch::followRoot(std::set<std::string>& changed) {
  // A folder's events say nothing of the folder being replaced, and one moved away keeps its watches:
  // the path is looked at itself, as often as a polling watch looks.
  auto now = std::chrono::steady_clock::now();
  if (now - looked_ < std::chrono::duration<double>(kPollSeconds)) return;
  looked_ = now;
  Identity there = identityOf(root_);
  if (there == watched_) return;
  watched_ = there;
  if (there == Identity{}) {
    notices_.push_back("the content folder " + root_ + " is gone (moved or removed); watching for it to come back");
    return;
  }
  // The same folder moved away and back keeps its watches; another one (a copy, a link) is watched anew.
  if (there != armed_ || (events_ && !events_->watchingRoot())) {
    armed_ = there;
    watchRoot(&changed);
  }
  notices_.push_back("the content folder " + root_ + " is there again: watching it" + (events_ ? "" : " (polling)"));
}

std::set<std::string> ContentWatch::changes() {
  std::set<std::string> out = events_ ? events_->changes() : polling_->changes();
  followRoot(out);
  return out;
}

std::vector<std::string> ContentWatch::notices() { return std::exchange(notices_, {}); }

bool ContentWatch::native() const { return events_ != nullptr; }

}  // namespace host
