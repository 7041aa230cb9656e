/*
 * Log lines pass through the sink set by logTo into a RepeatFolder, which counts repeats by level
 * and text. No timer runs: counts are settled when a later line is written or the folder is
 * destroyed. The stream must therefore outlive the folder.
 */
#include "app/log_sink.h"

#include <chrono>
#include <memory>
#include <ostream>

#include "host/host.h"

namespace {

const char* levelName(host::LogLevel level) {
  return level == host::LogLevel::Info ? "info" : level == host::LogLevel::Warning ? "warning" : "error";
}

}  // namespace

RepeatFolder::RepeatFolder(std::ostream& err, std::function<double()> now) : err_(err), now_(std::move(now)) {}

RepeatFolder::~RepeatFolder() {
  for (auto& [line, count] : open_) close(line, count, "until the end");
}

void RepeatFolder::close(const std::pair<host::LogLevel, std::string>& line, const Count& count, const char* span) {
  if (count.seen > (count.first ? 1 : 0))
    err_ << levelName(line.first) << ": " << line.second << " (\u00d7" << count.seen << " " << span << ")\n";
}

void RepeatFolder::write(const host::Log::Line& l) {
  double now = now_();
  for (auto it = open_.begin(); it != open_.end();) {
    Count& c = it->second;
    if (now - c.since < 1) {
      ++it;
    } else if (c.seen > (c.first ? 1 : 0)) {
      // Still repeating: the count of that second, and the next one counted without a first line.
      close(it->first, c, "in the last second");
      // Seen at 0, 0.5 and 1.2 s, a line prints once, then reports ×2, and the third sighting is
      // only counted.
      c = {now, 0, false};
      ++it;
    } else {
      // Erased before the lookup below, so a line returning after a quiet second prints in full
      // again.
      it = open_.erase(it);
    }
  }
  auto [it, fresh] = open_.try_emplace({l.level, l.text}, Count{now, 0, true});
  if (fresh) err_ << levelName(l.level) << ": " << l.text << "\n";
  ++it->second.seen;
}

void logTo(host::Host& host, bool verbose, std::ostream& err) {
  // Shared because std::function needs a copyable target and RepeatFolder cannot be copied.
  auto folder = std::make_shared<RepeatFolder>(err, [start = std::chrono::steady_clock::now()] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  });
  host.log().setSink([verbose, folder](const host::Log::Line& l) {
    if (l.level == host::LogLevel::Info && !verbose) return;
    folder->write(l);
  });
}
