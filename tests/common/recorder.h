/*
 * Gathers entries from all Recorders in one list, in the order their hooks run. Awake, OnEnable,
 * Start and Update also call an optional function, which lets a test act in the middle of a
 * lifecycle step.
 */
#pragma once
// A behaviour that writes each lifecycle hook it receives into a shared journal, for tests
// of call order.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/serialize.h"

namespace testing_support {

// Returned by reference, so a test can clear it as well as read it; entries last for the whole
// process until someone does.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Behaviour {
 public:
  std::string label = "?";
  engine::Ref<engine::GameObject> target;  // a reference for copy and loader tests
  int number = 0;
  std::function<void(Recorder&)> onAwake, onUpdate, onEnable, onStart;

  static void Reflect(engine::Fields<Recorder>& f) {
    f("label", &Recorder::label);
    f("target", &Recorder::target);
    f("number", &Recorder::number);
  }
  static void Register() { engine::RegisterComponent<Recorder>("Recorder"); }

  void Awake() override {
    // Noted before the callback runs, so hooks that the callback triggers are journalled after
    // this entry.
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override {
    Note("OnEnable");
    if (onEnable) onEnable(*this);
  }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // A Recorder labelled "A" writes "A:Awake".
  void Note(const char* hook) { Journal().push_back(label + ":" + hook); }
};

}  // namespace testing_support
