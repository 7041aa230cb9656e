#pragma once
// Turns mouse and finger contacts into UI events. Every contact is tracked by its own id, so several
// buttons can be held at once by several fingers; a button stays held until the last contact on it
// lifts, wherever that happens, and is clicked when that contact lifts over it.
#include <cstdint>
#include <map>
#include <vector>

#include "host/host.h"
#include "host/screen/view.h"

namespace host {

class PointerRouter {
 public:
  static constexpr int64_t kMouse = INT64_MIN;

  explicit PointerRouter(Host& host) : host_(host) {}
  /// The canvas the points are on, as the controls were last laid out for it.
  void setCanvas(const Canvas& canvas) { canvas_ = canvas; }
  void down(int64_t pointer, Point canvas, const std::vector<SceneObject*>& shown);
  void move(int64_t pointer, Point canvas);
  void up(int64_t pointer, Point canvas, const std::vector<SceneObject*>& shown);
  /// Lifts every contact (the window lost focus): held buttons get their release, no click.
  void cancelAll();
  size_t contacts() const { return contacts_.size(); }

 private:
  struct Contact {
    ObjectRef target;
    bool slider = false;
  };
  bool heldByOther(int64_t pointer, const ObjectRef& target) const;
  void setSlider(const Contact& c, Point canvas);

  Host& host_;
  Canvas canvas_;
  std::map<int64_t, Contact> contacts_;
};

}  // namespace host
