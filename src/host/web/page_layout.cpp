#include "host/web/page_layout.h"

#include <emscripten.h>

// The canvas's place in the page, in CSS pixels.
EM_JS(void, llavero_canvas_box, (float* out), {
  var r = Module.canvas.getBoundingClientRect();
  var values = [r.left, r.top, r.width, r.height];
  for (var i = 0; i < values.length; i++) HEAPF32[(out >> 2) + i] = values[i];
});
// The safe area as parts of the page, which page.js measures when the page changes shape.
EM_JS(void, llavero_safe_area, (float* out), {
  var parts = Module.llaveroSafeArea || [0, 0, 0, 0];
  for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = parts[i];
});

namespace host::web {

Rect pageRect(const Rect& r, const Canvas& canvas) {
  float b[4];
  llavero_canvas_box(b);
  Rect out = toOutput(r, canvas, b[2], b[3]);
  out.x += b[0];
  out.y += b[1];
  return out;
}

Insets pageSafeArea() {
  float p[4];
  llavero_safe_area(p);
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace host::web
