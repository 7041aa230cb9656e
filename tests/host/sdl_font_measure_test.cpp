// The check's measure of texts with the window's font.
#include <gtest/gtest.h>

#include "host/sdl/font_measure.h"

namespace {

TEST(FontMeasure, ATextFitsWhenItsWrappedLinesAndEachWordFitTheBox) {
  host::sdl::FontMeasure measure(LLAVERO_SOURCE_ASSETS);
  ASSERT_TRUE(measure.ok()) << "the tests need DejaVu Sans (fonts-dejavu-core)";
  struct Case {
    const char* text;
    float size, width, height;
    bool fits;
  } cases[] = {
      {"Jugar", 52, 340, 100, true},
      {"Partidas perdidas en este capítulo", 34, 800, 60, true},
      {"Partidas perdidas en este capítulo", 34, 300, 60, false},  // wraps to lines the box cannot hold
      {"Partidas perdidas en este capítulo", 34, 300, 200, true},  // the same lines in a taller box
      {"Sensibilidadinclinada", 40, 200, 400, false},              // one word wider than the box
      {"", 30, 10, 10, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(measure.fits(c.text, c.size, c.width, c.height), c.fits)
        << c.text << " at " << c.size << " in " << c.width << "x" << c.height;
}

TEST(FontMeasure, NamesTheCharactersTheFontLacksEachOnce) {
  host::sdl::FontMeasure measure(LLAVERO_SOURCE_ASSETS);
  ASSERT_TRUE(measure.ok());
  EXPECT_TRUE(measure.missingCharacters("¿Continuar? Opções, ¡Última vida! usa ← → …").empty());
  EXPECT_EQ(measure.missingCharacters("漢字 and 漢"), (std::vector<char32_t>{U'漢', U'字'}));
  EXPECT_TRUE(measure.missingCharacters(std::string("a\xff\xe2\x86", 4)).empty())
      << "broken bytes are drawn as the replacement character, which the font has";
}

}  // namespace
