#pragma once
// An orthographic camera looking down +z at the x-y plane. It shows orthographicSize world
// units from the centre of the screen to its top edge (so 2 x size in height and aspect x that
// in width), centred on its object's world position and turned by its world rotation.
//
// Screen points are pixels with the origin at the bottom-left corner and y up (touches are
// measured the same way); z is the distance in front of the camera. Viewport points are the
// same in 0..1.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/serialize_fwd.h"
#include "engine/transform.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  Camera();

  float orthographicSize = 5.0f;  // half the view height, world units; kept above 0.0001
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  // Which camera draws when several are enabled: the highest depth is the main one drawn;
  // the "MainCamera" tag wins over depth for Camera::main().
  float depth = 0;

  static void Reflect(Fields<Camera>& f);
  const char* TypeName() const override { return "Camera"; }

  // The camera tagged "MainCamera" that is enabled and active, else the enabled camera with the
  // highest depth, else null (of the current context).
  static Camera* main();

  // The screen it draws to, in pixels (the render system's screen; 1920 x 1080 without one).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width / height

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  // The ray through a screen point: starts on the camera's plane and runs along +z.
  Ray ScreenPointToRay(Vec3 screen) const;
  // World units per screen pixel.
  float UnitsPerPixel() const;
  // The map from world x-y to screen pixels for a screen of the given size (the world pass
  // draws through it; interface code can place things over world objects with it).
  Transform::Affine WorldToScreenMatrix(int screenWidth, int screenHeight) const;

  // The conversion for a given screen size, without a render system (tests, tools).
  Vec3 ScreenToWorldPoint(Vec3 screen, int screenWidth, int screenHeight) const;
  Vec3 WorldToScreenPoint(Vec3 world, int screenWidth, int screenHeight) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
