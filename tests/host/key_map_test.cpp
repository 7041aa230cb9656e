// Binding keys and pad buttons to actions: a key or a button never does two actions.
#include "host/input/key_map.h"

#include <gtest/gtest.h>

#include <map>

#include "host/input/key_names.h"

namespace {

using host::Action;
using host::KeyMap;

/// Every key and button bound at most once, and no action with more than two keys.
void expectEachBoundOnce(const KeyMap& m, const std::string& what) {
  std::map<std::string, int> keys, pads;
  for (int i = 0; i < host::kActionCount; ++i) {
    const auto& b = m[static_cast<Action>(i)];
    EXPECT_LE(b.keys.size(), host::kKeysPerAction) << what;
    for (auto& k : b.keys) EXPECT_EQ(++keys[k], 1) << what << ": " << k;
    if (!b.pad.empty()) {
      EXPECT_EQ(++pads[b.pad], 1) << what << ": " << b.pad;
    }
  }
}

TEST(KeyMap, DefaultsAreTheKeysTheGameWasBuiltFor) {
  KeyMap m;
  EXPECT_EQ(m.keyAction("A"), Action::Left);
  EXPECT_EQ(m.keyAction("Space"), Action::Jump);
  EXPECT_EQ(m.keyAction("Escape"), Action::Pause);
  EXPECT_EQ(m.keyAction("Right"), Action::SteerRight);
  EXPECT_EQ(m.keyAction("W"), std::nullopt);
  EXPECT_EQ(m.padAction("a"), Action::Jump);
  EXPECT_EQ(m.padAction("start"), Action::Pause);
  EXPECT_EQ(m.padAction(""), std::nullopt);
  EXPECT_EQ(host::actionKey(Action::Fire), host::Key::Q);
  EXPECT_EQ(host::actionKey(Action::SteerLeft), host::Key::Left);
  expectEachBoundOnce(m, "defaults");
  // A default key is one a player can bind, spelled as the list spells it.
  for (int i = 0; i < host::kActionCount; ++i)
    for (const std::string& k : m[static_cast<Action>(i)].keys) {
      std::string spelled;
      EXPECT_TRUE(host::keyNamed(k, spelled) && spelled == k) << k;
    }
}

TEST(KeyMap, AKeyTakenFromAnotherActionLeavesItAndSaysWhich) {
  struct Case {
    const char* what;
    Action action;
    size_t slot;
    const char* key;
    std::optional<Action> from;
    std::vector<std::string> keys;  ///< the action's keys after
  } cases[] = {
      {"a free key replaces the main one", Action::Jump, 0, "W", std::nullopt, {"W"}},
      {"a free key as the second", Action::Jump, 1, "W", std::nullopt, {"Space", "W"}},
      {"past the keys it has: the next slot", Action::Jump, 5, "W", std::nullopt, {"Space", "W"}},
      {"another action's key moves", Action::Jump, 1, "Q", Action::Fire, {"Space", "Q"}},
      {"its own key again changes nothing", Action::Jump, 0, "Space", std::nullopt, {"Space"}},
  };
  for (const auto& c : cases) {
    KeyMap m;
    EXPECT_EQ(m.bindKey(c.action, c.slot, c.key), c.from) << c.what;
    EXPECT_EQ(m[c.action].keys, c.keys) << c.what;
    EXPECT_EQ(m.keyAction(c.key), c.action) << c.what;
    expectEachBoundOnce(m, c.what);
  }
  KeyMap m;
  m.bindKey(Action::Jump, 0, "Q");
  EXPECT_TRUE(m[Action::Fire].keys.empty()) << "fire gave its only key";

  // Its own second key as the first: the two swap, neither is lost.
  m.bindKey(Action::Left, 1, "J");
  EXPECT_EQ(m.bindKey(Action::Left, 0, "J"), std::nullopt);
  EXPECT_EQ(m[Action::Left].keys, (std::vector<std::string>{"J", "A"}));
}

TEST(KeyMap, APadButtonTakenFromAnotherActionLeavesIt) {
  KeyMap m;
  EXPECT_EQ(m.bindPad(Action::Fire, "a"), Action::Jump);
  EXPECT_EQ(m[Action::Fire].pad, "a");
  EXPECT_EQ(m[Action::Jump].pad, "");
  EXPECT_EQ(m.bindPad(Action::Fire, ""), std::nullopt);
  EXPECT_EQ(m.padAction("a"), std::nullopt);
  expectEachBoundOnce(m, "pads");
  // A whole list as a file gives it: each key moves from where it was.
  m.setKeys(Action::Pause, {"P", "Space"});
  EXPECT_EQ(m[Action::Pause].keys, (std::vector<std::string>{"P", "Space"}));
  EXPECT_TRUE(m[Action::Jump].keys.empty());
  expectEachBoundOnce(m, "setKeys");
}

TEST(HeldKeys, AnActionHeldByTwoKeysGoesUpWithTheLastOfThem) {
  host::HeldKeys held;
  EXPECT_TRUE(held.down("A", Action::Left));
  EXPECT_FALSE(held.down("Left Shift", Action::Left)) << "already held";
  EXPECT_FALSE(held.down("A", Action::Left)) << "a key down twice";
  EXPECT_EQ(held.up("A"), std::nullopt) << "Left Shift still walks";
  EXPECT_EQ(held.up("Left Shift"), Action::Left);
  EXPECT_EQ(held.up("Left Shift"), std::nullopt) << "up twice";
  // A key rebound while held lets go of what it pressed, whatever it does now.
  EXPECT_TRUE(held.down("W", Action::Jump));
  EXPECT_EQ(held.up("W"), Action::Jump);
  EXPECT_EQ(held.up("Q"), std::nullopt) << "never pressed";
}

TEST(KeyNames, AreSpelledAsTheListSpellsThemInAnyCase) {
  struct Case {
    const char* written;
    const char* spelled;  ///< empty: not a bindable key
  } cases[] = {{"w", "W"},
               {"left shift", "Left Shift"},
               {"KEYPAD 8", "Keypad 8"},
               {",", ","},
               {"Space", "Space"},
               {"F12", ""},
               {"F3", ""},
               {"", ""},
               {"Spacebar", ""},
               {"W ", ""}};
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(host::keyNamed(c.written, out), *c.spelled != 0) << c.written;
    if (*c.spelled) {
      EXPECT_EQ(out, c.spelled);
    }
  }
  std::string pad;
  int index = -1;
  EXPECT_TRUE(host::padButtonNamed("LeftShoulder", pad, &index));
  EXPECT_EQ(pad, "leftshoulder");
  EXPECT_EQ(host::padButtonName(index), "leftshoulder");
  EXPECT_FALSE(host::padButtonNamed("z", pad));
  EXPECT_EQ(host::padButtonName(99), "");
}

}  // namespace
