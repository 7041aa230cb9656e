#pragma once
// The enemy tests' scenes: the game state first, then the objects a test needs, written as
// scene-file JSON so every test also goes through the registered names.
#include <string>

#include "support/test_host.h"

namespace testsupport {

/// Frame time of the enemy tests: exact in binary, so timers land exactly on whole and half seconds.
inline constexpr float kCuadro = 1.0f / 16;

/// A marker object: a plain transform at (x, y).
inline std::string marca(const std::string& id, float x, float y = 0) {
  return R"({"id": ")" + id + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) + "]}";
}

}  // namespace testsupport
