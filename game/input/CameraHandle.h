#pragma once
// The camera rig of the play scene: the orthographic main camera hangs under the rig, and the
// rig is where the screen centre is. It zooms between the home screen (size 5.2, centred) and
// play (size 5.5), and shakes the camera for the biggest blast.
#include "core/SceneSingleton.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/serialize.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CameraHandle : public SceneSingleton<CameraHandle> {
 public:
  engine::Ref<engine::Camera> camera;               // the orthographic main camera
  engine::Ref<engine::GameObject> cameraTransform;  // the camera's own node under the rig; shaken
  float shakeDuration = 0.5f;                       // seconds
  float shakeMagnitude = 0.1f;                      // largest offset, world units
  engine::Vec3 originalPosition{};                  // cameraTransform's local position at Start

  static void Reflect(engine::Fields<CameraHandle>& f);
  const char* TypeName() const override { return "CameraHandle"; }

  // The rig's world position: its x is the screen centre the drag manager pulls towards.
  engine::Vec3 GetPosition() const;
  // Home screen: the closer, centred view.
  void OnMainScene();
  // Play: the wider view.
  void OnGameScene();
  // A short random shake of the camera's node; overlapping shakes run side by side and the last
  // to finish puts the camera back where it was when the rig started.
  void ShakeCamera();

 protected:
  void Start() override;

 private:
  engine::Routine Shake();
  // The `camera` field, else the scene's main camera.
  engine::Camera* TheCamera() const;
  engine::Transform* CameraNode() const;
};

}  // namespace game
