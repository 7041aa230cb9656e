#include "host/input/menu_focus.h"

#include <algorithm>
#include <cmath>

#include "host/host.h"
#include "host/input/screen_buttons.h"
#include "host/input/touch_layout.h"
#include "host/scene_object.h"

namespace host {

namespace {

/// A stick pushed past this (of 1) points; it lets go below the smaller one.
constexpr float kStickOn = 0.5f, kStickOff = 0.3f;
/// A slider moves a twentieth of its range a step.
constexpr float kSliderSteps = 20;
/// Centres closer than this in height are on one row when reading.
constexpr float kRowTolerance = 16;

struct Box {
  float x, y, w, h;
  float cx() const { return x + w / 2; }
  float cy() const { return y + h / 2; }
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

/// The control's rectangle on the design: its rect offset by its parent controls'.
Box designBox(const SceneObject& o) {
  const UiRect& r = o.ui()->rect;
  Box b{r.x, r.y, r.w, r.h};
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (p->ui()) {
      b.x += p->ui()->rect.x;
      b.y += p->ui()->rect.y;
    }
  return b;
}

bool drawsSomething(const UiControl& ui) { return ui.hasImage || ui.hasRawImage || ui.hasButton || ui.hasSlider; }

bool focusable(const SceneObject& o) {
  const UiControl* ui = o.ui();
  return ui->hasSlider || (ui->hasButton && ui->button.interactable);
}

bool below(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Touch controls step aside for keys and pads, so the focus lands on them only where they are edited.
void collect(SceneObject& o, bool touch, std::vector<SceneObject*>& out) {
  if (!o.shown() || o.destroyed() || (!touch && isTouchControl(o))) return;
  if (o.ui()) out.push_back(&o);
  for (SceneObject* c : o.children()) collect(*c, touch, out);
}

float gapBetween(float from, float fromSize, float to, float toSize) {
  if (to + toSize < from) return from - (to + toSize);
  if (to > from + fromSize) return to - (from + fromSize);
  return 0;
}

}  // namespace

std::optional<MenuMove> menuKey(const std::string& key, bool shift) {
  if (key == "Up") return MenuMove::Up;
  if (key == "Down") return MenuMove::Down;
  if (key == "Left") return MenuMove::Left;
  if (key == "Right") return MenuMove::Right;
  if (key == "Tab") return shift ? MenuMove::Previous : MenuMove::Next;
  if (key == "Return" || key == "Keypad Enter" || key == "Space") return MenuMove::Press;
  return std::nullopt;
}

std::optional<MenuMove> menuPadButton(const std::string& button) {
  if (button == "dpup") return MenuMove::Up;
  if (button == "dpdown") return MenuMove::Down;
  if (button == "dpleft") return MenuMove::Left;
  if (button == "dpright") return MenuMove::Right;
  if (button == "a") return MenuMove::Press;
  return std::nullopt;
}

std::optional<MenuMove> menuStick(float x, float y, std::optional<MenuMove> previous) {
  const float along = std::max(std::fabs(x), std::fabs(y));
  if (along < (previous ? kStickOff : kStickOn)) return std::nullopt;
  // SDL's sticks point down with a positive y.
  if (std::fabs(x) >= std::fabs(y)) return x < 0 ? MenuMove::Left : MenuMove::Right;
  return y < 0 ? MenuMove::Up : MenuMove::Down;
}

void MenuFocus::gather(Host& host) {
  ui_.clear();
  controls_.clear();
  const bool touch = editingTouchLayout(host);
  if (Scene* s = host.scene())
    for (auto& o : s->objects())
      if (!o->parent()) collect(*o, touch, ui_);
  for (auto& o : host.kept())
    if (!o->parent()) collect(*o, touch, ui_);
  active_ = !(host.time().timeScale() > 0 && pauseButton(ui_));
  if (!active_) return;
  for (SceneObject* o : ui_)
    if (focusable(*o) && reachable(o)) controls_.push_back(o);
}

// A control under a drawn image at its middle is one a finger cannot reach, so neither can the focus
// (a panel shown over a screen holds it).
bool MenuFocus::reachable(SceneObject* o) const {
  const Box b = designBox(*o);
  const float x = b.cx(), y = b.cy();
  for (auto it = ui_.rbegin(); it != ui_.rend() && *it != o; ++it)
    if (drawsSomething(*(*it)->ui()) && designBox(**it).contains(x, y)) return below(*it, o);
  return true;
}

bool MenuFocus::known(SceneObject* o) const {
  return o && std::find(controls_.begin(), controls_.end(), o) != controls_.end();
}

SceneObject* MenuFocus::mainAction() const {
  for (SceneObject* o : controls_)
    if (!isPauseButton(*o) && !isBackButton(*o)) return o;
  return controls_.empty() ? nullptr : controls_.front();
}

void MenuFocus::enterScene(Host& host) {
  if (!scene_.empty() && !pressedId_.empty()) returnTo_[scene_] = pressedId_;
  scene_ = host.scenes().current();
  pressedId_.clear();
  openers_.clear();
  focused_ = nullptr;
  if (!active_) return;
  if (auto back = returnTo_.find(scene_); back != returnTo_.end())
    for (SceneObject* o : controls_)
      if (o->name() == back->second) focused_ = o;
  settled_ = focused_ != nullptr;
  if (!focused_) focused_ = mainAction();
}

// The focused control went (hidden, or a panel covers it): back to the one a panel took the focus
// from when it is there again, else to the screen's main action.
void MenuFocus::replaceLost() {
  SceneObject* lost = focused_;
  focused_ = nullptr;
  for (size_t i = openers_.size(); i-- > 0 && !focused_;)
    if (known(openers_[i])) {
      focused_ = openers_[i];
      openers_.resize(i);
    }
  if (!focused_) focused_ = mainAction();
  constexpr size_t kKept = 8;
  if (lost && openers_.size() < kKept) openers_.push_back(lost);
}

void MenuFocus::update(Host& host) {
  const bool wasActive = active_;
  gather(host);
  if (host.scenesEntered() != scenes_) {
    scenes_ = host.scenesEntered();
    enterScene(host);
    return;
  }
  if (!active_) {
    held_.reset();
    return;
  }
  if (!wasActive) {
    focused_ = mainAction();  // a level paused: its panel starts on resuming
    openers_.clear();
    settled_ = false;
  } else if (!settled_) {
    focused_ = mainAction();  // until the player moves it: the main action may accept clicks only later
  } else if (!known(focused_)) {
    replaceLost();
  }
}

SceneObject* MenuFocus::toward(MenuMove direction) const {
  const Box from = designBox(*focused_);
  const bool across = direction == MenuMove::Left || direction == MenuMove::Right;
  const float sign = direction == MenuMove::Right || direction == MenuMove::Down ? 1.0f : -1.0f;
  SceneObject* best = nullptr;
  float bestScore = 0;
  for (SceneObject* o : controls_) {
    if (o == focused_) continue;
    const Box to = designBox(*o);
    // Past the focused control's edge on that side, so a wide button's neighbours above are not to its left.
    const float edge = across ? (sign > 0 ? from.x + from.w : from.x) : (sign > 0 ? from.y + from.h : from.y);
    const float ahead = sign * ((across ? to.cx() : to.cy()) - edge);
    if (ahead <= 0) continue;
    // A control in line (its row or column overlaps the focused one's) wins over any off the line,
    // and off the line the way aside counts double.
    const float aside = across ? gapBetween(from.y, from.h, to.y, to.h) : gapBetween(from.x, from.w, to.x, to.w);
    constexpr float kOffTheLine = 1e5f;
    const float score = ahead + 2 * aside + (aside > 0 ? kOffTheLine : 0);
    if (!best || score < bestScore) {
      best = o;
      bestScore = score;
    }
  }
  return best;
}

std::vector<SceneObject*> MenuFocus::readingOrder() const {
  std::vector<SceneObject*> order = controls_;
  std::stable_sort(order.begin(), order.end(),
                   [](SceneObject* a, SceneObject* b) { return designBox(*a).cy() < designBox(*b).cy(); });
  // Rows of centres close in height, each read from the left.
  std::vector<int> row(order.size());
  for (size_t i = 1, start = 0; i < order.size(); ++i) {
    if (designBox(*order[i]).cy() - designBox(*order[start]).cy() > kRowTolerance) start = i;
    row[i] = static_cast<int>(start);
  }
  std::vector<size_t> index(order.size());
  for (size_t i = 0; i < index.size(); ++i) index[i] = i;
  std::stable_sort(index.begin(), index.end(), [&](size_t a, size_t b) {
    return row[a] != row[b] ? row[a] < row[b] : designBox(*order[a]).cx() < designBox(*order[b]).cx();
  });
  std::vector<SceneObject*> read(order.size());
  for (size_t i = 0; i < index.size(); ++i) read[i] = order[index[i]];
  return read;
}

SceneObject* MenuFocus::inReadingOrder(bool forward) const {
  const std::vector<SceneObject*> order = readingOrder();
  const size_t n = order.size();
  for (size_t i = 0; i < n; ++i)
    if (order[i] == focused_) return order[(i + (forward ? 1 : n - 1)) % n];
  return order[0];
}

bool MenuFocus::tabLeaves(bool forward) const {
  if (!focused()) return true;
  if (!ringShown_) return false;  // that Tab only shows the ring
  const std::vector<SceneObject*> order = readingOrder();
  return order.empty() || (forward ? order.back() : order.front()) == focused_;
}

void MenuFocus::activate(Host& host) {
  SceneObject* o = focused_;
  if (o->ui()->hasSlider) {
    const UiSlider& s = o->ui()->slider;
    if (s.isSwitch()) host.queueUi({UiEvent::Kind::SetSlider, ObjectRef(*o), s.flipped()});
    return;
  }
  tapButton(host, o);
  pressedId_ = o->name();
}

void MenuFocus::step(Host& host, float by) {
  const UiSlider& s = focused_->ui()->slider;
  float size = (s.max - s.min) / kSliderSteps;
  if (s.wholeNumbers) size = std::max(1.0f, std::round(size));
  host.queueUi({UiEvent::Kind::SetSlider, ObjectRef(*focused_), std::clamp(s.value + by * size, s.min, s.max)});
}

bool MenuFocus::press(Host& host, MenuMove move) {
  if (!active_ || !focused_) return false;
  if (move != MenuMove::Press && move != MenuMove::Next && move != MenuMove::Previous) {
    held_ = move;
    heldFor_ = 0;
    nextRepeat_ = kFirstRepeat;
  }
  // The first key after a touch shows where the focus is, without moving it.
  const bool reveal = !ringShown_ && move != MenuMove::Press;
  ringShown_ = true;
  if (!reveal) go(host, move);
  settled_ = true;
  return true;
}

void MenuFocus::go(Host& host, MenuMove move) {
  const bool slides = focused_->ui()->hasSlider && (move == MenuMove::Left || move == MenuMove::Right);
  if (move == MenuMove::Press) {
    activate(host);
  } else if (slides) {
    step(host, move == MenuMove::Left ? -1.0f : 1.0f);
  } else if (move == MenuMove::Next || move == MenuMove::Previous) {
    focused_ = inReadingOrder(move == MenuMove::Next);
  } else if (SceneObject* next = toward(move)) {
    focused_ = next;
  }
}

void MenuFocus::lift(MenuMove move) {
  if (held_ == move) held_.reset();
}

void MenuFocus::advance(Host& host, float realDt) {
  if (!held_ || !active_) return;
  heldFor_ += realDt;
  if (heldFor_ < nextRepeat_) return;
  nextRepeat_ += kRepeat;
  if (focused_) go(host, *held_);
}

}  // namespace host
