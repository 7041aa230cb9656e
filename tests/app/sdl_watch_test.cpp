// The content errors a watched window shows over the game, in a screenshot of the window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/child.h"
#include "support/content_folder.h"
#include "support/test_host.h"

namespace {

using testsupport::Child;

namespace fs = std::filesystem;

/// The colour of a pixel near the bottom-right corner of the window's screenshot with this content,
/// where the error overlay has no text.
SDL_Color cornerOfScreenshot(const fs::path& root, const std::string& dir) {
  std::string shot = dir + "/shot.png";
  Child run(dir,
            {"--scene", "sample", "--watch", "--assets", root.string(), "--data-dir", dir, "--screenshot", shot,
             "--frames", "10"},
            {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(run.wait(), 0) << run.err();
  SDL_Surface* image = IMG_Load(shot.c_str());
  if (!image) {
    ADD_FAILURE() << "no screenshot: " << IMG_GetError();
    return {};
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(image);
  const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + (rgba->h - 4) * rgba->pitch + (rgba->w - 8) * 4;
  SDL_Color c{p[0], p[1], p[2], p[3]};
  SDL_FreeSurface(rgba);
  return c;
}

TEST(WatchedWindow, ShowsTheContentErrorsOverTheGameAndNothingWhenTheContentIsGood) {
  testsupport::TempDir dir;
  fs::path root = fs::path(dir.path()) / "content";
  testsupport::copyContent(root, {"scenes", "prefabs", "layers.json", "sprites"});
  SDL_Color good = cornerOfScreenshot(root, dir.path());

  // Another scene than the one played is broken: the game runs and says so.
  std::string credits = testsupport::readFile(root / "scenes" / "creditos.json");
  credits.insert(credits.find("\"objects\": [") + 12, R"({ "id": "x", "behaviours": [ { "class": "Nadie" } ] },)");
  testsupport::writeContent(root, "scenes/creditos.json", credits);
  SDL_Color shown = cornerOfScreenshot(root, dir.path());

  EXPECT_GT(good.b, 150) << "the sample scene's sky";
  EXPECT_GT(shown.r, 60);
  EXPECT_LT(shown.g, 40);
  EXPECT_LT(shown.b, 40) << "the overlay's dark red, not the sky";
}

}  // namespace
