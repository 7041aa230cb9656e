#include "host/sdl/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "host/sdl/settings.h"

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
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
  }
  Mix_Quit();
}

Mix_Chunk* Mixer::chunk(const std::string& clip) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  std::error_code ec;
  for (const char* ext : {".wav", ".ogg"}) {
    fs::path p = fs::path(dir_) / (clip + ext);
    if (fs::is_regular_file(p, ec)) {
      c = Mix_LoadWAV(p.string().c_str());
      if (!c) log_.error("cannot read sound '" + p.filename().string() + "': " + Mix_GetError());
      break;
    }
  }
  if (!c && !chunks_.count(clip)) log_.error("no sound '" + clip + "' (sounds/" + clip + ".wav or .ogg)");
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

void Mixer::sync(Host& host) {
  if (!open_) return;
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
}

}  // namespace host::sdl
