// The video screen: prepare, wait at most one second of game time, then show and play.
#include <gtest/gtest.h>

#include "host/headless/headless_services.h"
#include "ui/pantallas.h"

namespace {

using testsupport::TestWorld;

constexpr float kDt = 1.0f / 16;

const char* kPantalla = R"({ "id": "lienzo", "ui": { "rawImage": {} } },
  { "id": "reproductor", "video": { "clip": "intro" } },
  { "id": "pantalla", "behaviours": [ { "class": "reproduce_Video", "fields": {
      "rawImage": "#lienzo", "videoPlayer": "#reproductor" } } ] })";

struct Video {
  TestWorld w;
  explicit Video(float preparacion) {
    w.conEstadoAparte();
    // Set before the screen loads, so that the delay already holds when the clip begins to
    // prepare.
    dynamic_cast<host::headless::TimedVideo&>(w.host.video()).preparationDelay = preparacion;
    w.pantalla(kPantalla, "videoF2");
  }
  host::VideoPlayer& reproductor() { return *w.find("reproductor")->video(); }
  std::string textura() { return w.find("lienzo")->ui()->rawImage.texture; }
  // Playing is not enough: the raw image must also show the player's texture, or the video would
  // run unseen.
  bool empezado() { return reproductor().isPlaying() && textura() == reproductor().texture(); }
};

TEST(ReproduceVideo, AClipPreparedAtOnceStartsInTheFrameOfTheStart) {
  Video v(0.25f);
  // Marked by hand before the first frame, since the delay of 0.25 s would otherwise take four
  // frames of 1/16 s.
  v.reproductor().markPrepared();
  EXPECT_FALSE(v.empezado());
  v.w.frames(1, kDt);
  EXPECT_TRUE(v.empezado());
}

TEST(ReproduceVideo, PlaysAfterOneSecondOfGameTimeWhetherPreparedOrNot) {
  // The first clip is prepared after four frames and still waits for the full second; the second
  // is far from prepared at 1.125 s and is played all the same.
  for (float preparacion : {0.25f, 5.0f}) {  // real seconds until the clip is prepared
    SCOPED_TRACE(preparacion);
    Video v(preparacion);
    v.w.frames(14, kDt);  // 0.875 s
    EXPECT_FALSE(v.reproductor().isPlaying());
    EXPECT_EQ(v.textura(), "");
    v.w.frames(4, kDt);  // 1.125 s
    EXPECT_TRUE(v.empezado());
    EXPECT_EQ(v.reproductor().isPrepared(), preparacion < 1);
    EXPECT_EQ(v.w.host.routines().count(), 0u);  // done, never again
  }
}

TEST(ReproduceVideo, TheWaitStandsStillWhileTimeIsFrozen) {
  Video v(5);
  v.w.host.time().setTimeScale(0);
  // These frames come to 6.25 s, longer than the clip's delay of 5 s, yet none of it counts
  // towards the wait: 14 more frames after the thaw are still too few.
  v.w.frames(100, kDt);
  EXPECT_FALSE(v.reproductor().isPlaying());
  v.w.host.time().setTimeScale(1);
  v.w.frames(14, kDt);
  EXPECT_FALSE(v.reproductor().isPlaying());
  v.w.frames(4, kDt);
  EXPECT_TRUE(v.empezado());
}

// The canvas has no "ui" and videoPlayer is left unset. The 30 frames last 1.875 s, past the point
// where playing would begin, and must bring one error in total, not one a frame.
TEST(ReproduceVideo, MissingPartsAreReportedNotFollowed) {
  TestWorld w;
  w.conEstadoAparte();
  w.pantalla(R"({ "id": "lienzo" }, { "id": "pantalla", "behaviours": [ { "class": "reproduce_Video", "fields": {
      "rawImage": "#lienzo" } } ] })");
  w.frames(30, kDt);
  EXPECT_EQ(w.lineas(host::LogLevel::Error), 1);
  EXPECT_EQ(w.host.routines().count(), 0u);
}

}  // namespace
