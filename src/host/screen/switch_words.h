#pragma once
// A switch's state in words: the texts at its two ends ("no" and "sí", "inclinando" and
// "botones"), of which the one for the state not in force is drawn faint.
#include <vector>

#include "host/screen/view.h"

namespace host {

class SceneObject;

/// The shown texts on a switch's row (their middle within its height) that end or start nearest to
/// its left and right edges, at most its height away on the canvas; null where there is none.
struct SwitchWords {
  SceneObject* off = nullptr;
  SceneObject* on = nullptr;
};
SwitchWords switchWords(const SceneObject& control, const std::vector<SceneObject*>& shown, const Canvas& canvas);

/// Fills `out` with the end words of every shown switch that name the state it is not in.
void faintSwitchWords(const std::vector<SceneObject*>& shown, const Canvas& canvas, std::vector<SceneObject*>& out);

}  // namespace host
