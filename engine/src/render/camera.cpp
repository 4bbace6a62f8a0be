/*
 * Maps points between world, screen and viewport space for an orthographic camera, and picks the
 * main camera. WorldToScreenMatrix holds the whole mapping, and the point conversions apply it or
 * its inverse, so both directions agree. Overloads without a size use the render system's screen,
 * or the reference size when there is none. Enabled cameras register with that system, whose list
 * main() searches.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/render/render_system.h"
#include "engine/serialize.h"

namespace engine {

namespace {
constexpr int kReferenceWidth = 1920;
constexpr int kReferenceHeight = 1080;

RenderSystem* SystemOf(const Camera& c) { return RenderSystem::Of(c.gameObject().context()); }
}  // namespace

Camera::Camera() { SetTicks(0); }

void Camera::Reflect(Fields<Camera>& f) {
  f("orthographicSize", &Camera::orthographicSize);
  f("backgroundColor", &Camera::backgroundColor);
  f("depth", &Camera::depth);
}

// A tagged camera beats any untagged one, and depth decides only between equals: tagged at depth
// -1 wins over untagged at 10. On a full tie the earlier one in the list stays.
Camera* Camera::main() {
  Context* ctx = Context::TryCurrent();
  if (!ctx) return nullptr;
  std::vector<Camera*> found;
  const std::vector<Camera*>* list = nullptr;
  if (RenderSystem* rs = RenderSystem::Of(*ctx)) {
    list = &rs->cameras();
  } else {
    found = ctx->FindObjectsOfType<Camera>();
    list = &found;
  }
  Camera* best = nullptr;
  for (Camera* c : *list) {
    if (!c || !c->isActiveAndEnabled()) continue;
    bool tagged = c->CompareTag("MainCamera");
    bool bestTagged = best && best->CompareTag("MainCamera");
    if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->depth > best->depth)) best = c;
  }
  return best;
}

int Camera::pixelWidth() const {
  RenderSystem* rs = SystemOf(*this);
  return rs ? rs->screenWidth() : kReferenceWidth;
}
int Camera::pixelHeight() const {
  RenderSystem* rs = SystemOf(*this);
  return rs ? rs->screenHeight() : kReferenceHeight;
}
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Transform::Affine Camera::WorldToScreenMatrix(int w, int h) const {
  float size = std::max(orthographicSize, 0.0001f);
  // orthographicSize is half the visible height: size 5 on 1080 pixels gives 108 pixels per unit.
  // The lower bounds on size and height keep the scale finite and above zero.
  float ppu = static_cast<float>(std::max(h, 1)) / (2.0f * size);
  const Transform& t = transform();
  Vec3 pos = t.position();
  float r = t.rotation() * kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  // screen = R(-r) * (world - pos) * ppu + centre
  Transform::Affine m;
  // With the camera turned 90 degrees at that scale, a point one unit above it lands 108 pixels
  // right of the centre.
  m.a = c * ppu;
  m.b = -s * ppu;
  m.c = s * ppu;
  m.d = c * ppu;
  // The offset puts the camera's own position at the middle of the screen.
  m.tx = static_cast<float>(w) * 0.5f - (m.a * pos.x + m.c * pos.y);
  m.ty = static_cast<float>(h) * 0.5f - (m.b * pos.x + m.d * pos.y);
  m.tz = -pos.z;
  return m;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, int w, int h) const { return WorldToScreenMatrix(w, h).Apply(world); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen, int w, int h) const {
  return WorldToScreenMatrix(w, h).Inverse().Apply(screen);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ScreenToWorldPoint(screen, pixelWidth(), pixelHeight()); }
Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world, pixelWidth(), pixelHeight()); }

Vec3 Camera::ScreenToViewportPoint(Vec3 p) const {
  return {p.x / static_cast<float>(pixelWidth()), p.y / static_cast<float>(pixelHeight()), p.z};
}
Vec3 Camera::ViewportToScreenPoint(Vec3 p) const {
  return {p.x * static_cast<float>(pixelWidth()), p.y * static_cast<float>(pixelHeight()), p.z};
}
Vec3 Camera::ViewportToWorldPoint(Vec3 p) const { return ScreenToWorldPoint(ViewportToScreenPoint(p)); }
Vec3 Camera::WorldToViewportPoint(Vec3 p) const { return ScreenToViewportPoint(WorldToScreenPoint(p)); }

// The incoming z is ignored: rays start at the camera's depth and run parallel along +z.
Ray Camera::ScreenPointToRay(Vec3 screen) const {
  Vec3 o = ScreenToWorldPoint({screen.x, screen.y, 0});
  return {o, {0, 0, 1}};
}

float Camera::UnitsPerPixel() const {
  // The inverse of the matrix's scale, with the same lower bound on size so the two agree.
  return 2.0f * std::max(orthographicSize, 0.0001f) / static_cast<float>(pixelHeight());
}

void Camera::OnEnable() {
  if (RenderSystem* rs = SystemOf(*this)) rs->RegisterCamera(this);
}
void Camera::OnDisable() {
  if (RenderSystem* rs = SystemOf(*this)) rs->UnregisterCamera(this);
}

}  // namespace engine
