#pragma once
// The behaviour host: owns the running scene, the objects kept across loads, the services, and the
// frame loop that calls the hooks in a fixed order.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/physics.h"
#include "host/registry.h"
#include "host/sound_cues.h"
#include "host/routine.h"
#include "host/scene.h"
#include "host/services.h"
#include "host/texts.h"

namespace host {

/// Loads a scene by its declared name; returns nullptr and sets `error` when it cannot.
using SceneSource = std::function<std::unique_ptr<Scene>(Host& host, const std::string& name, std::string& error)>;

class SceneManager {
 public:
  explicit SceneManager(Host& host) : host_(host) {}
  /// Asks for a scene load; it takes effect after this frame's hooks, and the last request wins.
  void load(const std::string& name);
  /// Name of the running scene.
  const std::string& current() const;
  /// Keeps a top-level object (and everything below it) across scene loads.
  void keep(SceneObject& object);
  /// Destroys an object and everything below it; references to it answer "gone" from now on.
  void destroy(SceneObject& object);
  bool known(const std::string& name) const;
  /// Whether a load has been asked for in this frame.
  bool hasRequest() const { return !request_.empty(); }

  /// Where scenes come from: the loader (useAssets) or a test's texts.
  void setSource(SceneSource source, std::set<std::string> names);

 private:
  friend class Host;
  std::string takeRequest() { return std::exchange(request_, {}); }
  const SceneSource& source() const { return source_; }

  Host& host_;
  SceneSource source_;
  std::set<std::string> names_;
  std::string request_;
};

/// A UI event from a pointer, a finger or a script, delivered at the start of the next frame.
struct UiEvent {
  enum class Kind { Press, Release, Click, SetSlider } kind;
  ObjectRef target;
  float value = 0;
  /// False when a key the recording keeps pressed it (Escape on a pause button): replaying the key
  /// presses it again.
  bool record = true;
};

/// Hears what reached the game inside a frame, for a client of the frame (a recording of the session).
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  /// A frame begins at `time` real seconds in `scene`: its key edges and the tilt, as they stand before it.
  virtual void frameBegins(double time, const Input& input, const std::string& scene) = 0;
  /// A UI event its control took (a button the press, the release or the click, a slider the value).
  virtual void uiTaken(const UiEvent& event, const SceneObject& target) = 0;
  virtual void adResult(ShowResult result) = 0;
};

class Host {
 public:
  explicit Host(const Registry& registry);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  Time& time() { return time_; }
  Input& input() { return input_; }
  Audio& audio() { return audio_; }
  Log& log() { return log_; }
  Storage& storage() { return storage_; }
  Physics2D& physics() { return *physics_; }
  Routines& routines() { return routines_; }
  SceneManager& scenes() { return scenes_; }
  AdService& ads() { return *ads_; }
  VideoService& video() { return *video_; }
  /// The shown words in the player's language; Spanish until a backend chooses another.
  Texts& texts() { return texts_; }
  const Registry& registry() const { return registry_; }
  /// Backends install their services before any scene is built; until then there are no ads and
  /// no video.
  void setAdService(std::unique_ptr<AdService> s) {
    ads_ = std::move(s);
    watchAds();
  }
  /// Hears every frame from the next one on (null stops); the observer outlives the host's use of it.
  void setObserver(FrameObserver* o) {
    observer_ = o;
    watchAds();
  }
  void setVideoService(std::unique_ptr<VideoService> s) { video_ = std::move(s); }

  /// A new empty scene to build by code (tests) or by the loader.
  std::unique_ptr<Scene> newScene(const std::string& name);
  /// Replaces the running scene now: old objects not kept are destroyed, new objects are created
  /// (creation hooks in file order, classes marked createFirst before the rest).
  void enter(std::unique_ptr<Scene> scene);
  /// Loads a scene by name now (not deferred); false and an error line when it cannot.
  bool loadNow(const std::string& name);
  Scene* scene() { return scene_.get(); }
  /// Objects kept across loads.
  const std::vector<std::shared_ptr<SceneObject>>& kept() const { return kept_; }
  /// Finds a live object by id in the running scene, then among kept objects.
  SceneObject* find(const std::string& id) const;

  /// One frame: input edges, due physics steps, start and frame hooks, routines, a requested load.
  /// Real dt is capped at kLongestFrame.
  void frame(float realDt);
  static constexpr float kLongestFrame = 0.1f;

  void queueUi(UiEvent e) { uiEvents_.push_back(std::move(e)); }
  /// Runs the start hooks that are due (otherwise at the next step or frame): a scene entered between
  /// frames is then set up as its first frame would find it.
  void runPendingStarts();
  /// Calls a hook on a behaviour, turning a missing reference into one logged error.
  template <class F>
  void call(Behaviour& b, F&& f);
  /// Delivers a trigger entry to the behaviours of `object` (the other side is `other`).
  void dispatchTrigger(SceneObject& object, SceneObject& other);
  void dispatchContact(SceneObject& object, SceneObject& other, bool begin);
  void dispatchContact3D(SceneObject& object, SceneObject& other);
  /// The live behaviour of the class marked gameState, or nullptr.
  Behaviour* gameState() const;

  /// How far the game is between the last physics step and the next, 0 to 1 (drawing interpolates).
  double physicsAlpha() const { return accumulator_ / time_.fixedStep(); }
  /// Physics steps run since the host started.
  long physicsSteps() const { return physicsSteps_; }
  /// Scenes entered since the host started (drawing prepares each new one).
  long scenesEntered() const { return scenesEntered_; }
  /// Seconds the last frame spent in physics steps.
  double physicsSeconds() const { return physicsSeconds_; }

  /// Number of live behaviours (benchmarks).
  size_t behaviourCount() const { return behaviours_.size(); }

 private:
  // Called by the objects, the scene manager and the physics world as things change.
  friend class SceneObject;
  friend class SceneManager;
  friend class Physics2D;
  void objectActivated(SceneObject& object);
  void objectDeactivated(SceneObject& object);
  void behaviourAdded(Behaviour& b);
  void objectDestroyed(SceneObject& object);
  void keep(SceneObject& object);
  bool unloading() const { return unloading_; }

  void physicsStep();
  void dispatchUi();
  void taken(const UiEvent& e, const SceneObject& target) {
    if (observer_ && e.record) observer_->uiTaken(e, target);
  }
  void purge();
  void watchAds();

  const Registry& registry_;
  Time time_;
  Input input_;
  Audio audio_;
  Log log_;
  Storage storage_;
  std::unique_ptr<Physics2D> physics_;
  Routines routines_;
  SceneManager scenes_;
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<VideoService> video_;
  Texts texts_;
  SoundCues cues_;
  FrameObserver* observer_ = nullptr;
  std::unique_ptr<Scene> scene_;
  std::vector<std::shared_ptr<SceneObject>> kept_;
  std::vector<Behaviour*> behaviours_;  ///< in creation order; destroyed ones are nulled, then compacted
  std::vector<Behaviour*> pendingStart_;
  std::vector<UiEvent> uiEvents_;
  // The lists above as a pass found them, while it runs; their memory is kept for the next pass.
  std::vector<Behaviour*> starting_;
  std::vector<UiEvent> dispatching_;
  double accumulator_ = 0;
  long physicsSteps_ = 0;
  long scenesEntered_ = 0;
  double physicsSeconds_ = 0;
  bool unloading_ = false;
  bool entering_ = false;
  bool needsPurge_ = false;
};

template <class F>
void Host::call(Behaviour& b, F&& f) {
  try {
    f();
  } catch (const MissingReference& e) {
    if (!b.failed) {
      b.failed = true;
      log_.error(b.className() + " on '" + b.object().name() + "': " + e.what());
    }
  }
}

}  // namespace host
