// The shipped screens, driven through their buttons by the input scripts in tests/data/content/, and
// the shape every screen and HUD prefab must have for the indicators and the game state to work.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "host/headless/headless_platform.h"
#include "host/headless/headless_services.h"
#include "host/host.h"
#include "host/input/input_script.h"
#include "host/loader/scene_file.h"
#include "support/files.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

using testsupport::readFile;

// Parsing runs with exceptions switched off, so malformed text comes back as a discarded value and
// fails the check below. The function must return a value, so it uses EXPECT rather than ASSERT,
// and the caller goes on with whatever was parsed.
json readJson(const fs::path& p) {
  json j = json::parse(readFile(p), nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << p;
  return j;
}

const fs::path kAssets = LLAVERO_SOURCE_ASSETS;
const fs::path kScripts = fs::path(LLAVERO_TEST_DATA) / "content";

/// Game-state values a case starts with, written after the first scene's game state exists.
struct Preset {
  std::string field;
  double value;
};

// One run of the suite: the scene to load first, the presets to write over its game state, then
// the script to play.
struct ScriptCase {
  const char* script;
  const char* startScene;
  std::vector<Preset> presets;
};

// GoogleTest finds this by overload when it prints a parameter, so a failure names the script
// instead of dumping the struct's bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.script; }

// Writes one number into the live game state by field name, through the class's field table. A
// failed ASSERT leaves only this function: the caller's loop goes on to the next preset and the
// script still runs, in a test already marked as failed.
void applyPreset(host::Host& host, const Preset& p) {
  host::Behaviour* state = host.gameState();
  ASSERT_NE(state, nullptr);
  const host::FieldInfo* f = state->classInfo()->field(p.field);
  ASSERT_NE(f, nullptr) << p.field;
  // The address is untyped, so the cast must follow the declared type. Writing an int through a
  // float pointer would store the wrong bits.
  void* at = f->address(*state);
  switch (f->type) {
    // Bool presets are given as numbers too: {"T1", 1} sets true, and 0 sets false.
    case host::FieldType::Bool: *static_cast<bool*>(at) = p.value != 0; break;
    case host::FieldType::Int: *static_cast<int*>(at) = static_cast<int>(p.value); break;
    case host::FieldType::Float: *static_cast<float*>(at) = static_cast<float>(p.value); break;
    default: FAIL() << p.field << " is not a bool, int or float field";
  }
}

class Screens : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(Screens, ScriptRunsToTheEnd) {
  const ScriptCase& c = GetParam();
  testsupport::TempDir dir;
  host::Registry registry;
  registerGameClasses(registry);
  host::Host host(registry);
  host::headless::installServices(host);
  // Set before the first scene loads, so that what the scene reads or writes through storage stays
  // in this case's temporary directory and no case sees another's save.
  host.storage().setDataDirectory(dir.path());
  std::vector<std::string> errors;
  host::Assets assets = host::Assets::open(kAssets.string(), errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  host::useAssets(host, assets);
  ASSERT_TRUE(host.loadNow(c.startScene)) << c.startScene;
  for (const Preset& p : c.presets) applyPreset(host, p);

  std::vector<host::ScriptEvent> events;
  host::ScriptError error;
  ASSERT_TRUE(host::parseScript(readFile(kScripts / c.script), events, error))
      << c.script << ":" << error.line << ": " << error.message;
  // The runner takes over the event list; `events` must not be used after the move.
  host::headless::ScriptedPlay runner(host, std::move(events));
  // A fixed step of a sixtieth of a second keeps the run independent of the machine's speed, so a
  // script's times fall on the same frames each run.
  EXPECT_TRUE(runner.runScript(1.0f / 60.0f)) << c.script << ": " << runner.failure();
}

// The presets open the branch a script needs. For example, the two second_video scripts start with
// `vidas` at 0 and `video` at 2, where their plain counterparts leave `video` as the scene set it.
INSTANTIATE_TEST_SUITE_P(
    Content, Screens,
    ::testing::Values(
        ScriptCase{"menu_routes.txt", "inicio", {}},
        ScriptCase{"mute.txt", "inicio", {}},
        ScriptCase{"menu_keys.txt", "inicio", {}},
        ScriptCase{"menu_pad.txt", "inicio", {}},
        ScriptCase{"options_slider.txt", "options", {}},
        ScriptCase{"continue_countdown.txt", "continue", {{"vidas", 0}}},
        ScriptCase{"continue_choices.txt", "continue", {{"vidas", 0}}},
        ScriptCase{"continue_video.txt", "continue", {{"vidas", 0}}},
        ScriptCase{"continue_ad_skipped.txt", "continue", {{"vidas", 0}}},
        ScriptCase{"continue_second_video.txt", "continue", {{"vidas", 0}, {"video", 2}}},
        ScriptCase{"shop_video.txt", "continue", {{"vidas", 0}}},
        ScriptCase{"shop_second_video.txt", "continue", {{"vidas", 0}, {"video", 2}}},
        ScriptCase{"index_locked.txt", "indice", {}},
        ScriptCase{"index_chapter_one.txt", "indice", {{"T1", 1}, {"puntuacion1", 4}}},
        ScriptCase{"index_restart.txt", "indice", {{"T1", 1}, {"puntuacion1", 7}, {"vidas", 2}}},
        ScriptCase{"count_rating.txt", "count", {{"T1", 1}, {"puntuacion1", 8}, {"puntuacion2", 2}}},
        ScriptCase{"count_chapter_one_only.txt", "count", {{"puntuacion1", 1}}}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) {
      std::string n = info.param.script;
      // Cuts at the first dot, so "menu_routes.txt" becomes "menu_routes". Scripts must differ
      // before that dot, because GoogleTest refuses two cases with one name.
      n = n.substr(0, n.find('.'));
      // GoogleTest takes only letters, digits and underscores in a case name. The cast to unsigned
      // char is needed because isalnum is undefined for negative values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// ---------------------------------------------------------------------------------------------
// Shape of the screens and prefabs.

const char* const kScreens[] = {"inicio", "indice", "creditos", "options", "opciones", "controles",
                                "Test",   "continue", "count",  "compras"};

// Finds a scene by the name declared inside the file, so the file's own name does not matter. A
// miss records a failure and returns an empty object, which callers then see as a scene without
// "objects".
json sceneFile(const std::string& name) {
  for (auto& e : fs::directory_iterator(kAssets / "scenes")) {
    if (e.path().extension() != ".json") continue;
    json j = readJson(e.path());
    if (j.value("scene", "") == name) return j;
  }
  ADD_FAILURE() << "no scene file declares " << name;
  return json::object();
}

/// Calls `f` for an object and everything below it.
void eachObject(const json& objects, const std::function<void(const json&)>& f) {
  // Depth first, with a parent visited before its children. `objects` must be an array of objects:
  // given a single object, the loop would walk its member values instead.
  for (auto& o : objects) {
    f(o);
    if (o.contains("children")) eachObject(o["children"], f);
  }
}

TEST(ScreenFiles, EachHoldsItsOwnGameStateFirstAndACamera) {
  for (const char* name : kScreens) {
    SCOPED_TRACE(name);
    json s = sceneFile(name);
    // Guards the [0] below. An ASSERT ends the whole test, so the screens after a broken one are
    // not checked in that run.
    ASSERT_TRUE(s.contains("objects") && !s["objects"].empty());
    const json& first = s["objects"][0];
    EXPECT_EQ(first.value("id", ""), "estado");
    ASSERT_TRUE(first.contains("behaviours") && first["behaviours"].size() == 1);
    EXPECT_EQ(first["behaviours"][0].value("class", ""), "Heredable");
    int cameras = 0;
    // The bool counts as 0 or 1. The walk goes through children as well, so a second camera nested
    // deep in the scene still breaks the count of one.
    eachObject(s["objects"], [&](const json& o) { cameras += o.contains("camera"); });
    EXPECT_EQ(cameras, 1);
  }
}

TEST(ScreenFiles, TopLevelControlsLieOnTheCanvas) {
  for (const char* name : kScreens) {
    json s = sceneFile(name);
    // Children are not visited. The rect is x, y, width, height on a 1280 by 720 canvas: a control
    // at x 1200 may be 80 wide, ending exactly on the edge, but not 81.
    for (auto& o : s["objects"]) {
      if (!o.contains("ui") || !o["ui"].contains("rect")) continue;
      const json& r = o["ui"]["rect"];
      SCOPED_TRACE(std::string(name) + " " + o.value("id", ""));
      EXPECT_GE(r[0].get<double>(), 0);
      EXPECT_GE(r[1].get<double>(), 0);
      EXPECT_LE(r[0].get<double>() + r[2].get<double>(), 1280);
      EXPECT_LE(r[1].get<double>() + r[3].get<double>(), 720);
    }
  }
}

/// The sprite array of the first behaviour of `cls` found below `objects`.
json spriteArray(const json& objects, const std::string& cls, const std::string& field, json* fields = nullptr) {
  // Null marks "not found yet". The walk cannot be stopped early, so once this is set the callback
  // returns at once for the remaining objects.
  json found;
  eachObject(objects, [&](const json& o) {
    if (!o.contains("behaviours") || !found.is_null()) return;
    for (auto& b : o["behaviours"])
      if (b.value("class", "") == cls && b.contains("fields") && b["fields"].contains(field)) {
        found = b["fields"][field];
        if (fields) *fields = b["fields"];
      }
  });
  return found;
}

// Ties an indicator's sprite array to the rule that indexes it. When a rule gains a higher value,
// `needed` must grow with it.
struct IndicatorCase {
  const char* file;  ///< a scene name, or "prefab:NAME"
  const char* cls;
  const char* field;
  size_t needed;  ///< highest index the game state can produce, plus one
};

TEST(ScreenFiles, IndicatorsHoldASpriteForEveryIndexTheirRulesProduce) {
  const IndicatorCase cases[] = {
      {"prefab:hud", "Vidas", "corazones", 9},   // 0..5 lives, 6 and 7 in the tutorial, 8 for free deaths
      {"prefab:hud", "C_Llaves", "clocky", 8},   // keys are counted up to 7
      {"prefab:hud", "Btn_fuerza", "forse", 5},  // 0..3 and at least one over-charged look
      {"indice", "Ccali", "cali", 5},
      {"indice", "cali2", "cali", 5},
      {"count", "Ccali", "cali", 5},
      {"count", "cali2", "cali", 5},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.cls);
    std::string file = c.file;
    // The prefix is seven characters, so "prefab:hud" reads prefabs/hud.json. A prefab is a single
    // root object, and it is wrapped in an array so that eachObject visits the root as well as its
    // children.
    json objects = file.rfind("prefab:", 0) == 0 ? json::array({readJson(kAssets / "prefabs" / (file.substr(7) + ".json"))})
                                                 : sceneFile(file)["objects"];
    json sprites = spriteArray(objects, c.cls, c.field);
    // spriteArray returns null when no behaviour has the class and field, so a renamed class or
    // field stops here.
    ASSERT_TRUE(sprites.is_array());
    EXPECT_GE(sprites.size(), c.needed);
    for (auto& s : sprites) EXPECT_TRUE(fs::exists(kAssets / "sprites" / (s.get<std::string>() + ".svg"))) << s;
  }
}

TEST(ScreenFiles, TheCountdownHasASpriteUpToItsRoundedLength) {
  json fields;
  json conteo = spriteArray(sceneFile("continue")["objects"], "continuar", "conteo", &fields);
  ASSERT_TRUE(conteo.is_array());
  ASSERT_TRUE(fields.contains("tiem"));
  double tiem = fields["tiem"].get<double>();
  EXPECT_GT(tiem, 0);
  // The extra one is for index 0: a `tiem` of 10 needs sprites 0 to 10, eleven in all. nearbyint
  // rounds halves to even by default, so 2.5 gives 2 and 3.5 gives 4.
  EXPECT_GE(conteo.size(), static_cast<size_t>(std::nearbyint(tiem)) + 1);
}

TEST(ScreenFiles, OnScreenControlsBindHeldPairsToThePlayerOfEitherChapter) {
  json p = readJson(kAssets / "prefabs" / "controls.json");
  std::map<std::string, std::string> pressed;
  eachObject(p["children"], [&](const json& o) {
    if (!o.contains("ui") || !o["ui"].contains("button")) return;
    const json& b = o["ui"]["button"];
    // Inside the lambda an ASSERT leaves only this call. The button then never reaches `pressed`,
    // so the comparison at the end fails too.
    ASSERT_EQ(b["onPressed"].size(), 1u);
    ASSERT_EQ(b["onReleased"].size(), 1u);
    const json& on = b["onPressed"][0];
    const json& off = b["onReleased"][0];
    EXPECT_EQ(on.value("target", ""), "#player");
    EXPECT_EQ(off.value("target", ""), "#player");
    // No class: the binding finds Movimiento1 in chapter one and caminaV in chapter two.
    EXPECT_FALSE(on.contains("class"));
    EXPECT_FALSE(off.contains("class"));
    std::string op = on.value("op", "");
    // Asks for a stem before "true", and keeps size() - 4 from wrapping round on a short string.
    ASSERT_GT(op.size(), 4u);
    EXPECT_EQ(op.substr(op.size() - 4), "true");
    // Press and release must share a stem: "izqtrue" pairs with "izqfalse". With two different
    // stems the control would stay held after the finger lifts.
    EXPECT_EQ(off.value("op", ""), op.substr(0, op.size() - 4) + "false");
    pressed[o.value("id", "")] = op;
  });
  std::map<std::string, std::string> want = {
      {"izq", "izqtrue"}, {"der", "deretrue"}, {"saltar", "saltrue"}, {"fuerza", "PBtrue"}};
  // Comparing whole maps catches a missing, extra or renamed button as well as a wrong operation.
  EXPECT_EQ(pressed, want);
}

// ---------------------------------------------------------------------------------------------
// Sounds and the video clip.

uint32_t le32(const std::string& s, size_t at) {
  // Each char goes through uint8_t because a signed char of 0x80 or more would spread its sign
  // over the higher bytes. The top byte is widened before the shift so that it cannot run into an
  // int's sign bit. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 | static_cast<uint8_t>(s[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

// The fixed offsets hold for the plain 44-byte header: a 16-byte format chunk straight after
// "WAVE", then the data chunk at 36. An extra chunk between them would fail the "data" check.
TEST(SoundFiles, EffectsAreMonoSixteenBitPcmAt44100WithSamples) {
  const char* const names[] = {"pasos",      "explosion",      "llave",        "salto",      "poder", "muerte", "puerta",
                               "fuego",      "clic",           "ch2/aleteo",   "ch2/fuego_azul", "ch2/viento",
                               "ch2/graznido"};
  for (const char* n : names) {
    SCOPED_TRACE(n);
    std::string w = readFile(kAssets / "sounds" / (std::string(n) + ".wav"));
    ASSERT_GT(w.size(), 44u);
    EXPECT_EQ(w.substr(0, 4), "RIFF");
    EXPECT_EQ(w.substr(8, 4), "WAVE");
    // The RIFF size leaves out its own eight bytes, the tag and the size field.
    EXPECT_EQ(le32(w, 4), w.size() - 8);
    EXPECT_EQ(w.substr(12, 4), "fmt ");
    EXPECT_EQ(static_cast<uint8_t>(w[20]), 1);  // PCM
    EXPECT_EQ(static_cast<uint8_t>(w[22]), 1);  // mono
    EXPECT_EQ(le32(w, 24), 44100u);
    EXPECT_EQ(static_cast<uint8_t>(w[34]), 16);
    EXPECT_EQ(w.substr(36, 4), "data");
    EXPECT_GT(le32(w, 40), 0u);
    // Not silence: some sample is loud.
    int peak = 0;
    // Samples start after the header, two bytes each. The i + 1 bound keeps an odd last byte from
    // being read as half a sample.
    for (size_t i = 44; i + 1 < w.size(); i += 2) {
      // The int16_t cast restores the sign: bytes 00 80 give -32768. Held in an int, its absolute
      // value of 32768 does not overflow.
      int v = static_cast<int16_t>(static_cast<uint8_t>(w[i]) | static_cast<uint8_t>(w[i + 1]) << 8);
      peak = std::max(peak, std::abs(v));
    }
    // About a quarter of full scale, which is 32768.
    EXPECT_GT(peak, 8000);
  }
}

}  // namespace
