/*
 * Turns the running game into a place to move scene objects by mouse, and draws what that needs.
 * Edges arrive first at take(), which sends keys to key() and, while the view is on, pointers to
 * pointer(). A press picks through objectAt() and fills drag_, each move repositions the target in
 * the live scene, and the release hands its local position to edits_ for writing. picture() only
 * reads this state, and shares the shape and view helpers with picking, so outlines and hits
 * agree. While drag_ is set, its own copy of the view replaces the current camera's.
 */
#include "host/screen/edit_view.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "host/host.h"

namespace host {

namespace {

constexpr Color kSolid{0.3f, 1, 0.45f, 0.9f}, kTrigger{1, 0.85f, 0.2f, 0.9f}, kPicked{1, 0.35f, 1, 1},
    kRefused{1, 0.2f, 0.2f, 1}, kGrid{1, 1, 1, 0.14f}, kGridLabelled{1, 1, 1, 0.3f}, kText{1, 1, 1, 1},
    kId{0.85f, 0.95f, 1, 1};
constexpr float kTurn = 3.14159265f / 180;

// Gives nothing when no shown object serves as the world camera; a press then picks nothing, and
// the picture keeps only its help and status lines.
std::optional<WorldView> viewOf(const Canvas& canvas, const std::vector<SceneObject*>& shown) {
  SceneObject* camera = worldCamera(shown);
  if (!camera) return std::nullopt;
  return WorldView{camera->position(), camera->camera()->size, canvas};
}

/// `v` turned `degrees` about z.
Vec3 turned(Vec3 v, float degrees) {
  const float c = std::cos(degrees * kTurn), s = std::sin(degrees * kTurn);
  return {v.x * c - v.y * s, v.x * s + v.y * c, 0};
}

/// A collider's shape in the world: its centre, its half sizes (a box) or radius (a circle), its turn.
struct Shape {
  Vec3 centre;
  float halfW = 0, halfH = 0, radius = 0, angle = 0;
  bool circle = false;
};

// Sizes use the absolute scale because a mirrored object has a negative one, while the offset
// keeps the sign so the shape moves to the mirrored side. With scale (-2, 1), offset (1, 0) and
// width 3, the centre lies 2 units to the left and halfW is 3. The offset is scaled before it is
// turned, as it is given in the object's own axes. A circle stays a circle under uneven scale by
// taking the larger axis.
Shape shapeOf(const SceneObject& o, const Collider2D& c) {
  const Vec3 k = o.lossyScale();
  Shape s;
  s.angle = o.rotation().zDegrees();
  s.centre = o.position() + turned({c.offset.x * k.x, c.offset.y * k.y, 0}, s.angle);
  s.circle = c.shape == Collider2D::Shape::Circle;
  s.radius = c.radius * std::max(std::fabs(k.x), std::fabs(k.y));
  s.halfW = c.width * std::fabs(k.x) / 2;
  s.halfH = c.height * std::fabs(k.y) / 2;
  return s;
}

// Turns the point back by the shape's angle rather than turning the shape, so a box test is two
// comparisons along its own axes. Points on the border count as inside.
bool inside(const Shape& s, Vec3 p) {
  const Vec3 d = turned(p - s.centre, -s.angle);
  if (s.circle) return d.x * d.x + d.y * d.y <= s.radius * s.radius;
  return std::fabs(d.x) <= s.halfW && std::fabs(d.y) <= s.halfH;
}

float area(const Shape& s) { return s.circle ? 3.14159265f * s.radius * s.radius : 4 * s.halfW * s.halfH; }

/// Where a sprite is drawn on the canvas (unturned).
Rect spriteRect(const WorldView& view, const SceneObject& o) {
  const SpriteRenderer& s = *o.sprite();
  const Vec3 k = o.lossyScale();
  const float ppu = view.pixelsPerUnit(), w = s.width * std::fabs(k.x) * ppu, h = s.height * std::fabs(k.y) * ppu;
  const Point c = view.toCanvas(o.position(), s.parallax);
  return {c.x - w / 2, c.y - h / 2, w, h};
}

/// What the view draws and picks: a world object with a collider or a sprite (the UI is the game's).
bool placeable(const SceneObject& o) {
  return !o.ui() && !o.destroyed() && (!o.colliders().empty() || (o.sprite() && !o.sprite()->sprite.empty()));
}

// A circle becomes 24 points, 15 degrees apart. A box's corners are listed in order around its
// edge, since each is joined to the next and the modulo closes the last to the first.
void outline(const WorldView& view, const Shape& s, Color color, bool thick, EditPicture& out) {
  constexpr int kSides = 24;
  std::vector<Vec3> corners;
  if (s.circle)
    for (int i = 0; i < kSides; ++i)
      corners.push_back(s.centre + turned({s.radius, 0, 0}, 360.0f * static_cast<float>(i) / kSides));
  else
    for (Vec3 d : {Vec3{-s.halfW, -s.halfH, 0}, Vec3{s.halfW, -s.halfH, 0}, Vec3{s.halfW, s.halfH, 0},
                   Vec3{-s.halfW, s.halfH, 0}})
      corners.push_back(s.centre + turned(d, s.angle));
  for (size_t i = 0; i < corners.size(); ++i)
    out.lines.push_back({view.toCanvas(corners[i]), view.toCanvas(corners[(i + 1) % corners.size()]), color, thick});
}

void box(const Rect& r, Color color, EditPicture& out) {
  const Point a{r.x, r.y}, b{r.x + r.w, r.y}, c{r.x + r.w, r.y + r.h}, d{r.x, r.y + r.h};
  for (auto [from, to] : {std::pair{a, b}, {b, c}, {c, d}, {d, a}}) out.lines.push_back({from, to, color, true});
}

/// A number of world units as the grid and the coordinates show it: no more decimals than it has.
std::string units(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  std::string s = text;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

/// `v` to the nearest whole number of `step`s; a step below one divides by its inverse, whose float is
/// exact, so 12 stays 12 rather than 12000 times a thousandth.
float roundTo(float v, float step) {
  const float n = std::round(v / step);
  return step < 1 ? n / std::round(1 / step) : n * step;
}

/// "scenes/Bosque.json" for the path of a scene file, as the designer names it.
std::string shownFile(const std::string& path) { return "scenes/" + std::filesystem::path(path).filename().string(); }

}  // namespace

// Doubles from a quarter unit, which is therefore the finest grid. At 40 pixels per unit the steps
// measure 10, 20 and 40 pixels, so the answer is 1.
float EditView::gridStep(const WorldView& view) {
  float step = 0.25f;
  while (step * view.pixelsPerUnit() < kGridPixels) step *= 2;
  return step;
}

SceneObject* EditView::objectAt(const WorldView& view, Point p, const std::vector<SceneObject*>& shown) {
  const Vec3 world = view.toWorld(p);
  SceneObject* best = nullptr;
  int bestOrder = 0;
  float bestArea = 0;
  for (SceneObject* o : shown) {
    if (!placeable(*o)) continue;
    const bool drawn = o->sprite() && !o->sprite()->sprite.empty();
    bool hit = drawn && spriteRect(view, *o).contains(p);
    float smallest = 0;
    for (const Collider2D& c : o->colliders()) {
      const Shape s = shapeOf(*o, c);
      if (!inside(s, world)) continue;
      // A sprite hit sets hit but leaves smallest at 0, so the first collider containing the point
      // sets the area and later ones can only lower it.
      smallest = hit && smallest > 0 ? std::min(smallest, area(s)) : area(s);
      hit = true;
    }
    if (!hit) continue;
    // Later in the list is drawn later within one order.
    const int order = drawn ? o->sprite()->sortingOrder : INT_MAX;
    // Equal sprite orders go to the later object. Between two bare outlines the area decides: with
    // 9 then 4 the second replaces the first, with 4 then 9 the first stays, and equal areas go to
    // the later one.
    if (!best || order > bestOrder || (order == bestOrder && (order != INT_MAX || smallest <= bestArea))) {
      best = o;
      bestOrder = order;
      bestArea = smallest;
    }
  }
  return best;
}

bool EditView::take(Host& host, const InputEdge& e, const Canvas& canvas, const std::vector<SceneObject*>& shown) {
  switch (e.kind) {
    case InputEdge::Kind::Key: return key(e);
    case InputEdge::Kind::Pointer:
      if (!on_) return false;
      pointer(host, e, canvas, shown);
      return true;
    // A key released while the window is away may never be reported, so both modifiers are dropped
    // rather than left stuck. The game still gets this edge.
    case InputEdge::Kind::Away: shift_ = ctrl_ = false; return false;
    default: return false;
  }
}

bool EditView::key(const InputEdge& e) {
  // Modifiers are followed even while the view is off, and are not kept from the game, so one
  // already held when F2 is pressed counts at once.
  if (e.name == "Left Shift" || e.name == "Right Shift") shift_ = e.down;
  if (e.name == "Left Ctrl" || e.name == "Right Ctrl") ctrl_ = e.down;
  if (e.name == "F2") {
    if (e.down && !e.repeat) {
      on_ = !on_;
      // Needs drag_ still set, as it puts a half-dragged object back; leaving the view in mid-drag
      // writes nothing to the file.
      if (!on_) cancel();
      line_.clear();
      picked_ = {};
      refused_ = false;
    }
    return true;
  }
  if (!on_ || e.name != "Z" || !ctrl_) return false;
  // Undo waits for the drag to end and ignores key repeat, so holding the keys takes back one
  // move. The repeats and the release are still kept from the game by the return below.
  if (e.down && !e.repeat && !drag_) {
    std::string why;
    // With nothing picked, a refused undo colours only the status line and no object.
    picked_ = {};
    refused_ = !edits_.undo(why);
    line_ = refused_ ? "cannot undo: " + why : "the last move is undone in its file";
  }
  return true;
}

void EditView::pointer(Host& host, const InputEdge& e, const Canvas& canvas, const std::vector<SceneObject*>& shown) {
  // Recorded before the drag filter, so the coordinates follow whichever pointer moved last, even
  // one the drag ignores.
  mouse_ = e.at;
  if (drag_ && e.pointer != drag_->pointer) return;  // one drag at a time
  switch (e.phase) {
    case InputEdge::Phase::Down:
      if (std::optional<WorldView> view = viewOf(canvas, shown)) press(host, e, *view, shown);
      break;
    case InputEdge::Phase::Move:
      if (drag_) carry(e.at);
      break;
    case InputEdge::Phase::Up:
      if (drag_) {
        carry(e.at);
        drop();
      }
      break;
    case InputEdge::Phase::Hover: break;
  }
}

void EditView::press(Host& host, const InputEdge& e, const WorldView& view, const std::vector<SceneObject*>& shown) {
  SceneObject* picked = objectAt(view, e.at, shown);
  // Set before the move is known to be possible, so an object that is refused is still marked, in
  // the refusal colour.
  picked_ = picked;
  refused_ = false;
  if (!picked) {
    line_.clear();
    return;
  }
  const std::string path = sceneFile_(host.scenes().current());
  // This reason stands when there is no path, since placedObject is then not called.
  std::string why = "the running scene has no file";
  SceneObject* target = path.empty() ? nullptr : placedObject(path, *picked, why);
  if (!target) {
    refused_ = true;
    line_ = "'" + picked->name() + "' cannot be moved: " + why;
    return;
  }
  // Keeping the offset from pointer to target stops the object jumping under the mouse. A target
  // at (5, 2) pressed at (4.7, 1.9) has a grab of (0.3, 0.1), so a pointer at (6, 3) carries it to
  // (6.3, 3.1).
  drag_ = Drag{e.pointer, target, target->position() - view.toWorld(e.at), target->position(), path, view};
  line_ = "moving '" + target->name() + "'";
}

void EditView::carry(Point at) {
  SceneObject* target = drag_->target.get();
  if (!target) {  // a reload took it away
    drag_.reset();
    return;
  }
  const Vec3 world = drag_->view.toWorld(at) + drag_->grab;
  // Unsnapped, a tenth of a unit is finer than a pixel and reads well in the file.
  const float step = shift_ ? gridStep(drag_->view) : 0.1f;
  // The resulting position is rounded, not the distance moved, so with Shift the object lands on
  // grid lines wherever it began. Depth comes from the start, as a canvas point has none.
  target->setPosition({roundTo(world.x, step), roundTo(world.y, step), drag_->from.z});
  // Speed from before the drag would otherwise carry the body off its new place once the world
  // runs again.
  if (Body2D* body = target->body()) body->setVelocity({});
}

void EditView::drop() {
  Drag drag = std::move(*drag_);
  // Ended before the outcomes below part, so the world is released whether the move is written,
  // refused or needless.
  drag_.reset();
  SceneObject* target = drag.target.get();
  if (!target || target->position() == drag.from) return;
  // Written as the file means it: relative to its parent, without the float's noise.
  Vec3 local = target->localPosition();
  local = {roundTo(local.x, 0.001f), roundTo(local.y, 0.001f), local.z};
  // The live object takes the rounded values too, so it stands exactly where the file will say.
  target->setLocalPosition(local);
  std::string why;
  if (edits_.move(drag.path, target->name(), local, why)) {
    line_ =
        "'" + target->name() + "' moved to " + units(local.x) + ", " + units(local.y) + " in " + shownFile(drag.path);
    return;
  }
  // The refused move is undone on screen, so the scene doesn't show a place its file lacks.
  target->setPosition(drag.from);
  refused_ = true;
  line_ = "'" + target->name() + "' cannot be moved: " + why;
}

void EditView::cancel() {
  if (!drag_) return;
  if (SceneObject* target = drag_->target.get()) target->setPosition(drag_->from);
  drag_.reset();
}

void EditView::picture(const Canvas& canvas, const std::vector<SceneObject*>& shown, EditPicture& out) const {
  out.lines.clear();
  out.labels.clear();
  if (!on_) return;
  const std::optional<WorldView> seen = viewOf(canvas, shown);
  const float left = canvas.safe.left + 4, bottom = canvas.h - canvas.safe.bottom - 22;
  if (seen) {
    // During a drag the grid and outlines use the view saved at the press, the same one that turns
    // the pointer into world points.
    const WorldView& view = drag_ ? drag_->view : *seen;
    const float step = gridStep(view);
    // Canvas y grows downward and world y upward, so the bottom left corner gives the low values
    // and the top right the high ones.
    const Vec3 low = view.toWorld({0, canvas.h}), high = view.toWorld({canvas.w, 0});
    // Every other line is labelled, at least twice the step's pixels apart.
    for (float x = std::ceil(low.x / step) * step; x <= high.x; x += step) {
      // Picks the even multiples of the step. With step 1, x = -2 leaves 0 and is labelled, while
      // -3 leaves 1 and is not; half a step is the margin between the two.
      const bool labelled = std::fmod(std::fabs(x), 2 * step) < step / 2;
      const float at = view.toCanvas({x, 0, 0}).x;
      out.lines.push_back({{at, 0}, {at, canvas.h}, labelled ? kGridLabelled : kGrid});
      if (labelled) out.labels.push_back({units(x), {at + 3, bottom}, kText, 13});
    }
    for (float y = std::ceil(low.y / step) * step; y <= high.y; y += step) {
      const bool labelled = std::fmod(std::fabs(y), 2 * step) < step / 2;
      const float at = view.toCanvas({0, y, 0}).y;
      out.lines.push_back({{0, at}, {canvas.w, at}, labelled ? kGridLabelled : kGrid});
      if (labelled) out.labels.push_back({units(y), {left, at - 18}, kText, 13});
    }
    const SceneObject* picked = picked_.get();
    for (SceneObject* o : shown) {
      if (!placeable(*o)) continue;
      const bool lit = o == picked;
      const Color mark = refused_ ? kRefused : kPicked;
      for (const Collider2D& c : o->colliders())
        outline(view, shapeOf(*o, c), lit ? mark : c.trigger ? kTrigger : kSolid, lit, out);
      // A picked object without colliders has no outline to colour, so its sprite's rectangle
      // shows the choice.
      if (lit && o->colliders().empty()) box(spriteRect(view, *o), mark, out);
      const Point at = view.toCanvas(o->position());
      if (at.x >= 0 && at.x < canvas.w && at.y >= 0 && at.y < canvas.h)
        out.labels.push_back({o->name(), at, lit ? mark : kId, 12});
    }
    if (mouse_) {
      const Vec3 w = view.toWorld(*mouse_);
      out.labels.push_back({units(w.x) + ", " + units(w.y), {mouse_->x + 16, mouse_->y + 16}, kText, 15});
    }
  }
  std::string help = "Edit view (F2 to leave): drag an object to move it; Shift snaps to the grid";
  if (seen) help += " (" + units(gridStep(drag_ ? drag_->view : *seen)) + " units)";
  help += "; Ctrl+Z undoes";
  // Between the top corners' controls, one line each, so neither runs under them.
  const float top = canvas.safe.top + 36;
  out.labels.push_back({help, {canvas.w / 2, top}, kText, 14, true});
  if (!line_.empty()) out.labels.push_back({line_, {canvas.w / 2, top + 24}, refused_ ? kRefused : kText, 16, true});
}

}  // namespace host
