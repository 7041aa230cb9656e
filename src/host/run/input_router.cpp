#include "host/run/input_router.h"

#include "host/input/key_names.h"
#include "host/run/run.h"
#include "host/run/test_ads.h"
#include "host/input/screen_buttons.h"
#include "host/screen/ui_layout.h"

namespace host {

InputRouter::InputRouter(Run& run) : run_(run), keys_(run.host().input()), pointers_(run.host()) {}

void InputRouter::route(const InputEdge& e) {
  run_.woke();
  if (first_ && first_(e)) return;
  switch (e.kind) {
    case InputEdge::Kind::Key: key(e); break;
    case InputEdge::Kind::PadButton: padButton(e); break;
    case InputEdge::Kind::Stick: stick(e); break;
    case InputEdge::Kind::Pointer: pointer(e); break;
    case InputEdge::Kind::Away: away(e.certain); break;
    case InputEdge::Kind::Focus: hadFocus_ = true; break;
  }
}

void InputRouter::startFrame() { awayPressed_ = false; }

void InputRouter::setCanvas(const Canvas& canvas) {
  canvas_ = canvas;
  pointers_.setCanvas(canvas);
}

void InputRouter::useDevice(InputDevice device) {
  if (device == device_) return;
  device_ = device;
  run_.deviceChanged(device);
}

void InputRouter::releaseKeys() {
  keys_.releaseAll(kKeyboard);
  heldKeys_.clear();
  keys_.releaseAll(kPadButton);
}

void InputRouter::key(const InputEdge& e) {
  if (e.name == "Left Shift" || e.name == "Right Shift") shift_ = e.down;
  Settings& settings = run_.settings();
  if (e.down && run_.controls().waiting()) {
    if (!e.repeat && run_.controls().key(run_.host(), e.name, settings.keys)) run_.rebound();
    return;
  }
  std::string spelled;
  std::optional<Action> action;
  std::optional<MenuMove> move;
  if (keyNamed(e.name, spelled)) {
    action = settings.keys.keyAction(spelled);
    move = menuKey(spelled, shift_);
  }
  const bool isBack = e.name == "Escape" || e.name == "AC Back" || action == Action::Pause;
  if (TestAds* ads = run_.adShowing()) {
    if (e.down && (isBack || move == MenuMove::Press)) ads->skip();
    if (e.down) useDevice(InputDevice::Keys);
    return;
  }
  // A menu takes its keys, and a held one repeats by the menu's clock rather than the system's.
  MenuFocus& menu = run_.menu();
  if (e.down && move && menu.focused()) {
    if (!e.repeat) menuMove(*move);
    useDevice(InputDevice::Keys);
    return;
  }
  if (!e.down && move) menu.lift(*move);
  // The button is the one shown before the key changes the device.
  SceneObject* button = e.down && !e.repeat && isBack ? escapeButton(run_.shown()) : nullptr;
  bool keyWritten = false;  // a recording holds the key's edge, and its replay presses the button again
  if (!e.repeat) {
    if (!e.down) {
      if (auto was = heldKeys_.up(spelled)) keys_.set(actionKey(*was), kKeyboard, false);
    } else if (action) {
      useDevice(InputDevice::Keys);
      if (heldKeys_.down(spelled, *action)) keyWritten = keys_.set(actionKey(*action), kKeyboard, true);
    }
  }
  tapButton(run_.host(), button, !keyWritten);
}

// On a menu the d-pad moves the focus and south presses; a pad's pause and east (B) buttons go back;
// the others do what the key map gives them.
void InputRouter::padButton(const InputEdge& e) {
  Settings& settings = run_.settings();
  if (e.down && run_.controls().waiting()) {
    useDevice(InputDevice::Keys);
    if (run_.controls().padButton(run_.host(), e.name, settings.keys)) run_.rebound();
    return;
  }
  const std::optional<MenuMove> move = menuPadButton(e.name);
  MenuFocus& menu = run_.menu();
  TestAds* ads = run_.adShowing();
  const bool taken = e.down && move && !ads && menu.focused() && menuMove(*move);
  if (!e.down && move) menu.lift(*move);
  if (e.down) useDevice(InputDevice::Keys);
  if (taken) return;
  if (e.down && ads && move == MenuMove::Press) {
    ads->skip();
    return;
  }
  std::optional<Action> action = settings.keys.padAction(e.name);
  if (action == Action::Pause || e.name == "b") {
    if (e.down) back();
    return;
  }
  if (action) keys_.set(actionKey(*action), kPadButton, e.down);
}

// The left stick moves a menu's focus while it points somewhere (walking is the pad's own).
void InputRouter::stick(const InputEdge& e) {
  const std::optional<MenuMove> now = menuStick(e.at.x, e.at.y, stickMove_);
  if (now == stickMove_) return;
  MenuFocus& menu = run_.menu();
  if (stickMove_) menu.lift(*stickMove_);
  stickMove_ = now;
  if (now && menu.focused()) menuMove(*now);
}

// On the touch layout's screen a press picks the focused button up and the arrows carry it.
bool InputRouter::menuMove(MenuMove move) {
  switch (run_.touchEditor().move(run_.host(), move, run_.menu().focused(), canvas_, run_.settings().touch)) {
    case TouchEditor::Move::Moved: run_.keepSettings(); return true;
    case TouchEditor::Move::Taken: return true;
    case TouchEditor::Move::Passed: break;
  }
  return run_.menu().press(run_.host(), move);
}

void InputRouter::pointer(const InputEdge& e) {
  if (e.phase == InputEdge::Phase::Hover) return;  // the game follows only what is pressed
  const bool pressing = e.phase == InputEdge::Phase::Down, lifting = e.phase == InputEdge::Phase::Up;
  if (TestAds* ads = run_.adShowing()) {
    if (pressing && adSkipButton(canvas_).contains(e.at)) ads->skip();
    return;
  }
  if (pressing) {
    useDevice(InputDevice::Touch);
    run_.menu().hideRing();
  }
  Settings& settings = run_.settings();
  const std::vector<SceneObject*>& shown = run_.shown();
  auto edit = run_.touchEditor().pointer(run_.host(), e.pointer, e.at, pressing, lifting, shown, canvas_, settings.touch);
  if (edit == TouchEditor::Pointer::Placed) run_.keepSettings();
  if (edit != TouchEditor::Pointer::Passed) return;
  if (pressing)
    pointers_.down(e.pointer, e.at, shown);
  else if (lifting)
    pointers_.up(e.pointer, e.at, shown);
  else
    pointers_.move(e.pointer, e.at);
}

void InputRouter::back() {
  if (TestAds* ads = run_.adShowing())
    ads->skip();
  else
    tapButton(run_.host(), escapeButton(run_.shown()));
}

// The player left the game: it pauses as if they had pressed its pause button, and stays paused.
// Only a window the player has had counts (X11 hides a new window once before showing it), and a
// scripted or captured run is the script's alone.
void InputRouter::away(bool certain) {
  // Before the first frame is shown nobody has left: the window is still being made (SDL hides and
  // shows it again when the renderer needs another kind of window).
  if (run_.frames() == 0) return;
  pointers_.cancelAll();
  keys_.releaseAll(kKeyboard);
  heldKeys_.clear();
  shift_ = false;
  run_.menu().hideRing();
  if (!(hadFocus_ || certain) || !run_.playerAlone()) return;
  // One absence often comes as several events in one frame (a page hidden is also sent to the
  // background); a second press of the toggle would resume what the first paused.
  if (awayPressed_) return;
  awayPressed_ = true;
  hadFocus_ = false;
  tapButton(run_.host(), awayPauseButton(run_.host(), run_.shown()));
}

}  // namespace host
