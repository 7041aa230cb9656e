#include "host/loader/ui_groups.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace host {

namespace {

/// Closer than this (design pixels), two controls read as one piece: a menu's buttons stand 10 to
/// 14 apart, a back arrow 18 and more from a panel.
constexpr float kNear = 16;

struct Box {
  float x0, y0, x1, y1;
  void add(const Box& b) {
    x0 = std::min(x0, b.x0);
    y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1);
    y1 = std::max(y1, b.y1);
  }
};

const SceneObject* parentControl(const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (p->ui()) return p;
  return nullptr;
}

/// The control's rectangle on the design: its own, offset by those of the controls above it.
Box designBox(const SceneObject& o) {
  const UiRect& r = o.ui()->rect;
  Box b{r.x, r.y, r.x + r.w, r.y + r.h};
  for (const SceneObject* p = parentControl(o); p; p = parentControl(*p)) {
    b.x0 += p->ui()->rect.x;
    b.x1 += p->ui()->rect.x;
    b.y0 += p->ui()->rect.y;
    b.y1 += p->ui()->rect.y;
  }
  return b;
}

bool spansTheWidth(const Box& b) { return b.x0 <= 0 && b.x1 >= kDesignWidth; }
bool coversTheDesign(const Box& b) { return spansTheWidth(b) && b.y0 <= 0 && b.y1 >= kDesignHeight; }

bool standsAlone(const SceneObject& o) {
  const SceneObject* up = parentControl(o);
  return !up || coversTheDesign(designBox(*up));
}

/// The box of a control and of everything that hangs from it.
void addHanging(const SceneObject& o, Box& box) {
  for (const SceneObject* c : o.children()) {
    if (c->ui()) box.add(designBox(*c));
    addHanging(*c, box);
  }
}

struct Member {
  SceneObject* object;
  Box own, whole;
};

float gap(float from0, float to0, float from1, float to1) { return std::max(from1 - to0, from0 - to1); }

bool near(const Box& a, const Box& b) {
  return gap(a.x0, a.x1, b.x0, b.x1) <= kNear && gap(a.y0, a.y1, b.y0, b.y1) <= kNear;
}

bool same(float a, float b) { return std::abs(a - b) < 1; }

/// Alike and in line, less than one of them apart: a row or a column of one kind of control.
bool inLine(const Box& a, const Box& b) {
  float w = a.x1 - a.x0, h = a.y1 - a.y0;
  if (!same(w, b.x1 - b.x0) || !same(h, b.y1 - b.y0)) return false;
  return (same(a.y0, b.y0) && gap(a.x0, a.x1, b.x0, b.x1) <= w) ||
         (same(a.x0, b.x0) && gap(a.y0, a.y1, b.y0, b.y1) <= h);
}

int root(std::vector<int>& up, int i) {
  while (up[i] != i) i = up[i] = up[up[i]];
  return i;
}

}  // namespace

void groupControls(const Scene& scene) {
  std::vector<Member> members;
  for (const auto& o : scene.objects()) {
    if (!o->ui()) continue;
    o->ui()->group = {0, 0, 0, 0};
    Box own = designBox(*o);
    if (!standsAlone(*o) || spansTheWidth(own)) continue;
    Box whole = own;
    addHanging(*o, whole);
    members.push_back({o.get(), own, whole});
  }
  std::vector<int> up(members.size());
  std::iota(up.begin(), up.end(), 0);
  for (size_t i = 0; i < members.size(); ++i)
    for (size_t j = i + 1; j < members.size(); ++j) {
      const Member &a = members[i], &b = members[j];
      if (a.object->parent() == b.object->parent() && (near(a.whole, b.whole) || inLine(a.own, b.own)))
        up[root(up, static_cast<int>(j))] = root(up, static_cast<int>(i));
    }
  std::vector<Box> boxes(members.size(), Box{kDesignWidth, kDesignHeight, 0, 0});
  for (size_t i = 0; i < members.size(); ++i) boxes[root(up, static_cast<int>(i))].add(members[i].whole);
  for (size_t i = 0; i < members.size(); ++i) {
    const Box& b = boxes[root(up, static_cast<int>(i))];
    members[i].object->ui()->group = {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
  }
}

}  // namespace host
