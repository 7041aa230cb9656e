// Bytes from files and scripts as messages quote them: nothing a terminal would act on gets through.
#include "host/texts/outside_text.h"

#include <gtest/gtest.h>

#include "host/services.h"

namespace {

TEST(OutsideText, ControlCharactersAndBytesThatAreNoUtf8AreShownByTheirValue) {
  // A hex escape takes in as many hex digits as follow it, so the C1 case is split before 31m. The
  // case with a zero byte passes its length, 7, since the plain literal would end at that byte.
  struct Case {
    std::string bytes, shown;
  } cases[] = {
      {"Menú «Jugar» ✓ 🎮", "Menú «Jugar» ✓ 🎮"},
      {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
      {"tab\there\nline", "tab\\x09here\\x0aline"},
      {"del\x7f", "del\\x7f"},
      {"csi\xc2\x9b"
       "31m",
       "csi\\xc2\\x9b31m"},  // C1's one-byte escape, written as UTF-8
      {"lone\xff", "lone\\xff"},
      {"overlong\xc0\xaf", "overlong\\xc0\\xaf"},
      {"surrogate\xed\xa0\x80", "surrogate\\xed\\xa0\\x80"},
      {"cut\xe2\x82", "cut\\xe2\\x82"},
      {"past\xf4\x90\x80\x80", "past\\xf4\\x90\\x80\\x80"},
      {std::string("nul\0end", 7), "nul\\x00end"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::outsideText(c.bytes), c.shown);
    // Backslashes pass through as they are; were they escaped too, text quoted by a caller and
    // again by the log would gain a second backslash.
    EXPECT_EQ(host::outsideText(host::outsideText(c.bytes)), c.shown) << "quoting twice changes nothing";
  }
}

TEST(OutsideText, ALongValueIsCutAfterItsFirstCharactersNotInsideOne) {
  EXPECT_EQ(host::outsideText(std::string(100, 'x')), std::string(host::kMostQuoted, 'x') + "...");
  EXPECT_EQ(host::outsideText(std::string(host::kMostQuoted, 'x')), std::string(host::kMostQuoted, 'x'));
  std::string accents;
  for (int i = 0; i < 10; ++i) accents += "ñ";
  // The limit counts characters, not bytes: ten ñ take 20 bytes, and a limit of 3 keeps 6 of them.
  EXPECT_EQ(host::outsideText(accents, 3), "ñññ...");
}

TEST(OutsideText, EveryLogLineIsMadeSafeWhateverItQuotes) {
  host::Log log;
  log.error("unknown class '\x1b]0;title\x07'");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "unknown class '\\x1b]0;title\\x07'");
}

}  // namespace
