#include "host/web/page_layout.h"

#include <emscripten.h>

// page/page.css pads #safe by the safe-area insets; its padding is what a notch takes.
EM_JS(void, llavero_page_box, (float* out), {
  var r = Module.canvas.getBoundingClientRect();
  var safe = getComputedStyle(document.getElementById("safe"));
  var values = [r.left, r.top, r.width, r.height, parseFloat(safe.paddingLeft) || 0, parseFloat(safe.paddingTop) || 0,
                parseFloat(safe.paddingRight) || 0, parseFloat(safe.paddingBottom) || 0];
  for (var i = 0; i < values.length; i++) HEAPF32[(out >> 2) + i] = values[i];
});

namespace host::web {

namespace {

struct PageBox {
  float left, top, width, height, safeLeft, safeTop, safeRight, safeBottom;
};

PageBox pageBox() {
  float v[8];
  llavero_page_box(v);
  return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

}  // namespace

sdl::Rect pageRect(const sdl::Rect& r, const sdl::Canvas& canvas) {
  PageBox b = pageBox();
  sdl::Rect out = sdl::toOutput(r, canvas, b.width, b.height);
  out.x += b.left;
  out.y += b.top;
  return out;
}

sdl::Insets pageSafeArea() {
  PageBox b = pageBox();
  if (b.width <= 0 || b.height <= 0) return {};
  return {b.safeLeft / b.width, b.safeTop / b.height, b.safeRight / b.width, b.safeBottom / b.height};
}

}  // namespace host::web
