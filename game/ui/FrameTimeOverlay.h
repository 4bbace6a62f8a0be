#pragma once
// The frame-time overlay, F3 on a desktop: frames per second, the frame's time split into
// physics, behaviours, interface and drawing, and the bodies, contacts and draw calls, in a
// corner over everything. Off (as it starts) it makes nothing and times nothing; on, it turns
// on the context's frame timing and writes its figures four times a second, averaged over
// those frames, so its own text is not made again every frame.
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/serialize_fwd.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class FrameTimeOverlay : public engine::Component {
 public:
  static void Reflect(engine::Fields<FrameTimeOverlay>&) {}
  const char* TypeName() const override { return "FrameTimeOverlay"; }

  bool shown() const { return shown_; }
  void SetShown(bool on);
  // The overlay's figures as last written, one a line (empty while it is off).
  const std::string& text() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void Sample();

  bool shown_ = false;
  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<engine::Text> names_, text_;
  // Sums over the frames since the figures were last written.
  struct Sums {
    int frames = 0;
    double seconds = 0, physics = 0, behaviours = 0, interface = 0, drawing = 0;
  } sums_;
};

}  // namespace game
