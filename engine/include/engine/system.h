#pragma once
// An engine system (physics, rendering, input, audio, tweens) hooks into the frame at fixed
// points. Systems are called in the order they were added to the context.
namespace engine {

class GameObject;

class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame() {}             // before anything else: input polling
  virtual void FixedStep(float /*dt*/) {}  // after the behaviours' FixedUpdate, per step
  virtual void Update(float /*dt*/) {}     // after the behaviours' Update and the routines
  virtual void LateUpdate() {}             // after the behaviours' LateUpdate
  virtual void Render() {}                 // preparing and presenting the frame
  virtual void EndOfFrame() {}             // after end-of-frame routines
  // An object's layer changed (physics filters follow it).
  virtual void OnLayerChanged(GameObject& /*obj*/) {}
};

}  // namespace engine
