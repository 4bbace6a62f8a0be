#include "input/CameraHandle.h"

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"

namespace game {
namespace {
constexpr float kHomeSize = 5.2f;
constexpr float kPlaySize = 5.5f;
constexpr float kZoomTime = 0.5f;
}  // namespace

void CameraHandle::Reflect(engine::Fields<CameraHandle>& f) {
  f("camera", &CameraHandle::camera)("cameraTransform", &CameraHandle::cameraTransform)(
      "shakeDuration", &CameraHandle::shakeDuration)("shakeMagnitude", &CameraHandle::shakeMagnitude);
}

void CameraHandle::Start() {
  if (engine::Transform* node = CameraNode()) originalPosition = node->localPosition();
}

engine::Camera* CameraHandle::TheCamera() const {
  if (engine::Camera* c = camera.Get()) return c;
  return engine::Camera::main();
}

engine::Transform* CameraHandle::CameraNode() const {
  if (engine::GameObject* go = cameraTransform.Get()) return &go->transform();
  return nullptr;
}

engine::Vec3 CameraHandle::GetPosition() const { return transform().position(); }

void CameraHandle::OnMainScene() {
  if (engine::Camera* c = TheCamera()) {
    engine::tween::Kill(*c);  // where it is, without completing
    engine::tween::OrthoSize(*c, kHomeSize, kZoomTime);
  }
  engine::tween::Kill(transform());
  engine::tween::MoveX(transform(), 0, kZoomTime);
}

void CameraHandle::OnGameScene() {
  if (engine::Camera* c = TheCamera()) {
    engine::tween::Kill(*c);
    engine::tween::OrthoSize(*c, kPlaySize, kZoomTime);
  }
}

void CameraHandle::ShakeCamera() { StartRoutine(Shake()); }

engine::Routine CameraHandle::Shake() {
  float timer = shakeDuration;
  while (timer > 0) {
    if (engine::Transform* node = CameraNode())
      node->SetLocalPosition(originalPosition + engine::Random::insideUnitSphere() * shakeMagnitude);
    timer -= engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (engine::Transform* node = CameraNode()) node->SetLocalPosition(originalPosition);
}

}  // namespace game
