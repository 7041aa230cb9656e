/*
 * Plays clips by pairing each VideoPlayer with an integer handle to an element of the page. The
 * pairing is made on the first prepare or play and lasts until forget or the destructor closes the
 * element. The page sends nothing back by itself: update polls the elements that are playing, and
 * place moves or hides each one.
 */
#include "host/web/page_video.h"

#include <emscripten.h>

#include <algorithm>

#include "host/scene_object.h"
#include "host/screen/ui_layout.h"
#include "host/web/page_layout.h"

// The page side lives in page/pre.js (Module.llaveroVideo).
EM_JS(int, llavero_video_open, (const char* clip), { return Module.llaveroVideo.open(UTF8ToString(clip)); });
EM_JS(void, llavero_video_play, (int id), { Module.llaveroVideo.play(id); });
EM_JS(int, llavero_video_state, (int id), { return Module.llaveroVideo.state(id); });
// The rectangle in the page's CSS pixels.
EM_JS(void, llavero_video_place, (int id, float x, float y, float w, float h, int shown),
      { Module.llaveroVideo.place(id, x, y, w, h, shown); });
EM_JS(void, llavero_video_close, (int id), { Module.llaveroVideo.close(id); });

namespace host::web {

namespace {

// Must match the numbers the page's state() returns; kLoading and kReady both leave an entry
// playing.
enum State { kLoading = 0, kReady = 1, kEnded = 2, kFailed = 3 };

}  // namespace

PageVideo::~PageVideo() {
  for (auto& e : entries_)
    if (e.element) llavero_video_close(e.element);
}

// A failed clip keeps its entry with element 0, so the error is logged once and the page isn't
// asked again until forget. The reference holds only until entries_ next grows or shrinks.
PageVideo::Entry& PageVideo::open(VideoPlayer& player) {
  for (auto& e : entries_)
    if (e.player == &player) return e;
  int element = llavero_video_open(player.clip.c_str());
  if (!element) log_.error("no video '" + player.clip + "' (video/" + player.clip + ".mp4 next to the page)");
  return entries_.emplace_back(Entry{&player, element});
}

void PageVideo::prepare(VideoPlayer& player) {
  if (open(player).element) player.markPrepared();
}

void PageVideo::play(VideoPlayer& player) {
  Entry& e = open(player);
  if (!e.element) {
    // playing stays false here, so update never polls handle 0.
    player.markFinished();
    return;
  }
  e.playing = true;
  llavero_video_play(e.element);
}

void PageVideo::update(float) {
  for (auto& e : entries_) {
    if (!e.playing) continue;
    int state = llavero_video_state(e.element);
    if (state == kFailed) log_.error("cannot play video '" + e.player->clip + "' in this browser");
    if (state == kEnded || state == kFailed) {
      // Cleared so that one play reports its end once; a later play sets it again on the same
      // element.
      e.playing = false;
      e.player->markFinished();
    }
  }
}

void PageVideo::forget(VideoPlayer& player) {
  std::erase_if(entries_, [&](const Entry& e) {
    if (e.player != &player) return false;
    if (e.element) llavero_video_close(e.element);
    return true;
  });
}

void PageVideo::place(const std::vector<SceneObject*>& shown, const Canvas& canvas) {
  for (auto& e : entries_) {
    if (!e.element) continue;
    const std::string texture = e.player->texture();
    // Searched from the back: if two raw images show the texture, the later in `shown` gets the
    // element.
    auto on = std::find_if(shown.rbegin(), shown.rend(), [&](SceneObject* o) {
      const UiControl* ui = o->ui();
      return ui && ui->hasRawImage && ui->rawImage.texture == texture;
    });
    if (on == shown.rend()) {
      llavero_video_place(e.element, 0, 0, 0, 0, 0);
      continue;
    }
    Rect r = pageRect(canvasRect(**on, canvas), canvas);
    llavero_video_place(e.element, r.x, r.y, r.w, r.h, 1);
  }
}

}  // namespace host::web
