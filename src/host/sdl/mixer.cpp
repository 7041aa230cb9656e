#include "host/sdl/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <utility>

#include "host/compat.h"
#include "host/sdl/background_priority.h"
#include "host/settings.h"
#include "host/sdl/view.h"

namespace fs = std::filesystem;

namespace host::sdl {

Mixer::Mixer(std::string soundsDir, Log& log) : dir_(std::move(soundsDir)), log_(log), owners_(kChannels, nullptr) {
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log_.warning(std::string("no sound: ") + Mix_GetError());
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

Mixer::~Mixer() {
  if (loaded_.valid()) loaded_.wait();
  takeLoaded();
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
  }
  Mix_Quit();
}

namespace {

/// The sound file of a clip, or "" when there is none.
std::string soundFile(const std::string& dir, const std::string& clip) {
  std::error_code ec;
  for (const char* ext : {".wav", ".ogg"}) {
    fs::path p = fs::path(dir) / (clip + ext);
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return "";
}

}  // namespace

void Mixer::preload(Host& host) {
  if (host.scenesEntered() == scenesEntered_ || loaded_.valid()) return;
  scenesEntered_ = host.scenesEntered();
  std::map<std::string, std::string> files;  // clip to file
  for (SceneObject* o : everyObject(host))
    if (const AudioSource* a = o->audio(); a && !a->clip.empty() && !chunks_.count(a->clip) && !arriving(a->clip))
      if (std::string f = soundFile(dir_, a->clip); !f.empty()) files[a->clip] = f;
  if (files.empty()) return;
  for (auto& [clip, file] : files) loading_.insert(clip);
  // Without threads the sounds are read when they are first taken.
  loaded_ = std::async(kThreads ? std::launch::async : std::launch::deferred, [files] {
    if (kThreads) runBehindTheGame();
    std::map<std::string, Mix_Chunk*> out;
    for (auto& [clip, file] : files) out[clip] = Mix_LoadWAV(file.c_str());
    return out;
  });
}

void Mixer::takeLoaded() {
  if (!loaded_.valid() || loaded_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
  for (auto& [clip, c] : loaded_.get()) {
    if (!c) log_.error("cannot read sound '" + clip + "'");
    chunks_[clip] = c;
  }
  loading_.clear();
}

Mix_Chunk* Mixer::chunk(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  if (std::string file = soundFile(dir_, clip); file.empty()) {
    log_.error("no sound '" + clip + "' (sounds/" + clip + ".wav or .ogg)");
  } else if (!(c = Mix_LoadWAV(file.c_str()))) {
    log_.error("cannot read sound '" + fs::path(file).filename().string() + "': " + Mix_GetError());
  }
  chunks_[clip] = c;
  return c;
}

int Mixer::channelOf(const AudioSource& source) const {
  auto it = std::find(owners_.begin(), owners_.end(), &source);
  return it == owners_.end() ? -1 : static_cast<int>(it - owners_.begin());
}

void Mixer::start(const AudioSource& source) {
  if (int old = channelOf(source); old >= 0) {
    owners_[old] = nullptr;
    Mix_HaltChannel(old);
  }
  Mix_Chunk* c = source.clip.empty() ? nullptr : chunk(source.clip);
  if (!c) return;
  int ch = Mix_PlayChannel(-1, c, source.loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return;
  owners_[ch] = &source;
  applyVolume(ch, source);
  if (paused_) Mix_Pause(ch);
}

void Mixer::applyVolume(int channel, const AudioSource& source) {
  float group = isMusic(source.clip) ? music_ : effects_;
  Mix_Volume(channel, static_cast<int>(std::clamp(source.volume, 0.0f, 1.0f) * group * MIX_MAX_VOLUME));
}

void Mixer::setVolumes(int music, int effects) {
  music_ = std::clamp(music, 0, 100) / 100.0f;
  effects_ = std::clamp(effects, 0, 100) / 100.0f;
  if (!open_) return;
  for (int ch = 0; ch < kChannels; ++ch)
    if (owners_[ch]) applyVolume(ch, *owners_[ch]);
}

void Mixer::forget(const std::string& clip) {
  if (open_) forgotten_.insert(clip);
}

void Mixer::drop(const std::string& clip) {
  auto it = chunks_.find(clip);
  if (it == chunks_.end()) return;  // never decoded, or the worker still has it in hand
  std::vector<const AudioSource*> playing;
  for (int ch = 0; ch < kChannels; ++ch)
    if (owners_[ch] && owners_[ch]->clip == clip) {
      playing.push_back(owners_[ch]);
      owners_[ch] = nullptr;
      Mix_HaltChannel(ch);
    }
  if (it->second) Mix_FreeChunk(it->second);
  chunks_.erase(it);
  for (const AudioSource* s : playing) start(*s);
}

void Mixer::sync(Host& host) {
  if (!open_) return;
  takeLoaded();
  preload(host);
  if (host.audio().paused() != paused_) {
    paused_ = host.audio().paused();
    if (paused_)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }
  std::set<const AudioSource*> live;
  auto visit = [&](SceneObject& o) {
    AudioSource* a = o.audio();
    if (!a || o.destroyed()) return;
    live.insert(a);
    if (loading(a->clip)) return;  // its request waits for its sound
    if (a->playRequests > 0) {
      a->playRequests = 0;
      if (a->playing) start(*a);
    }
    int ch = channelOf(*a);
    if (ch < 0) {
      a->playing = false;  // no art for it, or every channel busy
      return;
    }
    if (!a->playing || !o.shownInHierarchy()) {
      owners_[ch] = nullptr;
      Mix_HaltChannel(ch);
      a->playing = false;
    } else if (!Mix_Playing(ch)) {
      owners_[ch] = nullptr;
      a->playing = false;
    }
  };
  if (Scene* s = host.scene())
    for (auto& o : s->objects()) visit(*o);
  for (auto& o : host.kept()) visit(*o);
  for (int ch = 0; ch < kChannels; ++ch)
    if (owners_[ch] && !live.count(owners_[ch])) {
      owners_[ch] = nullptr;
      Mix_HaltChannel(ch);
    }
  for (const std::string& clip : std::exchange(forgotten_, {})) drop(clip);
}

}  // namespace host::sdl
