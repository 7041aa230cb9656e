#pragma once
// Sound through SDL2_mixer: each frame the audio sources of the scene are matched to mixer channels.
// A play request starts (or restarts) a source, a source whose object is hidden or gone stops, a
// finished one-shot reports that it no longer plays, and the global audio pause pauses every channel.
// Effects are decoded whole, on a worker when a scene is entered; a source asked to play before its
// sound is ready starts when it is. Music (a clip named "musica...") is streamed from its file as it
// plays, since a minute of it decoded is 10 MB: one theme plays at a time, the one started last. A
// scene's entry lets go of the sounds no object of it uses.
#include <functional>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/host.h"

typedef struct Mix_Chunk Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace host::sdl {

class Mixer {
 public:
  static constexpr int kChannels = 32;

  Mixer(std::string soundsDir, Log& log);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  /// Opens the audio device, once. Until then nothing sounds: what sources were asked to play waits
  /// and the shots are dropped (a page may start sound only after the player's first touch).
  void start();
  /// False (logged) when no audio device could be opened, or none yet; the game then runs silent.
  bool open() const { return open_; }
  void sync(Host& host);
  /// Drops the opened sound of `clip` at the next sync (its file changed); what was playing it starts
  /// again with the new one.
  void forget(const std::string& clip);
  /// Music and effects volumes in percent; playing sounds follow at once.
  void setVolumes(int music, int effects);
  /// Whether a clip's file is still on its way (the browser fetches music after the first frame):
  /// such a clip is neither read nor missed, and a source asked to play it starts once it is here.
  void setArriving(std::function<bool(const std::string& clip)> arriving) { arriving_ = std::move(arriving); }

 private:
  /// Sounds by clip; a clip that cannot be read has a null entry, so it is reported once.
  struct Sounds {
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<std::string, Mix_Music*> streams;
    std::map<std::string, std::string> errors;  ///< why a clip that failed did, after its file's name
  };
  /// The slot past the channels: the music stream.
  static constexpr int kMusic = kChannels;

  /// On a newly entered scene: lets go of sounds it does not use and starts opening those it does
  /// that are not open yet.
  void preload(Host& host);
  /// Takes in the sounds the worker has finished, if it has.
  void takeLoaded();
  /// The open sound, opening it now unless the worker has it in hand.
  Mix_Chunk* chunk(const std::string& clip);
  Mix_Music* stream(const std::string& clip);
  bool loading(const std::string& clip) const { return loading_.count(clip) > 0 || arriving(clip); }
  bool arriving(const std::string& clip) const { return arriving_ && arriving_(clip); }
  void start(const AudioSource& source);
  /// Starts the clips the game played once in the last frame, ducked by what already sounds.
  void playShots(const std::vector<Audio::Shot>& shots);
  int slotOf(const AudioSource& source) const;
  void halt(int slot);
  /// The slot's volume from its source's level and its group's setting.
  void applyVolume(int slot);
  /// forget() done once every slot's source is known to be live.
  void drop(const std::string& clip);

  std::string dir_;
  Log& log_;
  bool started_ = false;
  bool open_ = false;
  bool paused_ = false;
  float music_ = 1, effects_ = 1;
  Sounds sounds_;
  std::set<std::string> loading_;
  std::set<std::string> forgotten_;
  std::future<Sounds> loaded_;
  std::function<bool(const std::string&)> arriving_;
  long scenesEntered_ = -1;
  std::vector<const AudioSource*> owners_;  ///< per channel and the music slot, the source playing on it
  std::vector<const AudioSource*> live_;    ///< a sync's sources, sorted; kept for its memory
  /// Per slot, its source's volume as it started: the settings can change in the frame that has
  /// just destroyed the source, before a sync has seen it go.
  std::vector<float> levels_;
};

}  // namespace host::sdl
