#pragma once
// Sound through SDL2_mixer: each frame the audio sources of the scene are matched to mixer channels.
// A play request starts (or restarts) a source, a source whose object is hidden or gone stops, a
// finished one-shot reports that it no longer plays, and the global audio pause pauses every channel.
#include <map>
#include <string>
#include <vector>

#include "host/host.h"

typedef struct Mix_Chunk Mix_Chunk;

namespace host::sdl {

class Mixer {
 public:
  static constexpr int kChannels = 32;

  Mixer(std::string soundsDir, Log& log);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  /// False (logged) when no audio device can be opened; the game then runs silent.
  bool open() const { return open_; }
  void sync(Host& host);
  /// Music and effects volumes in percent; playing sounds follow at once.
  void setVolumes(int music, int effects);

 private:
  Mix_Chunk* chunk(const std::string& clip);
  void start(const AudioSource& source);
  int channelOf(const AudioSource& source) const;
  void applyVolume(int channel, const AudioSource& source);

  std::string dir_;
  Log& log_;
  bool open_ = false;
  bool paused_ = false;
  float music_ = 1, effects_ = 1;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<const AudioSource*> owners_;  ///< per channel, the source playing on it
};

}  // namespace host::sdl
