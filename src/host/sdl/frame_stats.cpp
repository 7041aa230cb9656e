/*
 * Keeps frame times for two uses: a ring of recent frames behind the on-screen counter and, while
 * a file is open, a line per frame plus whole columns for the closing summary. add fills both,
 * counter reads the ring, and close turns the columns into medians and percentiles. Without a file
 * the columns stay empty, so a long run takes no more memory.
 */
#include "host/sdl/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include <sys/resource.h>

namespace host::sdl {

namespace {

double at(const std::vector<double>& sorted, double fraction) {
  // Nearest rank: for 50 values and 0.95, ceil(47.5) - 1 is index 47, the 48th smallest. The list
  // must not be empty.
  size_t i = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size()))) - 1;
  return sorted[std::min(i, sorted.size() - 1)];
}

}  // namespace

double peakResidentMiB() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<double>(usage.ru_maxrss) / 1024;  // KiB on Linux
}

Spread spread(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, at(values, 0.95), at(values, 0.99), values.back()};
}

bool FrameStats::open(const std::string& path) {
  if (path.empty()) return true;
  file_ = std::fopen(path.c_str(), "w");
  if (file_) std::fputs("# frame dt_ms update_ms physics_ms draw_ms shown [scene entered]\n", file_);
  return file_ != nullptr;
}

bool FrameStats::close() {
  if (!file_) return true;
  std::fprintf(file_, "# summary of %ld frames: median p95 p99 max (ms)\n", frames_);
  const std::pair<const char*, const std::vector<double>*> columns[] = {
      {"dt", &dt_}, {"update", &update_}, {"physics", &physics_}, {"draw", &draw_}, {"work", &work_}};
  for (auto& [name, values] : columns) {
    Spread s = spread(*values);
    std::fprintf(file_, "# %-8s %8.3f %8.3f %8.3f %8.3f\n", name, s.median, s.p95, s.p99, s.max);
  }
  std::fprintf(file_, "# peak resident memory %.1f MiB\n", peakResidentMiB());
  // Asked before fclose, after which the stream may no longer be used; it catches writes that
  // failed earlier in the run.
  const bool written = !std::ferror(file_);
  const bool closed = std::fclose(file_) == 0;  // the last buffer is written here
  file_ = nullptr;
  return written && closed;
}

void FrameStats::add(const FrameTimes& t, const std::string& scene) {
  // The slot comes from the count before it goes up, so the 61st frame overwrites slot 0, while
  // the file numbers frames from 1.
  recent_[static_cast<size_t>(frames_) % kRecent] = t;
  ++frames_;
  if (!file_) return;
  std::fprintf(file_, "%ld %.3f %.3f %.3f %.3f %d%s%s\n", frames_, t.dt, t.update, t.physics, t.draw, t.shown ? 1 : 0,
               scene.empty() ? "" : " ", scene.c_str());
  dt_.push_back(t.dt);
  update_.push_back(t.update);
  physics_.push_back(t.physics);
  draw_.push_back(t.draw);
  work_.push_back(t.update + t.physics + t.draw);
}

std::string FrameStats::counter() const {
  if (frames_ == 0) return "";
  const size_t n = std::min(static_cast<size_t>(frames_), kRecent);
  double dt = 0, worst = 0;
  int skipped = 0;
  // Sums and a maximum do not depend on order, so the ring is read from slot 0. Sixty frames that
  // took 1000 ms together give 60 fps.
  for (size_t i = 0; i < n; ++i) {
    const FrameTimes& t = recent_[i];
    dt += t.dt;
    worst = std::max(worst, t.update + t.physics + t.draw);
    skipped += t.shown ? 0 : 1;
  }
  const FrameTimes& last = recent_[static_cast<size_t>(frames_ - 1) % kRecent];
  char text[96];
  std::snprintf(text, sizeof text, "%.0f fps  %.1f ms (worst %.1f)", dt > 0 ? 1000.0 * static_cast<double>(n) / dt : 0.0,
                last.update + last.physics + last.draw, worst);
  if (skipped > 0) std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), "  %d/%zu still", skipped, n);
  return text;
}

}  // namespace host::sdl
