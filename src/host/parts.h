#pragma once
// The optional parts a scene object can carry: drawing, animation, sound, camera, UI, video, effects.
// Plain data that backends read; behaviours change them through the scene object.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "host/event.h"
#include "host/math.h"

namespace host {

class SceneObject;

/// A sprite by name; the art behind a name is found by the backend (assets/sprites/<name>.svg|png).
struct Sprite {
  std::string name;
  bool empty() const { return name.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

struct SpriteRenderer {
  Sprite sprite;
  /// Width and height drawn, in world units, before the object's scale.
  float width = 1, height = 1;
  bool flipX = false;  ///< mirrored horizontally (a character facing left)
  int sortingOrder = 0;
  Color color;
  /// How much of the camera's movement the drawing follows: 0 moves with the world, 1 stays fixed
  /// to the camera; between, far layers that scroll slower than the ground. Drawing only.
  float parallax = 0;
  /// Above 0: the art is drawn at this size and repeated over width and height, whole tiles from
  /// the bottom left, so a run of ground is one object (world units, before the object's scale).
  float tileWidth = 0, tileHeight = 0;
  bool tiled() const { return tileWidth > 0 && tileHeight > 0; }
  /// Tiles across and up: 1 and 1 for art drawn once.
  int tilesAcross() const { return tiled() ? static_cast<int>(std::lround(width / tileWidth)) : 1; }
  int tilesUp() const { return tiled() ? static_cast<int>(std::lround(height / tileHeight)) : 1; }
};

/// One animation: shown while its flag is true (the first such clip in order wins); the clip with an
/// empty flag is the default.
struct AnimationClip {
  std::string flag;
  std::vector<Sprite> frames;
  float fps = 8;
  bool loop = true;
};

/// Animation state machine driven by named boolean flags.
class Animator {
 public:
  void setBool(const std::string& flag, bool value);
  bool getBool(const std::string& flag) const;
  const std::vector<std::pair<std::string, bool>>& flags() const { return flags_; }
  std::vector<AnimationClip> clips;
  /// The clip the flags choose now, or nullptr.
  const AnimationClip* currentClip() const;

 private:
  std::vector<std::pair<std::string, bool>> flags_;
};

/// What makes a source play its clip once by itself while its object is shown: a change of the
/// character's animation flag, of a game-state field, a button or slider of the scene used, or
/// (`Hides`) its own object being hidden, as a door that opens.
/// Such a shot is handed to the audio service, so it rings on after a scene load.
struct SoundCue {
  enum class Kind { None, FlagOn, FlagOff, FieldRises, FieldReaches, Click, Slide, Hides };
  Kind kind = Kind::None;
  std::string name;  ///< the flag (of the object tagged "Player") or the game-state field
  float value = 0;   ///< FieldReaches: the value that sounds
  bool up = false;   ///< a flag cue only while the character moves upwards (a jump, not a fall)
  float gap = 0.12f;  ///< seconds of game time before the cue can sound again
};

struct AudioSource {
  std::string clip;  ///< assets/sounds/<clip>.wav|ogg
  bool loop = false;
  bool playWhileShown = false;  ///< starts when its object is shown, stops when hidden
  float volume = 1;
  SoundCue cue;
  int playCount = 0;  ///< times play() was called (read by tests)
  bool playing = false;
  void play() {
    ++playCount;
    playing = true;
    ++playRequests;
  }
  int playRequests = 0;  ///< requests not yet taken by the audio backend
};

struct Camera {
  float depth = 0;
  float size = 5;  ///< orthographic half height in world units
  Color background{0.1f, 0.1f, 0.15f, 1};
};

/// Full-screen glitch effect: drawn while its object is shown.
struct GlitchEffect {
  float strength = 1;
};

/// The size scenes are laid out for: UI rectangles are given in these pixels, and a camera's size is
/// the world units from the middle to the top of this height.
constexpr float kDesignWidth = 1280, kDesignHeight = 720;

/// Canvas rectangle of a UI control, in pixels of the 1280x720 canvas; x and y of its top-left corner
/// are relative to the parent's rectangle when the parent has one.
struct UiRect {
  float x = 0, y = 0, w = 100, h = 100;
};

struct UiImage {
  Sprite sprite;
  Color color;
};

struct UiText {
  std::string text;
  /// The wording while keys or a pad are in use, for a prompt that names the touch controls; empty
  /// when the text reads the same on every device.
  std::string keys;
  float fontSize = 32;
  Color color;
  std::string align = "center";  ///< left, center or right
};

struct UiButton {
  bool interactable = true;  ///< accepts clicks
  bool held = false;         ///< a pointer is pressing it now
  Event<> onClick;
  Event<> onPressed;
  Event<> onReleased;
};

struct UiSlider {
  float min = 0, max = 1, value = 0;
  bool wholeNumbers = false;
  Event<float> onValueChanged;
  /// Clamps (and rounds in whole-number mode); calls the handlers when the value changes.
  void setValue(float v);
  /// Two whole values make a switch: drawn as one, flipped by a press or a tap.
  bool isSwitch() const { return wholeNumbers && max - min == 1; }
  bool on() const { return value == max; }
  float flipped() const { return on() ? min : max; }
};

struct RawImage {
  std::string texture;  ///< name of a texture made by a video player, empty for none
  Color color;
};

/// A UI control. Backends draw it on top of the world and hit-test its button or slider.
struct UiControl {
  UiRect rect;
  bool hasImage = false, hasText = false, hasButton = false, hasSlider = false, hasRawImage = false;
  UiImage image;
  UiText text;
  UiButton button;
  UiSlider slider;
  RawImage rawImage;
  Sprite pressedSprite;   ///< look of a held button (optional)
  Sprite disabledSprite;  ///< look of a button that does not accept clicks (optional)
  /// On the design, the box of the controls this one stands with (a panel with its rows, a column
  /// of buttons), which a screen of another shape moves as one; set by the loader, empty: alone.
  UiRect group{0, 0, 0, 0};
};

class VideoService;

/// Plays a clip into a texture that a raw image shows.
class VideoPlayer {
 public:
  std::string clip;  ///< assets/video/<clip>
  void prepare();
  bool isPrepared() const { return prepared_; }
  /// The texture name the frames go to; valid once prepared.
  std::string texture() const { return "video:" + clip; }
  void play();
  bool isPlaying() const { return playing_; }
  bool isFinished() const { return finished_; }

  // Set by the host's video service.
  VideoService* service = nullptr;
  void markPrepared() { prepared_ = true; }
  void markFinished() {
    playing_ = false;
    finished_ = true;
  }

 private:
  bool prepared_ = false, playing_ = false, finished_ = false;
};

}  // namespace host
