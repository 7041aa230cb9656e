/*
 * Plays a sound when a watched value changes in the way its cue asks for. Both hooks run check(),
 * which picks the cues of its own kinds and asks due() to compare the present value with the one
 * remembered in Watched. Clicks and slides are latched instead, and afterFrame clears them once
 * checked, so they must be reported before it runs.
 */
#include "host/sound_cues.h"

#include <algorithm>

#include "host/host.h"
#include "host/scene_object.h"

namespace host {

namespace {

bool isFlag(SoundCue::Kind k) { return k == SoundCue::Kind::FlagOn || k == SoundCue::Kind::FlagOff; }

/// A game-state field as a number (false 0, true 1); false when there is no such number.
bool stateValue(Host& host, const std::string& name, float& out) {
  Behaviour* state = host.gameState();
  const FieldInfo* f = state && state->classInfo() ? state->classInfo()->field(name) : nullptr;
  if (!f) return false;
  void* a = f->address(*state);
  switch (f->type) {
    case FieldType::Bool: out = *static_cast<bool*>(a) ? 1.0f : 0.0f; return true;
    case FieldType::Int: out = static_cast<float>(*static_cast<int*>(a)); return true;
    case FieldType::Float: out = *static_cast<float*>(a); return true;
    default: return false;
  }
}

SceneObject* findCharacter(Host& host) {
  if (!host.scene()) return nullptr;
  for (auto& o : host.scene()->objects())
    if (o->tag == "Player" && o->animator() && o->shownInHierarchy() && !o->destroyed()) return o.get();
  return nullptr;
}

}  // namespace

void SoundCues::watch(SceneObject& object) {
  // An object shown again keeps its one entry; a second would play its clip twice.
  for (const Watched& w : watched_)
    if (w.object.get() == &object) return;
  watched_.push_back({ObjectRef(object)});
}

void SoundCues::afterStep(Host& host) { check(host, true); }

void SoundCues::afterFrame(Host& host) {
  check(host, false);
  clicked_ = slid_ = false;
}

void SoundCues::check(Host& host, bool flags) {
  // Dead entries go first, because the loop below dereferences each object unchecked.
  std::erase_if(watched_, [](const Watched& w) { return !w.object.alive() || w.object.get()->destroyed(); });
  for (Watched& w : watched_) {
    SceneObject& o = *w.object.get();
    const AudioSource* a = o.audio();
    if (!a || isFlag(a->cue.kind) != flags) continue;
    // A Hides cue passes, since going hidden is the very change it waits for.
    if (!o.shownInHierarchy() && a->cue.kind != SoundCue::Kind::Hides) {
      w.seen = false;  // shown again, it starts from what it finds then
      continue;
    }
    // due() runs first so that it stores the value even inside the gap. A change there is dropped,
    // not delayed: with a gap of 0.5, heard at 10.0, one at 10.3 stays silent for good.
    if (due(host, w) && host.time().gameTime() - w.heardAt >= a->cue.gap) {
      w.heardAt = host.time().gameTime();
      host.audio().playOnce(a->clip, a->volume);
    }
  }
}

bool SoundCues::due(Host& host, Watched& w) {
  const SoundCue& cue = w.object.get()->audio()->cue;
  float now = 0;
  switch (cue.kind) {
    case SoundCue::Kind::Click: return clicked_;
    case SoundCue::Kind::Slide: return slid_;
    case SoundCue::Kind::FlagOn:
    case SoundCue::Kind::FlagOff: {
      SceneObject* c = character_.get();
      // The found character is kept until it hides or is destroyed, which saves a scene search per
      // look.
      if (!c || !c->shownInHierarchy() || c->destroyed()) character_ = c = findCharacter(host);
      if (!c) return false;
      now = c->animator()->getBool(cue.name) ? 1.0f : 0.0f;
      break;
    }
    case SoundCue::Kind::FieldRises:
    case SoundCue::Kind::FieldReaches:
      if (!stateValue(host, cue.name, now)) return false;
      break;
    case SoundCue::Kind::Hides: now = w.object.get()->shownInHierarchy() ? 1.0f : 0.0f; break;
    case SoundCue::Kind::None: return false;
  }
  bool first = !w.seen;
  float before = std::exchange(w.last, now);
  w.seen = true;
  if (first || now == before) return false;
  switch (cue.kind) {
    case SoundCue::Kind::FlagOn:
    case SoundCue::Kind::FlagOff: {
      if ((now == 1.0f) != (cue.kind == SoundCue::Kind::FlagOn)) return false;
      const SceneObject* c = character_.get();
      return !cue.up || (c->body() && c->body()->velocity().y > 0);
    }
    case SoundCue::Kind::FieldRises: return now > before;
    case SoundCue::Kind::Hides: return now == 0;
    // FieldReaches wants the exact value, from either side: for 3, a step from 2 or 4 to 3 plays,
    // but 2 to 4 does not.
    default: return now == cue.value;
  }
}

}  // namespace host
