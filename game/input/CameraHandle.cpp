/*
 * Frames the yard for the screen's shape, zooms between the home and play views, and shakes the
 * camera. nominal_ holds the view's size before fitting: OnMainScene and OnGameScene set it and
 * start a zoom to the fitted size, and FitScreen uses it to refit when the screen changes.
 * FitScreen also keeps this object's height in step every frame, while the shake offsets the local
 * position of the cameraTransform node.
 */
#include "input/CameraHandle.h"

#include <cmath>

#include "ads/AdBannerSize.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/serialize.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "input/BlockManager.h"

namespace game {
namespace {
constexpr float kZoomTime = 0.5f;

// The scene's map blocks, without making a stand-in when there are none.
BlockManager* Blocks() { return BlockManager::HasInstance() ? BlockManager::Instance() : nullptr; }
}  // namespace

void CameraHandle::Reflect(engine::Fields<CameraHandle>& f) {
  f("camera", &CameraHandle::camera);
  f("cameraTransform", &CameraHandle::cameraTransform);
  f("shakeDuration", &CameraHandle::shakeDuration);
  f("shakeMagnitude", &CameraHandle::shakeMagnitude);
}

void CameraHandle::Start() {
  if (engine::Transform* node = CameraNode()) originalPosition = node->localPosition();
  // A zoom asked for before the first frame has already said which view this is.
  if (engine::Camera* c = TheCamera(); c && nominal_ <= 0) nominal_ = c->orthographicSize;
  // Comes after nominal_ is set, because a refit multiplies by it.
  FitScreen();
}

float CameraHandle::PlaySize() const {
  const BlockManager* blocks = Blocks();
  if (!blocks) return kPlayViewSize;
  return FramePlayView(kPlayViewSize, engine::Screen::width(), engine::Screen::height(), kBannerMaxHeightPx,
                       blocks->YardHalfWidth(), blocks->GroundTop())
      .size;
}

// The home view is scaled by the same factor as the play view. FitScreen gets the same result from
// nominal_, so a zoom and a refit end at the same size.
float CameraHandle::HomeSize() const { return PlaySize() * (kHomeViewSize / kPlayViewSize); }

void CameraHandle::LateUpdate() { FitScreen(); }

// Without map blocks there is no yard to frame: the camera is left as it is.
void CameraHandle::FitScreen() {
  BlockManager* blocks = Blocks();
  engine::Camera* c = TheCamera();
  if (!blocks || !c) return;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  const PlayView play =
      FramePlayView(kPlayViewSize, w, h, kBannerMaxHeightPx, blocks->YardHalfWidth(), blocks->GroundTop());
  // Walls and size are refitted only when the pixel size changes; otherwise a running zoom would
  // be cut off each frame.
  if (w != screenWidth_ || h != screenHeight_) {
    screenWidth_ = w;
    screenHeight_ = h;
    blocks->FitWalls(play.halfWidth);
    // The zoom of the moment, fitted to the new shape (a running zoom ends there at once).
    const float fitted = nominal_ * (play.size / kPlayViewSize);
    if (std::fabs(fitted - c->orthographicSize) > 1e-4f) {
      engine::tween::Kill(*c);
      c->orthographicSize = fitted;
    }
  }
  engine::Vec3 p = transform().position();
  // The centre depends on the current size, so it is worked out again in each frame of a zoom; x
  // is kept for the MoveX of OnMainScene.
  const float y = ViewCenterY(c->orthographicSize, h, kBannerMaxHeightPx, blocks->GroundTop());
  if (std::fabs(p.y - y) > 1e-5f) transform().SetPosition({p.x, y, p.z});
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
    nominal_ = kHomeViewSize;
    engine::tween::OrthoSize(*c, HomeSize(), kZoomTime);
  }
  engine::tween::Kill(transform());
  engine::tween::MoveX(transform(), 0, kZoomTime);
}

void CameraHandle::OnGameScene() {
  if (engine::Camera* c = TheCamera()) {
    engine::tween::Kill(*c);
    nominal_ = kPlayViewSize;
    engine::tween::OrthoSize(*c, PlaySize(), kZoomTime);
  }
}

void CameraHandle::ShakeCamera() { StartRoutine(Shake()); }

engine::Routine CameraHandle::Shake() {
  float timer = shakeDuration;
  while (timer > 0) {
    // The offset is added to the stored position, not the current one, so frames do not add up to
    // a drift. The node is looked up anew because it may be gone after a wait.
    if (engine::Transform* node = CameraNode())
      node->SetLocalPosition(originalPosition + engine::Random::insideUnitSphere() * shakeMagnitude);
    timer -= engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (engine::Transform* node = CameraNode()) node->SetLocalPosition(originalPosition);
}

}  // namespace game
