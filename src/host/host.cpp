/*
 * Runs a scene's objects frame by frame and moves the host from one scene to the next. frame()
 * delivers queued UI events, then due physics steps, start hooks, frame hooks and routines, and
 * only then a requested load and the purge. Behaviours are reached through raw pointers in
 * behaviours_ and pendingStart_ while the scene and kept_ own the objects, so purge() clears those
 * pointers before it frees the owners. Activation runs creation hooks at once, except while
 * enter() holds entering_ and orders them itself.
 */
#include "host/host.h"

#include <algorithm>
#include <chrono>

namespace host {

// --- SceneManager -------------------------------------------------------------------------------

void SceneManager::load(const std::string& name) { request_ = name; }

const std::string& SceneManager::current() const {
  // The return is a reference, so the no-scene case needs an empty name that outlives the call.
  static const std::string kNone;
  Scene* s = host_.scene();
  return s ? s->name() : kNone;
}

void SceneManager::keep(SceneObject& object) { host_.keep(object); }

// Only marks the object: it stays in memory until purge(), so hooks and loops now running can
// still touch it.
void SceneManager::destroy(SceneObject& object) { object.markDestroyed(); }

bool SceneManager::known(const std::string& name) const { return names_.count(name) > 0; }

// known() answers from these names, and loadNow() refuses a name missing from them before it asks
// the source.
void SceneManager::setSource(SceneSource source, std::set<std::string> names) {
  source_ = std::move(source);
  names_ = std::move(names);
}

// --- Host ---------------------------------------------------------------------------------------

Host::Host(const Registry& registry)
    : registry_(registry),
      storage_(log_),
      physics_(std::make_unique<Physics2D>(*this)),
      scenes_(*this),
      ads_(std::make_unique<NoAds>()),
      video_(std::make_unique<NoVideo>()) {}

Host::~Host() {
  storage_.flush();
  unloading_ = true;
  physics_->reset({});
  // Done in the body, while physics_ and video_, which objectDestroyed() uses, still exist.
  for (auto& o : kept_) o->markDestroyed();
  if (scene_)
    for (auto& o : scene_->objects()) o->markDestroyed();
  routines_.clear();
}

std::unique_ptr<Scene> Host::newScene(const std::string& name) { return std::make_unique<Scene>(*this, name); }

// The scene must not be null: its gravity is read right after the swap.
void Host::enter(std::unique_ptr<Scene> scene) {
  unloading_ = true;
  std::vector<SceneObject*> survivors;
  for (auto& o : kept_)
    if (!o->destroyed()) survivors.push_back(o.get());
  physics_->reset(survivors);
  if (scene_)
    for (auto& o : scene_->objects()) o->markDestroyed();
  // purge() asks each behaviour's object whether it is destroyed, so it has to run before the old
  // scene is freed below.
  purge();
  scene_.reset();
  unloading_ = false;

  scene_ = std::move(scene);
  ++scenesEntered_;
  physics_->setGravity(scene_->gravity);
  // Time left over from the old scene would otherwise count toward a step in the new one.
  accumulator_ = 0;

  // Activate the whole tree first, then run creation hooks: classes that ask to go first (the game
  // state) before the rest, each group in file order.
  entering_ = true;
  // A copy, so objects that creation hooks add or move to kept_ do not upset the loops below.
  std::vector<std::shared_ptr<SceneObject>> objects = scene_->objects();
  for (auto& o : objects) {
    o->inScene = true;
    for (auto& b : o->behaviours()) behaviours_.push_back(b.get());
  }
  for (auto& o : objects)
    if (!o->parent()) o->refreshActive();
  entering_ = false;
  for (int pass = 0; pass < 2; ++pass)
    for (auto& o : objects)
      for (size_t i = 0; i < o->behaviours().size(); ++i) {
        Behaviour& b = *o->behaviours()[i];
        // An earlier hook may have shown this object, and objectActivated() then created its
        // behaviours already. Hidden objects wait for their own activation.
        if (b.created || !o->shownInHierarchy()) continue;
        bool first = b.classInfo() && b.classInfo()->createFirst;
        // A createFirst class passes when pass is 0 (true against true) and is skipped when it is
        // 1 (true against false); the others go the opposite way.
        if (first != (pass == 0)) continue;
        // Set before the call, so a hook that hides and shows its own object is not run twice.
        b.created = true;
        call(b, [&] { b.onCreate(); });
      }
}

// The running scene is untouched until the new one is fully built, so a failed load leaves the
// game where it was.
bool Host::loadNow(const std::string& name) {
  if (!scenes_.known(name) || !scenes_.source()) {
    log_.error("cannot load scene '" + name + "': no scene of that name; `llavero scenes` lists them");
    return false;
  }
  std::string error;
  auto scene = scenes_.source()(*this, name, error);
  if (!scene) {
    log_.error("cannot load scene '" + name + "': " + error);
    return false;
  }
  enter(std::move(scene));
  return true;
}

SceneObject* Host::find(const std::string& id) const {
  if (scene_)
    if (SceneObject* o = scene_->find(id)) return o;
  for (auto& o : kept_)
    if (o->name() == id && !o->destroyed()) return o.get();
  return nullptr;
}

Behaviour* Host::gameState() const {
  auto search = [](const std::vector<std::shared_ptr<SceneObject>>& list) -> Behaviour* {
    for (auto& o : list) {
      if (o->destroyed()) continue;
      for (auto& b : o->behaviours())
        if (b->classInfo() && b->classInfo()->gameState) return b.get();
    }
    return nullptr;
  };
  // Kept objects come first, so a game state carried across loads wins over one the new scene
  // brings.
  if (Behaviour* b = search(kept_)) return b;
  return scene_ ? search(scene_->objects()) : nullptr;
}

void Host::keep(SceneObject& object) {
  if (object.parent()) object.detach();
  if (!scene_) return;
  // The list grows while it is walked: a root with children A and B, where A has a child C, gives
  // root, A, B, C. It is indexed because push_back may move the storage.
  std::vector<SceneObject*> subtree{&object};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (SceneObject* c : subtree[i]->children()) subtree.push_back(c);
  for (SceneObject* o : subtree)
    if (auto owned = scene_->take(*o)) kept_.push_back(std::move(owned));
}

void Host::objectActivated(SceneObject& object) {
  physics_->setEnabled(object, true);
  if (AudioSource* a = object.audio()) {
    if (a->playWhileShown) a->play();
    if (a->cue.kind != SoundCue::Kind::None) cues_.watch(object);
  }
  for (size_t i = 0; i < object.behaviours().size(); ++i) {
    Behaviour& b = *object.behaviours()[i];
    // During enter() only the start is queued here; the creation hooks follow in its two passes.
    if (!b.created && !entering_) {
      b.created = true;
      call(b, [&] { b.onCreate(); });
      // The hook may have hidden its own object; this behaviour's start and the remaining
      // behaviours then wait for the next activation.
      if (!object.shownInHierarchy()) return;
    }
    // Hiding and showing an object can queue a behaviour twice; runPendingStarts() skips it once
    // started.
    if (!b.started) pendingStart_.push_back(&b);
  }
}

void Host::objectDeactivated(SceneObject& object) {
  physics_->setEnabled(object, false);
  if (AudioSource* a = object.audio()) a->playing = false;
}

void Host::behaviourAdded(Behaviour& b) {
  SceneObject& o = b.object();
  // A scene still being built (or refused by the loader) owns its behaviours until it is entered.
  if (!o.inScene) return;
  behaviours_.push_back(&b);
  if (!o.shownInHierarchy()) return;
  if (!entering_) {
    b.created = true;
    call(b, [&] { b.onCreate(); });
  }
  pendingStart_.push_back(&b);
}

void Host::objectDestroyed(SceneObject& object) {
  physics_->detach(object);
  if (object.video()) video_->forget(*object.video());
  needsPurge_ = true;
}

void Host::purge() {
  if (!needsPurge_) return;
  needsPurge_ = false;
  std::erase_if(behaviours_, [](Behaviour* b) { return b->object().destroyed(); });
  std::erase_if(pendingStart_, [](Behaviour* b) { return b->object().destroyed(); });
  // Unlinks only the top of a destroyed subtree, where a live parent would still list it.
  auto unlink = [](std::vector<std::shared_ptr<SceneObject>>& list) {
    for (auto& o : list)
      if (o->destroyed() && o->parent() && !o->parent()->destroyed()) o->unlinkFromParent();
  };
  if (scene_) {
    unlink(const_cast<std::vector<std::shared_ptr<SceneObject>>&>(scene_->objects()));
    scene_->purgeDestroyed();
  }
  unlink(kept_);
  std::erase_if(kept_, [](const std::shared_ptr<SceneObject>& o) { return o->destroyed(); });
}

void Host::runPendingStarts() {
  if (pendingStart_.empty()) return;
  // The swap leaves pendingStart_ free for what the start hooks add, which runs at the next call
  // and not in this loop.
  starting_.swap(pendingStart_);
  for (Behaviour* b : starting_) {
    if (b->started || b->object().destroyed()) continue;
    if (!b->object().shownInHierarchy()) {
      pendingStart_.push_back(b);  // starts when shown
      continue;
    }
    b->started = true;
    call(*b, [&] { b->onStart(); });
  }
  starting_.clear();
}

// The watcher sits in the ad service and holds the observer it was made with, so a change of
// either has to come through here.
void Host::watchAds() {
  if (!ads_) return;
  if (observer_)
    ads_->setResultWatcher([o = observer_](ShowResult result) { o->adResult(result); });
  else
    ads_->setResultWatcher(nullptr);
}

void Host::dispatchUi() {
  // Events queued by handlers wait in uiEvents_ for the next frame, so they cannot keep this loop
  // going.
  dispatching_.swap(uiEvents_);
  for (auto& e : dispatching_) {
    SceneObject* o = e.target.get();
    if (!o || !o->ui()) continue;
    UiControl& ui = *o->ui();
    // A press that began while shown gets its release after a hide; nothing else reaches a hidden control.
    bool releaseOfHeld = e.kind == UiEvent::Kind::Release && ui.hasButton && ui.button.held;
    if (!o->shownInHierarchy() && !releaseOfHeld) continue;
    if (e.kind == UiEvent::Kind::SetSlider) {
      if (!ui.hasSlider) continue;
      taken(e, *o);
      ui.slider.setValue(e.value);
      cues_.slid();
      continue;
    }
    if (!ui.hasButton) continue;
    UiButton& b = ui.button;
    switch (e.kind) {
      case UiEvent::Kind::Press:
        if (!b.interactable) break;
        // Reported before the handlers run, so a recording lists the event ahead of what it
        // causes.
        taken(e, *o);
        b.held = true;
        b.onPressed.invoke();
        break;
      case UiEvent::Kind::Release:
        // A press that began while clicks were accepted always gets its release.
        if (!b.held) break;
        taken(e, *o);
        b.held = false;
        b.onReleased.invoke();
        break;
      case UiEvent::Kind::Click:
        if (!b.interactable) break;
        taken(e, *o);
        if (!b.onClick.empty()) cues_.clicked();  // a touch control that acts on press says nothing
        b.onClick.invoke();
        break;
      case UiEvent::Kind::SetSlider: break;
    }
  }
  dispatching_.clear();
}

void Host::physicsStep() {
  // Physics hooks see the fixed step as their frame time; frame() sets the scaled one after the
  // last step.
  time_.setFrameTime(time_.fixedStep());
  runPendingStarts();
  // Behaviours added by a hook wait for the next step. The walk is by index because an addition
  // may move the vector's storage.
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b->started && b->active) call(*b, [&] { b->onPhysicsStep(); });
  }
  physics_->step(time_.fixedStep());
  physics_->step3D();
  ++physicsSteps_;
  cues_.afterStep(*this);
}

void Host::frame(float realDt) {
  // A stall is cut, not caught up: with a step of 0.02 s and time scale 1, a frame of 0.5 s counts
  // as 0.1 s and runs about five steps.
  if (realDt > kLongestFrame) realDt = kLongestFrame;
  if (realDt < 0) realDt = 0;
  storage_.report();
  // Has to come before input_.beginFrame(), so the observer reads the key edges as they arrived.
  if (observer_) observer_->frameBegins(time_.realTime(), input_, scenes_.current());
  input_.beginFrame();
  audio_.beginFrame();
  ads_->update(realDt);
  video_->update(realDt);
  dispatchUi();

  float scaled = realDt * time_.timeScale();
  accumulator_ += scaled;
  const double step = time_.fixedStep();
  auto physicsStart = std::chrono::steady_clock::now();
  // The margin keeps rounding from delaying a step: with a step of 0.02, an accumulator of
  // 0.01999999 still runs one and is left at -0.00000001, which is set to 0 after the loop. The
  // step must be above 0 or the loop would not end.
  while (accumulator_ + 1e-7 >= step) {
    accumulator_ -= step;
    physicsStep();
  }
  physicsSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - physicsStart).count();
  if (accumulator_ < 0) accumulator_ = 0;

  time_.setFrameTime(scaled);
  runPendingStarts();
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    // Behaviours live apart on the heap; fetching a few ahead hides most of the walk.
    if (i + 8 < n) __builtin_prefetch(behaviours_[i + 8]);
    Behaviour* b = behaviours_[i];
    if (b->started && b->active) call(*b, [&] { b->onFrame(); });
  }
  routines_.advance(scaled);
  cues_.afterFrame(*this);
  // The request is emptied before the load, so a failed one is not retried, and one made by the
  // new scene's creation hooks stays for the next frame.
  if (scenes_.hasRequest()) loadNow(scenes_.takeRequest());
  purge();
  time_.advance(realDt, scaled);
}

// Delivery stops once a hook hides the object. A behaviour need only be created, so an entry can
// arrive before its onStart().
void Host::dispatchTrigger(SceneObject& object, SceneObject& other) {
  for (size_t i = 0; i < object.behaviours().size(); ++i) {
    if (!object.shownInHierarchy()) return;
    Behaviour& b = *object.behaviours()[i];
    if (b.created) call(b, [&] { b.onTriggerEnter(other); });
  }
}

// A hidden object is not told of a contact's end either, so a behaviour cannot count on one for
// each begin.
void Host::dispatchContact(SceneObject& object, SceneObject& other, bool begin) {
  for (size_t i = 0; i < object.behaviours().size(); ++i) {
    if (!object.shownInHierarchy()) return;
    Behaviour& b = *object.behaviours()[i];
    if (!b.created) continue;
    if (begin)
      call(b, [&] { b.onContact(other); });
    else
      call(b, [&] { b.onContactEnd(other); });
  }
}

void Host::dispatchContact3D(SceneObject& object, SceneObject& other) {
  for (size_t i = 0; i < object.behaviours().size(); ++i) {
    if (!object.shownInHierarchy()) return;
    Behaviour& b = *object.behaviours()[i];
    if (b.created) call(b, [&] { b.onContact3D(other); });
  }
}

}  // namespace host
