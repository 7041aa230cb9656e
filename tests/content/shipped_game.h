#pragma once
// A headless game on the shipped content, with its own data directory, that plays committed scripts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/game_classes.h"
#include "host/headless/headless_platform.h"
#include "host/headless/headless_services.h"
#include "host/host.h"
#include "host/input/input_script.h"
#include "host/loader/scene_file.h"
#include "support/files.h"
#include "support/test_host.h"

namespace testsupport {

/// The committed scripts of chapter `n`'s levels.
inline std::filesystem::path chapterScripts(int n) {
  return std::filesystem::path(LLAVERO_TEST_DATA) / "content" / ("ch" + std::to_string(n));
}

/// A shipped scene file's JSON, discarded when it is not JSON.
inline nlohmann::json readScene(const std::string& name) {
  return nlohmann::json::parse(readFile(std::filesystem::path(LLAVERO_SOURCE_ASSETS) / "scenes" / (name + ".json")),
                               nullptr, false);
}

/// Adds every class a scene or prefab file's JSON names to `used`, with its prefab instances'.
inline void addClasses(const nlohmann::json& n, std::set<std::string>& used) {
  if (n.is_object()) {
    if (n.contains("class") && n["class"].is_string()) used.insert(n["class"].get<std::string>());
    if (n.contains("prefab") && n["prefab"].is_string())
      addClasses(nlohmann::json::parse(readFile(std::filesystem::path(LLAVERO_SOURCE_ASSETS) / "prefabs" /
                                                (n["prefab"].get<std::string>() + ".json"))),
                 used);
    for (auto& [k, v] : n.items()) addClasses(v, used);
  } else if (n.is_array()) {
    for (auto& v : n) addClasses(v, used);
  }
}

/// A level and the committed script that plays it from its first frame.
struct LevelCase {
  const char* scene;
  const char* script;
};

inline void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.script; }

/// The display rates players have: a level script must finish its level at each of them.
inline constexpr int kFrameRates[] = {30, 60, 120, 144};

/// A level of a chapter played at a frame rate, named "script_at_rate" in the test list.
using RatedLevel = std::tuple<int, LevelCase, int>;

inline std::string ratedLevelName(const ::testing::TestParamInfo<RatedLevel>& info) {
  std::string n = std::get<1>(info.param).script;
  n = n.substr(0, n.rfind('.'));
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n + "_at_" + std::to_string(std::get<2>(info.param));
}

/// Each level of a chapter's table finished by its script at every rate: each chapter's tests
/// instantiate it with `levelsOf` (its one test is in chapter_level_test.cpp).
class ChapterLevel : public ::testing::TestWithParam<RatedLevel> {};

template <size_t N>
auto levelsOf(int chapter, const LevelCase (&levels)[N]) {
  return ::testing::Combine(::testing::Values(chapter), ::testing::ValuesIn(levels), ::testing::ValuesIn(kFrameRates));
}

struct ShippedGame {
  /// Relative script paths are read from `scripts`.
  explicit ShippedGame(std::filesystem::path scripts = {}) : scripts_(std::move(scripts)) {
    registerGameClasses(registry);
    host = std::make_unique<host::Host>(registry);
    host::headless::installServices(*host);
    std::vector<std::string> errors;
    assets = host::Assets::open(LLAVERO_SOURCE_ASSETS, errors);
    for (auto& e : errors) ADD_FAILURE() << e;
    host::useAssets(*host, assets);
    host->storage().setDataDirectory(dir.path());
  }

  testsupport::TempDir dir;
  host::Registry registry;
  std::unique_ptr<host::Host> host;
  host::Assets assets;

  /// Runs a committed script against the scene now loaded, at `rate` frames a second; empty when
  /// every expectation held.
  std::string play(const std::filesystem::path& script, int rate = 60) {
    std::string name = script.filename().string();
    std::string text = readFile(script.is_absolute() ? script : scripts_ / script);
    if (text.empty()) return name + ": cannot be read";
    return playText(text, name, rate);
  }

  /// The same for a script's text, named `name` in what it reports.
  std::string playText(const std::string& text, const std::string& name = "script", int rate = 60) {
    std::vector<host::ScriptEvent> events;
    host::ScriptError error;
    if (!host::parseScript(text, events, error))
      return name + ":" + std::to_string(error.line) + ": " + error.message;
    host::headless::ScriptedPlay runner(*host, std::move(events));
    if (!runner.runScript(1.0f / static_cast<float>(rate))) return name + " at " + std::to_string(rate) + " Hz: " + runner.failure();
    return "";
  }

  void frames(int n) {
    for (int k = 0; k < n; ++k) host->frame(1.0f / 60.0f);
  }

 private:
  std::filesystem::path scripts_;
};

}  // namespace testsupport
