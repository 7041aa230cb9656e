#pragma once
// The canvas as the page holds it: where a canvas rectangle is in the page's CSS pixels, and the
// safe area that a phone's notch and rounded corners leave.
#include "host/screen/view.h"

namespace host::web {

/// Canvas rectangle `r` in the page's CSS pixels, from the page's top left.
Rect pageRect(const Rect& r, const Canvas& canvas);

/// The page's safe-area insets (CSS `env(safe-area-inset-*)`) as parts of its width and height.
Insets pageSafeArea();

}  // namespace host::web
