#pragma once
// Frame times a player can see: one line per frame in a file (--stats) with a summary at the end
// (the process's peak resident memory included), and the small on-screen counter F3 shows. Times
// are milliseconds of the real clock.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace host::sdl {

struct FrameTimes {
  double dt = 0;       ///< real time since the previous frame began
  double update = 0;   ///< the host's frame without its physics steps (a scene load included)
  double physics = 0;  ///< the physics steps of the frame
  double draw = 0;     ///< drawing and presenting (rasters a new scene needs included)
  bool shown = true;   ///< the frame showed something new (a still one is not drawn again)
};

/// Median, 95th and 99th percentile and largest of a set of values (zeros for none).
struct Spread {
  double median = 0, p95 = 0, p99 = 0, max = 0;
};
Spread spread(std::vector<double> values);

/// The most resident memory the process has held so far (its high-water mark), in MiB.
double peakResidentMiB();

class FrameStats {
 public:
  /// Writes to `path` when it is not empty; false when that file cannot be opened.
  bool open(const std::string& path);
  /// Ends the file with the summary and closes it; false when any of it could not be written.
  bool close();
  ~FrameStats() { close(); }
  FrameStats() = default;
  FrameStats(const FrameStats&) = delete;
  FrameStats& operator=(const FrameStats&) = delete;

  /// Records a frame; `scene` names the scene it entered, if it entered one.
  void add(const FrameTimes& t, const std::string& scene = "");
  /// The on-screen counter: frames a second and the work of a frame over the last second or so.
  std::string counter() const;

 private:
  std::FILE* file_ = nullptr;
  long frames_ = 0;
  static constexpr size_t kRecent = 60;
  std::vector<double> dt_, update_, physics_, draw_, work_;
  /// The last kRecent frames, frame k at k % kRecent: a ring, where a deque would take a block and
  /// free one every few frames.
  std::array<FrameTimes, kRecent> recent_;
};

}  // namespace host::sdl
