#pragma once
// The platform services a behaviour reaches through its host: time, input, audio, log, storage, ads,
// video. Backends supply the parts that differ (a script or a keyboard, a recorder or a mixer).
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/math.h"
#include "host/storage.h"

namespace host {

class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  /// Seconds of game time of this frame; inside a physics step, the step length.
  float frameTime() const { return frameTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  float fixedStep() const { return kFixedStep; }
  /// Unscaled seconds since the host started.
  double realTime() const { return realTime_; }
  /// Scaled seconds since the host started.
  double gameTime() const { return gameTime_; }
  long frameCount() const { return frameCount_; }

  // Host side.
  void setFrameTime(float t) { frameTime_ = t; }
  void advance(float realDt, float scaledDt) {
    realTime_ += realDt;
    gameTime_ += scaledDt;
    ++frameCount_;
  }

 private:
  float frameTime_ = 0;
  float timeScale_ = 1;
  double realTime_ = 0, gameTime_ = 0;
  long frameCount_ = 0;
};

enum class Key { A, D, Space, Q, Escape, Left, Right, Up, Down, Count };
const char* keyName(Key k);
bool keyFromName(const std::string& name, Key& out);

class Input {
 public:
  bool held(Key k) const { return held_[idx(k)]; }
  bool pressed(Key k) const { return pressed_[idx(k)]; }
  bool released(Key k) const { return released_[idx(k)]; }
  Vec3 accelerometer() const { return accel_; }
  void vibrate() { ++vibrations_; }
  long vibrations() const { return vibrations_; }

  // Backend side: events arrive between frames; beginFrame() turns them into this frame's edges.
  void keyDown(Key k);
  void keyUp(Key k);
  void setAccelerometer(Vec3 a) { accel_ = a; }
  void beginFrame();
  /// What arrived for a key since the last frame: a press, a release, and whether it is held after them.
  struct Arrived {
    bool down, up, held;
  };
  Arrived arrived(Key k) const { return {downEvents_[idx(k)], upEvents_[idx(k)], heldNext_[idx(k)]}; }
  long takeVibrations() {
    long v = vibrations_ - vibrationsTaken_;
    vibrationsTaken_ = vibrations_;
    return v;
  }

 private:
  static int idx(Key k) { return static_cast<int>(k); }
  static constexpr int N = static_cast<int>(Key::Count);
  bool held_[N] = {}, pressed_[N] = {}, released_[N] = {};
  bool downEvents_[N] = {}, upEvents_[N] = {}, heldNext_[N] = {};
  Vec3 accel_;
  long vibrations_ = 0, vibrationsTaken_ = 0;
};

class Audio {
 public:
  /// The global audio pause (the mute button).
  bool paused() const { return paused_; }
  void setPaused(bool p) { paused_ = p; }

  struct Shot {
    std::string clip;
    float volume = 1;
  };
  /// A clip played once, whatever becomes of the object that asked (a button that loads a scene).
  void playOnce(const std::string& clip, float volume) {
    shots_.push_back({clip, volume});
    ++played_[clip];
  }
  /// The shots asked for in the last frame, for the mixer to start.
  const std::vector<Shot>& shots() const { return shots_; }
  /// How many shots of `clip` were asked for since the host started.
  int played(const std::string& clip) const {
    auto it = played_.find(clip);
    return it == played_.end() ? 0 : it->second;
  }
  /// Called as a frame begins: the mixer has taken the last frame's shots.
  void beginFrame() { shots_.clear(); }
  /// The level of a new effect while `playing` others sound: a crowd of effects is kept near the
  /// loudness of two rather than summing over the music.
  static float duck(int playing) { return playing < 2 ? 1.0f : std::sqrt(2.0f / (playing + 1)); }

 private:
  bool paused_ = false;
  std::vector<Shot> shots_;
  std::map<std::string, int> played_;
};

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  void info(const std::string& t) { write(LogLevel::Info, t); }
  void warning(const std::string& t) { write(LogLevel::Warning, t); }
  void error(const std::string& t) { write(LogLevel::Error, t); }
  void write(LogLevel level, const std::string& text);
  /// Every line so far (kept for tests and scripts, capped so a long run does not grow without end).
  const std::vector<Line>& lines() const { return lines_; }
  bool contains(LogLevel level, const std::string& text) const;
  void setSink(std::function<void(const Line&)> sink) { sink_ = std::move(sink); }
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  std::function<void(const Line&)> sink_;
};

/// Result of a rewarded video.
enum class ShowResult { Finished, Skipped, Failed };

/// A rewarded-video advertising service. Results are delivered on the game thread, from update().
class AdService {
 public:
  virtual ~AdService() = default;
  virtual bool isSupported() const = 0;
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isReady(const std::string& placement) const = 0;
  virtual void show(const std::string& placement, std::function<void(ShowResult)> onResult) = 0;
  /// Called by the host at the start of every frame with real seconds.
  virtual void update(float /*realDt*/) {}
  /// Hears every result as it reaches the game (the session recorder).
  void setResultWatcher(std::function<void(ShowResult)> w) { watcher_ = std::move(w); }

 protected:
  /// Implementations hand every result to the game through here.
  void deliver(const std::function<void(ShowResult)>& onResult, ShowResult r) {
    if (watcher_) watcher_(r);
    if (onResult) onResult(r);
  }

 private:
  std::function<void(ShowResult)> watcher_;
};

/// What a host has until its backend installs its own: no ads on this platform.
class NoAds : public AdService {
 public:
  bool isSupported() const override { return false; }
  void initialize(const std::string&, bool) override {}
  bool isReady(const std::string&) const override { return false; }
  void show(const std::string&, std::function<void(ShowResult)> onResult) override { deliver(onResult, ShowResult::Failed); }
};

class VideoPlayer;

/// Prepares and plays video players; the headless one only counts time.
class VideoService {
 public:
  virtual ~VideoService() = default;
  virtual void prepare(VideoPlayer& player) = 0;
  virtual void play(VideoPlayer& player) = 0;
  virtual void update(float realDt) = 0;
  virtual void forget(VideoPlayer& player) = 0;
};

/// What a host has until its backend installs its own: videos that are never prepared.
class NoVideo : public VideoService {
 public:
  void prepare(VideoPlayer&) override {}
  void play(VideoPlayer&) override {}
  void update(float) override {}
  void forget(VideoPlayer&) override {}
};

}  // namespace host
