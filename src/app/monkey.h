#pragma once
// The monkey soak: plays a scene with seeded random input (keys, taps on the buttons shown now,
// sliders, tilt, ad results) and checks the game's invariants after every frame. A failure is written
// as an input script that replays it.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "host/loader/scene_file.h"
#include "host/registry.h"

struct MonkeyRun {
  std::string scene;     ///< where the run starts
  long frames = 0;       ///< frames to play (ignored when replaying)
  uint64_t seed = 1;
  float dt = 1.0f / 60.0f;
  std::string dataDir;   ///< empty: a fresh private folder, removed afterwards
  std::string outDir;    ///< where a failing run's script goes
  std::string replay;    ///< a script to play instead of random input (a written failure)
};

/// Plays one run; true when every frame kept the invariants. Prints one summary line to `out` and, on
/// a failure, the reason and the replay script's path to `err`.
bool monkeyRun(const host::Registry& registry, const host::Assets& assets, const MonkeyRun& run, std::ostream& out,
               std::ostream& err);
