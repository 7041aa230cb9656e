// Texts are rendered on a worker: drawing never waits for one, and shows what it showed before.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "host/screen/view.h"
#include "host/sdl/renderer.h"
#include "host/sdl/text_cache.h"
#include "host/services.h"
#include "support/test_host.h"

namespace {

using host::sdl::RenderedText;
using host::sdl::TextCache;
using host::sdl::TextLook;

struct TextWorld {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  // The result is kept because TTF_Quit may only answer an init that succeeded. Tests that use
  // this world declare it ahead of their cache, so the cache goes first, while the renderer and
  // SDL_ttf are still up.
  bool ttf = TTF_Init() == 0;
  host::Log log;
  std::string font = host::sdl::findFont(LLAVERO_SOURCE_ASSETS);

  ~TextWorld() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    if (ttf) TTF_Quit();
  }
};

TextLook look(const std::string& text) { return {text, 30, 400, "center"}; }

TEST(SdlTextCache, ATextAskedForIsDrawnOnceTheWorkerDeliversItAndAskingNeverWaits) {
  TextWorld w;
  ASSERT_TRUE(w.ttf && w.renderer);
  ASSERT_FALSE(w.font.empty()) << "the tests need DejaVu Sans (fonts-dejavu-core)";
  TextCache cache(w.renderer, w.font, w.log);
  EXPECT_EQ(cache.get(look("Jugar"), "title"), nullptr) << "not rendered by the one asking";
  // This holds even if the worker has already finished, because a result becomes visible only
  // through collect, so the check does not depend on timing.
  EXPECT_EQ(cache.get(look("Jugar"), "title"), nullptr) << "nor taken in before collect";
  EXPECT_EQ(cache.pending(), 1u) << "asked of the worker once";
  cache.collect(true);
  EXPECT_EQ(cache.pending(), 0u);
  const RenderedText* t = cache.get(look("Jugar"), "title");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->texture, nullptr);
  EXPECT_GT(t->width, 0);
  EXPECT_EQ(cache.get(look(""), "title"), nullptr) << "empty text draws nothing";
}

TEST(SdlTextCache, APlaceKeepsShowingItsLastTextUntilTheNewOneIsReady) {
  TextWorld w;
  ASSERT_FALSE(w.font.empty());
  TextCache cache(w.renderer, w.font, w.log);
  cache.get(look("3"), "countdown");
  cache.collect(true);
  const RenderedText* three = cache.get(look("3"), "countdown");
  ASSERT_NE(three, nullptr);

  // Both gets ask for the same missing text; only the place decides whether an older one can stand
  // in.
  EXPECT_EQ(cache.get(look("2 segundos"), "countdown"), three) << "the last wording stands in";
  EXPECT_EQ(cache.get(look("2 segundos"), "elsewhere"), nullptr) << "a place that showed nothing shows nothing";
  cache.collect(true);
  const RenderedText* two = cache.get(look("2 segundos"), "countdown");
  ASSERT_NE(two, nullptr);
  // The first pointer is read again here, after a newer text was taken in, so the older entry has
  // to outlive that collect.
  EXPECT_NE(two->texture, three->texture);
}

TEST(SdlTextCache, PreparedTextsAreReadyAfterACollectAndAWaitingCacheAnswersAtOnce) {
  TextWorld w;
  ASSERT_FALSE(w.font.empty());
  TextCache cache(w.renderer, w.font, w.log);
  cache.prepare(look("Opciones"));
  cache.prepare(look("Opciones"));
  EXPECT_EQ(cache.pending(), 1u);
  cache.collect(true);
  EXPECT_NE(cache.get(look("Opciones"), "menu"), nullptr);

  // The last argument makes a miss wait for its text, so the very first get returns it without a
  // collect.
  TextCache waiting(w.renderer, w.font, w.log, true);  // repeatable pictures
  EXPECT_NE(waiting.get(look("Créditos"), "menu"), nullptr);
}

/// Bright pixels drawn inside canvas rectangle (x, y, w, h) of a 1280x720 target.
int brightPixels(SDL_Surface* s, int x, int y, int w, int h) {
  // Only the low byte is tested, which is blue in ARGB8888; that is enough for white text. The
  // pitch counts bytes, so the row offset is applied to a char pointer before the pixels are read
  // as 32-bit values.
  int n = 0;
  SDL_LockSurface(s);
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col)
      if ((reinterpret_cast<const uint32_t*>(static_cast<const char*>(s->pixels) + row * s->pitch)[col] & 0xFF) > 0x80) ++n;
  SDL_UnlockSurface(s);
  return n;
}

TEST(SdlTextCache, AScenesFirstFrameShowsItsTextsAndOneShownLaterAppearsWithinAFewFrames) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  ASSERT_TRUE(TTF_Init() == 0 && sdl);
  {
    // The inner block ends the Renderer before SDL_DestroyRenderer and TTF_Quit below take away
    // what it draws with.
    testsupport::TestWorld w;
    // Each label fills a strip 100 high, and the strips at 100 and 400 do not overlap, so
    // brightPixels measures one text at a time.
    auto label = [&](const std::string& id, const std::string& text, float y) -> host::SceneObject& {
      auto& o = w.object(id);
      auto& ui = o.addUi();
      ui.rect = {0, y, 1280, 100};
      ui.hasText = true;
      ui.text.text = text;
      ui.text.fontSize = 60;
      ui.text.color = {1, 1, 1, 1};
      return o;
    };
    label("title", "Llavero", 100);
    label("later", "Fin", 400).hide();
    w.enter();
    host::sdl::Renderer renderer(sdl, std::string(LLAVERO_TEST_DATA) + "/sdl", w.host.log());  // never waits at a miss
    auto draw = [&] {
      renderer.draw(w.host, host::shownObjects(w.host), nullptr);
      renderer.show();
    };
    draw();
    EXPECT_GT(brightPixels(target, 0, 100, 1280, 100), 100) << "the first frame shows the scene's text";

    w.find("later")->show();
    int frames = 0;
    // The strip is measured again after each draw: text first seen after the third one leaves
    // frames at 3, and a count of 60 fails the test.
    while (frames < 60 && brightPixels(target, 0, 400, 1280, 100) == 0) {
      draw();
      ++frames;
    }
    EXPECT_LT(frames, 60) << "the text shown later never appeared";
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
  TTF_Quit();
}

}  // namespace
