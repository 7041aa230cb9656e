#pragma once
// UI controls on the canvas: their rectangles, which control a pointer hits, how a button looks in
// its state, and where on a slider a pointer sets the value.
#include <string>
#include <string_view>
#include <vector>

#include "host/input/screen_buttons.h"
#include "host/parts.h"
#include "host/screen/view.h"

namespace host {

/// Where a rectangle laid out on the 1280x720 design lands on `canvas`. One that covers the whole
/// design covers the whole canvas (an image keeps its aspect and is cut at two edges; a raw image,
/// a clip, fits inside instead); one across the design's width spans the canvas's. Others keep
/// their distance to the screen edge on whose half they lie, inside the safe area, or stay centred
/// when they straddle the middle.
Rect anchoredRect(const Rect& design, const Canvas& canvas, bool fitInside = false);

/// The control's rectangle in canvas pixels: its rect offset by its parent control's, anchored to
/// the canvas at the top (and below a control that covers the screen, as its children stand free).
/// A touch control is first laid out as the canvas's touch layout says (`laidOut`), so drawing and
/// hit testing both see it where the player put it.
Rect canvasRect(const SceneObject& object, const Canvas& canvas);

/// A touch control's rectangle on the design as `layout` lays it out, kept on the design. One the
/// player has not dragged goes, for the left hand, to the other side (the buttons of each half move
/// as a group, keeping their order; a hint is mirrored), and is scaled about the outer bottom
/// corner of its half's buttons. A dragged one is centred where the player put it (mirrored for the
/// left hand), scaled, and moved the least way that overlaps no other touch control.
Rect laidOut(const SceneObject& object, const Rect& design, const TouchLayout& layout);
/// The name a touch button is laid out by: its id without the level prefab's "controls.".
std::string_view touchName(const SceneObject& object);
/// The design centre that `anchoredRect` places, for a rectangle of `w` by `h`, at canvas point
/// `centre` (a dragged button follows the finger on any canvas).
Point designCentre(Point centre, float w, float h, const Canvas& canvas);

/// The box of the band that says this run keeps no progress: two lines at the top middle, below the
/// counter and between the controls of the top corners. It is drawn over the scene and takes no input.
Rect noSaveBand(const Canvas& canvas);

/// Where a button of the platform's own, `side` canvas pixels square (the page's "⋮"), stands clear
/// of every control of `every` that is drawn, shown now or not (a banner, a hint or the pause panel
/// shows later): on the safe area's left edge nearest its middle, else on its right edge, else in its
/// top left corner.
Rect clearSpot(const std::vector<SceneObject*>& every, const Canvas& canvas, float side);

/// The control under a canvas point: the topmost drawn control there (later in `shown` is on top),
/// handed up to the nearest control, itself or a parent, with a button or a slider. Drawn images
/// block what lies below them even when they take no input.
SceneObject* hitTest(const std::vector<SceneObject*>& shown, Point p, const Canvas& canvas);

struct ButtonLook {
  const Sprite* sprite;  ///< one of the control's own
  Color tint;
};

/// A held button shows its pressed sprite, a refusing one its disabled sprite; without those sprites
/// the image is tinted darker or faded instead.
ButtonLook buttonLook(const UiControl& ui);

/// Where a slider's bar runs inside a slider drawn in `rect`: between the rounded ends of its frame
/// (half the height in from each side), so the bar and the handle's path stay inside the frame.
Rect sliderTrack(const Rect& rect);

/// The slider value for a pointer at canvas x over a slider whose bar runs along `track`.
float sliderValueAt(const UiSlider& slider, const Rect& rect, float x);

}  // namespace host
