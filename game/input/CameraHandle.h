#pragma once
// The camera rig of the play scene: the orthographic main camera hangs under the rig, and the
// rig is where the screen centre is. It zooms between the home screen (size 5.2, centred) and
// play (size 5.5), and shakes the camera for the biggest blast.
#include "core/SceneSingleton.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/serialize_fwd.h"
#include "input/PlayView.h"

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
  // The orthographic sizes of play and of the home screen on this screen: 5.5 and 5.2 on a
  // 16:9 screen, more on a narrower one so that the walls stay its edges.
  float PlaySize() const;
  float HomeSize() const;
  // A short random shake of the camera's node; overlapping shakes run side by side and the last
  // to finish puts the camera back where it was when the rig started.
  void ShakeCamera();

 protected:
  void Start() override;
  // Keeps the ground strip above the banner's strip whatever the zoom, and after a change of
  // the screen's size frames the yard anew (walls, top, zoom).
  void LateUpdate() override;

 private:
  engine::Routine Shake();
  // The `camera` field, else the scene's main camera.
  engine::Camera* TheCamera() const;
  engine::Transform* CameraNode() const;
  void FitScreen();

  float nominal_ = 0;  // the zoom last asked for (sized for 16:9): 5.2 or 5.5; 0 before any
  int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace game
