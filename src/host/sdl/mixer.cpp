#include "host/sdl/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>

#include "host/compat.h"
#include "host/loader/content_files.h"
#include "host/screen/view.h"
#include "host/sdl/background_priority.h"
#include "host/system/settings.h"

namespace fs = std::filesystem;

namespace host::sdl {

Mixer::Mixer(std::string soundsDir, Log& log)
    : dir_(std::move(soundsDir)), log_(log), owners_(kChannels + 1, nullptr), levels_(kChannels + 1, 1.0f) {
  Mix_Init(MIX_INIT_OGG);
}

void Mixer::start() {
  if (started_) return;
  started_ = true;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log_.warning(std::string("no sound: ") + Mix_GetError());
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

namespace {

void release(Mix_Chunk* c) {
  if (c) Mix_FreeChunk(c);
}
void release(Mix_Music* m) {
  if (m) Mix_FreeMusic(m);
}

/// Lets go of the sound of `clip` in `from`, if it holds one.
template <class T>
void releaseOne(std::map<std::string, T*>& from, const std::string& clip) {
  if (auto it = from.find(clip); it != from.end()) {
    release(it->second);
    from.erase(it);
  }
}

/// Lets go of the sounds of `from` whose clip `keep` does not hold (all of them for nullptr).
template <class T>
void releaseUnless(std::map<std::string, T*>& from, const std::set<std::string>* keep) {
  for (auto it = from.begin(); it != from.end();)
    if (keep && keep->count(it->first)) {
      ++it;
    } else {
      release(it->second);
      it = from.erase(it);
    }
}

}  // namespace

Mixer::~Mixer() {
  if (loaded_.valid()) loaded_.wait();
  takeLoaded();
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    releaseUnless(sounds_.chunks, nullptr);
    releaseUnless(sounds_.streams, nullptr);
    Mix_CloseAudio();
  }
  Mix_Quit();
}

namespace {

/// The sound file of a clip, or "" when there is none. Whatever sits at the name counts: what is no
/// regular file is named when it is opened.
std::string soundFile(const std::string& dir, const std::string& clip) {
  std::error_code ec;
  for (const char* ext : {".wav", ".ogg"}) {
    fs::path p = fs::path(dir) / (clip + ext);
    if (fs::symlink_status(p, ec).type() != fs::file_type::not_found) return p.string();
  }
  return "";
}

/// The sound `file` of `clip` read by `load` (Mix_LoadWAV_RW or Mix_LoadMUS_RW, which take the file
/// over) once it is opened as content: a regular file within its kind's size. Null with `error`.
template <class Load>
auto loadSound(const std::string& file, const std::string& clip, Load load, std::string& error) {
  using Sound = decltype(load(nullptr, 1));
  int fd = openContentFile(AT_FDCWD, file, isMusic(clip) ? ContentKind::Music : ContentKind::Sound, error);
  if (fd < 0) return Sound{};
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    error = "cannot be read";
    return Sound{};
  }
  Sound sound = load(SDL_RWFromFP(f, SDL_TRUE), 1);
  if (!sound) error = std::string("cannot be read: ") + Mix_GetError();
  return sound;
}

}  // namespace

void Mixer::preload(Host& host) {
  if (host.scenesEntered() == scenesEntered_ || loaded_.valid()) return;
  scenesEntered_ = host.scenesEntered();
  std::set<std::string> used;
  for (SceneObject* o : everyObject(host))
    if (const AudioSource* a = o->audio(); a && !a->clip.empty()) used.insert(a->clip);
  releaseUnless(sounds_.chunks, &used);
  releaseUnless(sounds_.streams, &used);
  std::map<std::string, std::string> files;  // clip to file
  for (const std::string& clip : used)
    if (!sounds_.chunks.count(clip) && !sounds_.streams.count(clip) && !arriving(clip))
      if (std::string f = soundFile(dir_, clip); !f.empty()) files[clip] = f;
  if (files.empty()) return;
  for (auto& [clip, file] : files) loading_.insert(clip);
  // Without threads the sounds are read when they are first taken.
  loaded_ = std::async(kThreads ? std::launch::async : std::launch::deferred, [files] {
    if (kThreads) runBehindTheGame();
    Sounds out;
    for (auto& [clip, file] : files) {
      std::string error;
      if (isMusic(clip))
        out.streams[clip] = loadSound(file, clip, Mix_LoadMUS_RW, error);
      else
        out.chunks[clip] = loadSound(file, clip, Mix_LoadWAV_RW, error);
      if (!error.empty()) out.errors[clip] = "sounds/" + fs::path(file).filename().string() + " " + error;
    }
    // Opening music sets SDL errors on the way (formats tried first); this thread's error text goes with it.
    if (kThreads) SDL_TLSCleanup();
    return out;
  });
}

void Mixer::takeLoaded() {
  if (!loaded_.valid() || loaded_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
  Sounds loaded = loaded_.get();
  auto take = [&](auto& from, auto& into) {
    for (auto& [clip, sound] : from) {
      if (!sound) log_.error(loaded.errors[clip]);
      into[clip] = sound;
    }
  };
  take(loaded.chunks, sounds_.chunks);
  take(loaded.streams, sounds_.streams);
  loading_.clear();
}

namespace {

/// The open sound of `clip` in `sounds`, opening it by `load` (logged when that fails) if it is not.
template <class T, class Load>
T* opened(std::map<std::string, T*>& sounds, const std::string& dir, const std::string& clip, Log& log, Load load) {
  if (auto it = sounds.find(clip); it != sounds.end()) return it->second;
  T* sound = nullptr;
  std::string error;
  if (std::string file = soundFile(dir, clip); file.empty()) {
    log.error("no sound '" + clip + "' (sounds/" + clip + ".wav or .ogg)");
  } else if (!(sound = loadSound(file, clip, load, error))) {
    log.error("sounds/" + fs::path(file).filename().string() + " " + error);
  }
  sounds[clip] = sound;
  return sound;
}

}  // namespace

Mix_Chunk* Mixer::chunk(const std::string& clip) {
  return opened(sounds_.chunks, dir_, clip, log_, Mix_LoadWAV_RW);
}

Mix_Music* Mixer::stream(const std::string& clip) { return opened(sounds_.streams, dir_, clip, log_, Mix_LoadMUS_RW); }

int Mixer::slotOf(const AudioSource& source) const {
  auto it = std::find(owners_.begin(), owners_.end(), &source);
  return it == owners_.end() ? -1 : static_cast<int>(it - owners_.begin());
}

void Mixer::halt(int slot) {
  owners_[slot] = nullptr;
  if (slot == kMusic)
    Mix_HaltMusic();
  else
    Mix_HaltChannel(slot);
}

void Mixer::start(const AudioSource& source) {
  if (int old = slotOf(source); old >= 0) halt(old);
  if (source.clip.empty()) return;
  int slot = -1;
  if (!isMusic(source.clip)) {
    Mix_Chunk* c = chunk(source.clip);
    slot = c ? Mix_PlayChannel(-1, c, source.loop ? -1 : 0) : -1;
    if (slot < 0 || slot >= kChannels) return;
  } else {
    // Another theme playing stops here; its source hears it as having ended.
    Mix_Music* m = stream(source.clip);
    if (!m || Mix_PlayMusic(m, source.loop ? -1 : 0) != 0) return;
    slot = kMusic;
  }
  owners_[slot] = &source;
  levels_[slot] = std::clamp(source.volume, 0.0f, 1.0f);
  applyVolume(slot);
  if (!paused_) return;
  if (slot == kMusic)
    Mix_PauseMusic();
  else
    Mix_Pause(slot);
}

void Mixer::applyVolume(int slot) {
  float group = slot == kMusic ? music_ : effects_;
  int volume = static_cast<int>(levels_[slot] * group * MIX_MAX_VOLUME);
  if (slot == kMusic)
    Mix_VolumeMusic(volume);
  else
    Mix_Volume(slot, volume);
}

void Mixer::setVolumes(int music, int effects) {
  music_ = std::clamp(music, 0, 100) / 100.0f;
  effects_ = std::clamp(effects, 0, 100) / 100.0f;
  if (!open_) return;
  for (int slot = 0; slot <= kMusic; ++slot)
    if (owners_[slot]) applyVolume(slot);
}

void Mixer::forget(const std::string& clip) {
  if (open_) forgotten_.insert(clip);
}

void Mixer::drop(const std::string& clip) {
  // Never opened, or the worker still has it in hand: nothing to read again.
  if (!sounds_.chunks.count(clip) && !sounds_.streams.count(clip)) return;
  std::vector<const AudioSource*> playing;
  for (int slot = 0; slot <= kMusic; ++slot)
    if (owners_[slot] && owners_[slot]->clip == clip) {
      playing.push_back(owners_[slot]);
      halt(slot);
    }
  releaseOne(sounds_.chunks, clip);
  releaseOne(sounds_.streams, clip);
  for (const AudioSource* s : playing) start(*s);
}

void Mixer::sync(Host& host) {
  if (!open_) return;
  takeLoaded();
  live_.clear();
  auto sources = [&](auto visit) {
    auto each = [&](SceneObject& o) {
      if (AudioSource* a = o.audio(); a && !o.destroyed()) visit(o, *a);
    };
    if (Scene* s = host.scene())
      for (auto& o : s->objects()) each(*o);
    for (auto& o : host.kept()) each(*o);
  };
  sources([&](SceneObject&, AudioSource& a) { live_.push_back(&a); });
  std::sort(live_.begin(), live_.end(), std::less<>());
  // First the sounds of sources that are gone (the scene just left), so that no slot names one.
  for (int slot = 0; slot <= kMusic; ++slot)
    if (owners_[slot] && !std::binary_search(live_.begin(), live_.end(), owners_[slot], std::less<>())) halt(slot);
  preload(host);
  if (host.audio().paused() != paused_) {
    paused_ = host.audio().paused();
    if (paused_) {
      Mix_Pause(-1);
      Mix_PauseMusic();
    } else {
      Mix_Resume(-1);
      Mix_ResumeMusic();
    }
  }
  sources([&](SceneObject& o, AudioSource& a) {
    if (loading(a.clip)) return;  // its request waits for its sound
    if (a.playRequests > 0) {
      a.playRequests = 0;
      if (a.playing) start(a);
    }
    int slot = slotOf(a);
    if (slot < 0) {
      a.playing = false;  // no sound for it, every channel busy, or another theme started
      return;
    }
    if (!a.playing || !o.shownInHierarchy()) {
      halt(slot);
      a.playing = false;
    } else if (!(slot == kMusic ? Mix_PlayingMusic() : Mix_Playing(slot))) {
      owners_[slot] = nullptr;
      a.playing = false;
    }
  });
  playShots(host.audio().shots());
  for (const std::string& clip : std::exchange(forgotten_, {})) drop(clip);
}

void Mixer::playShots(const std::vector<Audio::Shot>& shots) {
  if (paused_) return;
  for (const Audio::Shot& shot : shots) {
    if (isMusic(shot.clip) || loading(shot.clip)) continue;
    Mix_Chunk* c = chunk(shot.clip);
    int playing = Mix_Playing(-1);
    int slot = c ? Mix_PlayChannel(-1, c, 0) : -1;
    // A shot has no source: its channel is nobody's, so the next sync leaves it to ring out.
    if (slot < 0 || slot >= kChannels) continue;
    Mix_Volume(slot, static_cast<int>(std::clamp(shot.volume, 0.0f, 1.0f) * effects_ * Audio::duck(playing) * MIX_MAX_VOLUME));
  }
}

}  // namespace host::sdl
