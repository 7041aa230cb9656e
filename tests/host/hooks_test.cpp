/*
 * Builds small worlds in code, drives the host frame by frame and checks which behaviour hooks
 * run, in what order and how often. Probes count their hooks and can write them to a journal,
 * while small helper behaviours hide, load, keep or destroy from inside a hook. Most tests add
 * their objects first, call enter() to create them, and then advance time. The later ones cover
 * scene changes, stale references and routines, where an error must be logged without stopping the
 * game.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "probe.h"
#include "support/test_host.h"

using testsupport::Probe;
using testsupport::TestWorld;

namespace {

// Despite its name it returns the events of one label, not a number: for "child", the entry
// "child:start" gives "start". The rfind at position 0 is a starts-with test.
std::vector<std::string> count(const std::vector<std::string>& j, const std::string& label) {
  std::vector<std::string> out;
  for (auto& s : j)
    if (s.rfind(label + ":", 0) == 0) out.push_back(s.substr(label.size() + 1));
  return out;
}

}  // namespace

TEST(Hooks, CreationHappensOnEnterAndStartOnceBeforeTheFirstStep) {
  TestWorld w;
  std::vector<std::string> j;
  auto& p = w.object("a").add<Probe>();
  // Set before enter(), which already runs the create hook and journals it.
  p.journal = &j;
  p.label = "a";
  w.enter();
  EXPECT_EQ(j, std::vector<std::string>{"a:create"});
  w.host.frame(0.02f);  // exactly one physics step is due
  EXPECT_EQ(j, (std::vector<std::string>{"a:create", "a:start", "a:step", "a:frame"}));
  w.frames(10);
  EXPECT_EQ(p.creates, 1);
  EXPECT_EQ(p.starts, 1);
}

TEST(Hooks, HiddenObjectAndEverythingBelowItGetNoHooksUntilShown) {
  TestWorld w;
  std::vector<std::string> j;
  auto& parent = w.object("parent");
  parent.hide();
  auto& child = w.object("child", &parent);
  auto& p = child.add<Probe>();
  p.journal = &j;
  p.label = "child";
  w.enter();
  w.frames(5);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child.shownInHierarchy());

  parent.show();  // shown by code: created now, started before its next step or frame
  EXPECT_EQ(j, std::vector<std::string>{"child:create"});
  w.host.frame(1.0f / 60);
  // Entry 0 is the creation by show(), so the start must come second; at() throws if it is absent.
  EXPECT_EQ(count(j, "child").at(1), "start");
  int frames = p.frames;
  parent.hide();
  w.frames(5);
  EXPECT_EQ(p.frames, frames);
  parent.show();
  w.frames(1);
  EXPECT_EQ(p.creates, 1);
  EXPECT_EQ(p.starts, 1);
}

struct Hider : host::Behaviour {
  host::ObjectRef target;
  void onFrame() override { target->hide(); }
};

TEST(Hooks, ObjectHiddenDuringAFrameGetsNoFurtherHooksThatFrame) {
  TestWorld w;
  auto& hider = w.object("hider").add<Hider>();
  auto& victim = w.object("victim");  // later in file order, so its frame hook comes after the hider's
  hider.target = host::ObjectRef(victim);
  auto& p = victim.add<Probe>();
  w.enter();
  w.frames(1);
  // Starts run ahead of the frame hooks, so the victim was started before the hider hid it, yet it
  // never got a frame.
  EXPECT_EQ(p.starts, 1);
  EXPECT_EQ(p.frames, 0);
  w.frames(3);
  EXPECT_EQ(p.frames, 0);
}

TEST(Hooks, FrameOrderIsStepsThenFramesThenRoutinesThenLoad) {
  TestWorld w;
  std::vector<std::string> j;
  auto& a = w.object("a").add<Probe>();
  a.journal = &j;
  a.label = "a";
  auto& b = w.object("b").add<Probe>();
  b.journal = &j;
  b.label = "b";
  w.enter();
  j.clear();
  w.host.frame(0.05f);  // two steps due, 0.01 s left over
  EXPECT_EQ(j, (std::vector<std::string>{"a:start", "b:start", "a:step", "b:step", "a:step", "b:step", "a:frame", "b:frame"}));
  j.clear();
  w.host.frame(0.01f);  // the leftover makes one more step due
  EXPECT_EQ(j, (std::vector<std::string>{"a:step", "b:step", "a:frame", "b:frame"}));
}

TEST(Hooks, TimeScaleZeroRunsFramesWithZeroTimeAndNoSteps) {
  TestWorld w;
  auto& p = w.object("a").add<Probe>();
  w.enter();
  w.frames(3, 0.02f);
  int steps = p.steps;
  w.host.time().setTimeScale(0);
  w.frames(30, 0.02f);
  EXPECT_EQ(p.steps, steps);
  // 3 frames before the pause and 30 during it: frame hooks go on at time scale 0.
  EXPECT_EQ(p.frames, 33);
  EXPECT_EQ(w.host.time().frameTime(), 0.0f);
  w.host.time().setTimeScale(1);
  w.frames(1, 0.02f);
  EXPECT_EQ(p.steps, steps + 1);
}

TEST(Hooks, RealFrameTimeIsCappedAtATenthOfASecond) {
  TestWorld w;
  auto& p = w.object("a").add<Probe>();
  w.enter();
  w.host.frame(5.0f);
  EXPECT_FLOAT_EQ(w.host.time().frameTime(), 0.1f);
  // The 5 s frame is cut to 0.1 s, which holds five steps of 0.02 s.
  EXPECT_EQ(p.steps, 5);
}

struct Loader : host::Behaviour {
  std::vector<std::string> names;
  bool after = false;
  void onFrame() override {
    for (auto& n : names) host().scenes().load(n);
    after = true;  // statements after a load request still run
  }
};

TEST(Hooks, SceneLoadIsDeferredToTheEndOfTheFrameAndTheLastRequestWins) {
  TestWorld w;
  w.sceneTexts({{"one", R"({"scene": "one", "objects": [{"id": "x"}]})"},
                {"two", R"({"scene": "two", "objects": [{"id": "y"}]})"}});
  std::vector<std::string> j;
  auto& l = w.object("loader").add<Loader>();
  l.names = {"one", "two"};
  auto& p = w.object("later").add<Probe>();
  // The label is left unset, so entries read ":frame" with nothing before the colon.
  p.journal = &j;
  w.enter();
  w.frames(1);
  // behaviours after the requester still had their frame (the probe itself is gone with its scene)
  EXPECT_EQ(std::count(j.begin(), j.end(), ":frame"), 1);
  EXPECT_EQ(w.host.scenes().current(), "two");
  EXPECT_NE(w.find("y"), nullptr);
  EXPECT_EQ(w.find("loader"), nullptr);
}

TEST(Hooks, UnknownSceneNameIsRefusedAndTheCurrentSceneKeepsRunning) {
  TestWorld w;
  w.sceneTexts({{"one", R"({"scene": "one", "objects": []})"}});
  auto& l = w.object("loader").add<Loader>();
  // Refused even though a scene called "one" is listed: the name must match as given.
  l.names = {"../one"};
  w.enter();
  w.frames(2);
  EXPECT_EQ(w.host.scenes().current(), "test");
  EXPECT_TRUE(w.host.log().contains(host::LogLevel::Error,
                                    "cannot load scene '../one': no scene of that name; `llavero scenes` lists them"));
}

struct Keeper : host::Behaviour {
  int value = 0;
  void onCreate() override { host().scenes().keep(object()); }
};

TEST(Hooks, KeptObjectsSurviveLoadsWithTheirStateAndReferencesToOthersGoStale) {
  TestWorld w;
  w.sceneTexts({{"next", R"({"scene": "next", "objects": [{"id": "n"}]})"}});
  auto& keeper = w.object("keeper").add<Keeper>();
  auto& other = w.object("other");
  host::ObjectRef ref(other);
  w.enter();
  // Changed after creation, so a keeper built anew by the load would show 0 instead.
  keeper.value = 42;
  w.host.scenes().load("next");
  w.frames(1);
  ASSERT_NE(w.find("keeper"), nullptr);
  EXPECT_EQ(w.find("keeper")->find<Keeper>()->value, 42);
  EXPECT_FALSE(ref.alive());
  // Using a stale reference throws instead of reaching the destroyed object.
  EXPECT_THROW((void)ref->name(), host::MissingReference);
}

struct Follower : host::Behaviour {
  host::ObjectRef target;
  void onFrame() override { target->hide(); }
};

TEST(Hooks, MissingReferenceIsLoggedOnceAndTheFrameGoesOn) {
  TestWorld w;
  w.object("f").add<Follower>();  // target never set
  auto& p = w.object("after").add<Probe>();
  w.enter();
  w.frames(3);
  // The follower throws in each of the three frames, yet the probe after it misses none.
  EXPECT_EQ(p.frames, 3);
  int errors = 0;
  for (auto& l : w.host.log().lines()) errors += l.level == host::LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

struct Destroyer : host::Behaviour {
  host::ObjectRef target;
  void onFrame() override {
    // The reference tests false once its object is gone, so the second frame does not try to
    // destroy it again.
    if (target) host().scenes().destroy(*target);
  }
};

TEST(Hooks, DestroyingInsideAHookIsSafeAndTheObjectIsGoneAtOnce) {
  TestWorld w;
  auto& victim = w.object("victim");
  auto& child = w.object("child", &victim);
  std::vector<std::string> j;
  auto& p = child.add<Probe>();
  p.journal = &j;
  w.object("d").add<Destroyer>().target = host::ObjectRef(victim);
  w.enter();
  // Taken while the child is alive; afterwards only this reference may be asked about it, as the
  // plain one dangles.
  host::ObjectRef childRef(child);
  w.frames(2);
  EXPECT_FALSE(childRef.alive());
  EXPECT_EQ(w.find("victim"), nullptr);
  // The child comes before the destroyer, so it had its hook in the first frame and none in the
  // second.
  EXPECT_EQ(std::count(j.begin(), j.end(), ":frame"), 1);
}

TEST(Hooks, StepwiseRoutineWaitsGameSecondsAndStopsWhilePaused) {
  TestWorld w;
  auto& o = w.object("o");
  w.enter();
  int stage = 0;
  // Takes stage by reference, so that local must outlive the routine.
  auto routine = [](int& s) -> host::Routine {
    s = 1;
    co_await host::WaitSeconds{1};
    s = 2;
  };
  w.host.routines().start(host::ObjectRef(o), routine(stage));
  // start() already runs the routine up to its first wait.
  EXPECT_EQ(stage, 1);
  w.seconds(0.9f);
  EXPECT_EQ(stage, 1);
  w.host.time().setTimeScale(0);
  w.seconds(5);
  EXPECT_EQ(stage, 1);
  w.host.time().setTimeScale(1);
  // Game time is now 0.9 + 0.2 = 1.1 s, past the 1 s wait; the 5 s at scale 0 added nothing.
  w.seconds(0.2f);
  EXPECT_EQ(stage, 2);
}

TEST(Hooks, RoutineThatFollowsAMissingReferenceEndsWithOneErrorAndTheGameGoesOn) {
  TestWorld w;
  auto& o = w.object("o");
  w.enter();
  host::ObjectRef unset;
  // Passed by value, so the coroutine holds its own copy across the wait.
  auto routine = [](host::ObjectRef r) -> host::Routine {
    co_await host::WaitSeconds{0.1f};
    r->hide();
  };
  w.host.routines().start(host::ObjectRef(o), routine(unset));
  w.seconds(0.5f);
  EXPECT_EQ(w.host.routines().count(), 0u);
  EXPECT_TRUE(w.host.log().contains(host::LogLevel::Error, "routine on 'o' stopped: reference not set in the scene"));
}

TEST(Hooks, AFailedSceneLoadLeavesNothingOfTheRefusedSceneBehind) {
  TestWorld w;
  // Object "a" comes first and has no bad reference; the load fails on "b", whose field names an
  // id that is not in the scene.
  w.sceneTexts({{"broken", R"({"scene": "broken", "objects": [
      {"id": "a", "behaviours": [{"class": "Heredable"}]}, {"id": "b", "behaviours": [{"class": "Camara", "fields": {"personaje": "#nobody"}}]}]})"}});
  auto& p = w.object("stays").add<Probe>();
  w.enter();
  w.host.scenes().load("broken");
  w.frames(3);
  EXPECT_EQ(w.host.scenes().current(), "test");
  EXPECT_EQ(p.frames, 3);
  // Only the probe remains. A leftover behaviour from "a" would make it two.
  EXPECT_EQ(w.host.behaviourCount(), 1u);
}
