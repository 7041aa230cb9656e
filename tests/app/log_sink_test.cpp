/*
 * Feeds RepeatFolder log lines at times set by hand and compares all it writes. A new line goes
 * out at once; repeats are held back and come out as a count each second. What is still held is
 * written when the folder is destroyed, so the tests reset it before reading the text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "app/log_sink.h"

namespace {

using host::LogLevel;

struct Folded {
  std::ostringstream err;
  double now = 0;
  // It refers to err and now, so they are declared before it and outlive it.
  std::optional<RepeatFolder> folder{std::in_place, err, [this] { return now; }};
  void at(double t, LogLevel level, const std::string& text) {
    now = t;
    folder->write({level, text});
  }
};

}  // namespace

// Two behaviours logging each frame at 60 frames a second, and a reload line among them.
TEST(RepeatFolder, ALineRepeatedEachFrameIsWrittenOnceAndCountedEachSecond) {
  Folded f;
  // 150 frames last 2.5 s. The counts 60 + 60 + 30 add up to 150, so the first one includes the
  // line already written.
  for (int frame = 0; frame < 150; ++frame) {
    double t = frame / 60.0;
    f.at(t, LogLevel::Info, "0");
    f.at(t, LogLevel::Info, "true");
    if (frame == 30) f.at(t, LogLevel::Info, "reloaded scenes/WN1.json");
  }
  f.folder.reset();
  EXPECT_EQ(f.err.str(),
            "info: 0\n"
            "info: true\n"
            "info: reloaded scenes/WN1.json\n"
            "info: 0 (\u00d760 in the last second)\n"
            "info: true (\u00d760 in the last second)\n"
            "info: 0 (\u00d760 in the last second)\n"
            "info: true (\u00d760 in the last second)\n"
            "info: 0 (\u00d730 until the end)\n"
            "info: true (\u00d730 until the end)\n");
}

TEST(RepeatFolder, LinesThatDoNotRepeatAreWrittenAsTheyCome) {
  Folded f;
  f.at(0, LogLevel::Error, "a");
  f.at(0.5, LogLevel::Warning, "a");  // another level is another line
  f.at(2, LogLevel::Error, "a");      // a second later: as new
  f.at(2.1, LogLevel::Error, "b");
  f.folder.reset();
  EXPECT_EQ(f.err.str(), "error: a\nwarning: a\nerror: a\nerror: b\n");
}
