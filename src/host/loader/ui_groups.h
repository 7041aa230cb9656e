#pragma once
// Inside the scene loader: which controls of a scene stand together on its design, so that a screen
// of another shape moves them as one (host/screen/ui_layout.h anchors each company by its box).
#include "host/scene.h"

namespace host {

/// Sets `UiControl::group` of every control anchored to the screen on its own (one at the top, or
/// below a control covering the design; not one across the design's width) to the design box of
/// its company. Controls under one parent keep company when they, with what hangs from them,
/// overlap or come within a few pixels (a panel and its rows, a title on its panel), or when they
/// are alike and in line with less than one of them between (a column of menu buttons, yes and no).
void groupControls(const Scene& scene);

}  // namespace host
