// Numbers written into scripts, scenes and save dumps: the fewest digits that read back exactly, in the
// number's own precision (a float is not written as the double it widens to).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/compat.h"
#include "host/texts/number_text.h"

namespace {

TEST(ShortestText, FloatsAndDoublesInTheirOwnPrecision) {
  struct FloatCase {
    float value;
    const char* text;
  } floats[] = {{0.1f, "0.1"}, {1.0f / 60, "0.016666668"}, {-0.25f, "-0.25"},
                {62, "62"},    {1e-7f, "1e-07"},           {3e38f, "3e+38"}};
  for (const FloatCase& c : floats) EXPECT_EQ(host::shortestText(c.value), c.text);
  EXPECT_EQ(host::shortestText(0.1), "0.1");
  EXPECT_EQ(host::shortestText(static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(ShortestText, EveryTextReadsBackAsTheSameValue) {
  const float floats[] = {1.0f / 3, std::nextafter(1.0f, 2.0f), std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(), -86400.016f};
  for (float v : floats) {
    float back = 0;
    ASSERT_TRUE(host::readNumber(host::shortestText(v), back)) << host::shortestText(v);
    EXPECT_EQ(back, v) << host::shortestText(v);
  }
  const double doubles[] = {1.0 / 3, std::numeric_limits<double>::max(), -std::numeric_limits<double>::denorm_min(),
                            86400.000001};
  for (double v : doubles) {
    double back = 0;
    ASSERT_TRUE(host::readNumber(host::shortestText(v), back)) << host::shortestText(v);
    EXPECT_EQ(back, v) << host::shortestText(v);
  }
}

}  // namespace
