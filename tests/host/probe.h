/*
 * Records the hooks the host calls on a behaviour, so that tests can check their number, their
 * order and the other object involved. Nothing is ever reset, so the values are totals since
 * creation.
 */
#pragma once
// A behaviour that records the order of its hooks into a shared journal.
#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/scene_object.h"

namespace testsupport {

struct Probe : host::Behaviour {
  // Not owned: probes may share one vector, which must outlive them. While it is null nothing is
  // noted, but the counters still run.
  std::vector<std::string>* journal = nullptr;
  std::string label;
  int creates = 0, starts = 0, frames = 0, steps = 0;
  std::vector<std::string> triggers, contacts, contactEnds, contacts3D;

  void note(const std::string& what) {
    if (journal) journal->push_back(label + ":" + what);
  }
  void onCreate() override {
    ++creates;
    note("create");
  }
  void onStart() override {
    ++starts;
    note("start");
  }
  void onFrame() override {
    ++frames;
    note("frame");
  }
  void onPhysicsStep() override {
    ++steps;
    note("step");
  }
  // Triggers keep the other object's tag; the contact lists keep its name.
  void onTriggerEnter(host::SceneObject& other) override { triggers.push_back(other.tag); }
  void onContact(host::SceneObject& other) override { contacts.push_back(other.name()); }
  void onContactEnd(host::SceneObject& other) override { contactEnds.push_back(other.name()); }
  void onContact3D(host::SceneObject& other) override { contacts3D.push_back(other.name()); }
};

}  // namespace testsupport
