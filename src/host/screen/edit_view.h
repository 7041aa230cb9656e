#pragma once
// The designer's edit view over the running game, with a watched content folder only. F2 shows the
// colliders' outlines, the objects' ids, a grid in world units and the world point under the mouse.
// A press picks the topmost object there and a drag carries it, the world held still meanwhile; on
// release its place is written into its scene file (host/loader/position_edit.h), whose reload then
// takes it as any edit. Ctrl+Z undoes the last move in its file; Shift held snaps to the grid.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/input/input_edge.h"
#include "host/loader/position_edit.h"
#include "host/parts.h"
#include "host/ref.h"
#include "host/screen/view.h"

namespace host {

class Host;

/// What the edit view draws over a frame, in canvas pixels.
struct EditPicture {
  struct Line {
    Point a, b;
    Color color;
    bool thick = false;
  };
  struct Label {
    std::string text;
    Point at;  ///< its top-left corner, or its top middle when `centred`
    Color color;
    float size = 14;
    bool centred = false;
  };
  std::vector<Line> lines;
  std::vector<Label> labels;
};

class EditView {
 public:
  /// The path of the file a scene is built from, by the scene's name; "" when it has none.
  using SceneFile = std::function<std::string(const std::string& scene)>;
  explicit EditView(SceneFile sceneFile) : sceneFile_(std::move(sceneFile)) {}

  /// An edge before the game sees it; true when the view keeps it from the game. F2 turns the view
  /// on and off; while it is on, every pointer edge and Ctrl+Z are the view's.
  bool take(Host& host, const InputEdge& e, const Canvas& canvas, const std::vector<SceneObject*>& shown);
  bool on() const { return on_; }
  /// A drag is under way: the world holds still until it ends.
  bool holding() const { return drag_.has_value(); }
  /// The last thing the view did, or why it refused; "" for nothing yet.
  const std::string& line() const { return line_; }
  /// The view's picture of this frame (empty while it is off).
  void picture(const Canvas& canvas, const std::vector<SceneObject*>& shown, EditPicture& out) const;

  /// The grid's step in world units: the smallest power of two at least this many canvas pixels apart.
  static constexpr float kGridPixels = 24;
  static float gridStep(const WorldView& view);
  /// The object a press at canvas point `p` picks: among those whose collider or sprite is there, the
  /// one drawn on top (an outline alone is drawn over every sprite; the smaller of two outlines
  /// wins); null for none.
  static SceneObject* objectAt(const WorldView& view, Point p, const std::vector<SceneObject*>& shown);

 private:
  struct Drag {
    int64_t pointer = 0;
    ObjectRef target;  ///< what the file places: the picked object, or its prefab instance
    Vec3 grab;         ///< from the pointer's world point to the target
    Vec3 from;         ///< where the target stood when picked
    std::string path;
    WorldView view;  ///< the world held still, as the press saw it
  };

  bool key(const InputEdge& e);
  void pointer(Host& host, const InputEdge& e, const Canvas& canvas, const std::vector<SceneObject*>& shown);
  void press(Host& host, const InputEdge& e, const WorldView& view, const std::vector<SceneObject*>& shown);
  void carry(Point at);
  void drop();
  /// Puts the dragged object back where it was picked, and ends the drag.
  void cancel();

  SceneFile sceneFile_;
  PositionEdits edits_;
  bool on_ = false;
  bool shift_ = false, ctrl_ = false;
  std::optional<Drag> drag_;
  ObjectRef picked_;
  bool refused_ = false;  ///< the object picked last cannot be moved
  std::optional<Point> mouse_;
  std::string line_;
};

}  // namespace host
