#pragma once
// The game's classes, registered once per fuzzing process.
#include "app/game_classes.h"
#include "host/registry.h"

inline const host::Registry& gameRegistry() {
  static const host::Registry r = [] {
    host::Registry made;
    registerGameClasses(made);
    return made;
  }();
  return r;
}
