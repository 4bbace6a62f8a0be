#pragma once
// The render system of a context: the window (or its headless twin), the world pass over the
// renderers through the main camera, the overlay layers drawn after the world (the interface),
// screenshots, and the window's events.
//
// Backends:
//   Window    an SDL window: resizable, optional fullscreen, high-DPI aware (the screen is
//             measured in drawable pixels), nearest-neighbour scaling, one frame per display
//             refresh when vsync is on.
//   Offscreen no window: SDL's software renderer draws into a CPU image of the given size, so
//             tests and tools can read frames and write screenshots without a display.
//   Null      no drawing at all: frames are prepared (sorted, transformed, batched) and then
//             dropped. Benchmarks and most tests.
// A Window that cannot open falls back to Offscreen, with a warning.
//
// A frame: Update steps the particle systems; Render prepares the world list and the layers'
// lists and draws them into the back buffer; EndOfFrame presents it. So an end-of-frame
// routine sees the finished frame, and a screenshot taken then shows it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/system.h"
#include "engine/transform.h"

union SDL_Event;

namespace engine {

class Context;
class Renderer;
class Transform;
class Camera;
class ParticleSystem;
class RenderDevice;  // the SDL side, internal

enum class RenderBackend { Null, Offscreen, Window };

struct RenderOptions {
  RenderBackend backend = RenderBackend::Null;
  // Window: its size in window points; headless: the screen in pixels.
  int width = 1920;
  int height = 1080;
  std::string title = "Ragdoll Yard";
  bool fullscreen = false;  // desktop fullscreen
  bool resizable = true;
  bool vsync = true;
  bool highDpi = true;
};

// What the last Render did.
struct FrameStats {
  int renderersDrawn = 0;   // sprite, line and particle renderers that produced triangles
  int renderersCulled = 0;  // off screen, or nothing to draw
  int particles = 0;
  std::size_t quads = 0;            // world and layers together
  std::size_t batches = 0;          // device draw calls
  std::int64_t uploadedPixels = 0;  // texture pixels sent since the previous frame was drawn
};

class RenderSystem : public System {
 public:
  RenderSystem(Context& ctx, RenderOptions options);
  ~RenderSystem() override;

  // Adds the render system to `ctx` (or returns the one it has).
  static RenderSystem& Install(Context& ctx, RenderOptions options = {});
  static RenderSystem* Of(const Context& ctx);
  // The current context's render system, or null.
  static RenderSystem* Current();

  RenderBackend backend() const { return backend_; }
  // True when presenting waits for the display's refresh (a window with vsync).
  bool displayPaced() const { return backend_ == RenderBackend::Window && device_ && options_.vsync; }
  // The drawable size in pixels (the screen of Screen and the camera).
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  // Drawable pixels per window point (2 on a high-DPI display, 1 headless).
  float pixelScale() const { return pixelScale_; }
  // A window position in points (SDL's mouse and window coordinates, top-left origin) as a
  // screen point in pixels with the bottom-left origin.
  Vec2 WindowPointToScreen(float x, float y) const;
  // SDL finger coordinates (0..1, top-left origin) as a screen point.
  Vec2 NormalizedToScreen(float x, float y) const;
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  // Headless backends only: a new screen size (a window's size is the window's).
  void SetScreenSize(int width, int height);
  float dpi() const;

  // --- the window's events ---
  // Called for each event polled (after the render system has handled resizes and quit).
  using EventHook = std::function<void(const SDL_Event&)>;
  void SetEventHook(EventHook hook) { eventHook_ = std::move(hook); }
  // Drains SDL's queue. A quit event (window closed) asks the application to quit; F11 or
  // Alt+Enter toggles fullscreen; a resize changes the screen size before the hook sees it.
  void PollEvents();

  // --- layers drawn after the world, by ascending order (the interface uses 100) ---
  using LayerFn = std::function<void(DrawList&)>;
  int AddLayer(int order, LayerFn draw);  // returns an id for RemoveLayer
  void RemoveLayer(int id);

  // --- the frame ---
  void BeginFrame() override;      // hands physics the stacking order once it is there
  void Update(float dt) override;  // particle systems
  void Render() override;          // prepare and draw
  void EndOfFrame() override;      // present
  // Prepares the world and layer lists without drawing them (benchmarks, tests).
  void PrepareFrame();
  const DrawList& worldList() const { return world_; }
  const DrawList& layerList() const { return layers_; }
  const FrameStats& stats() const { return stats_; }

  // --- frames as pixels ---
  // The frame most recently drawn (top row first, RGBA), when the backend draws. False with a
  // warning on Null.
  bool ReadFrame(std::vector<Color32>& pixels, int& width, int& height);
  // Writes the frame as PNG: at once when this frame has been drawn and not yet presented
  // (an end-of-frame routine), else after the next frame is drawn. False when the backend
  // cannot draw or the write fails (both logged).
  bool CaptureScreenshot(const std::string& path);

  // --- internal: the renderers, cameras and particle systems of the context ---
  void Register(Renderer* r);
  void Unregister(Renderer* r);
  // How often the drawing order was sorted (tests).
  int sortCount() const { return sortCount_; }
  void RegisterCamera(Camera* c);
  void UnregisterCamera(Camera* c);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  Context& context() const { return ctx_; }
  std::uint64_t NextSerial() { return ++serial_; }

  RenderDevice* device() const { return device_.get(); }

 private:
  void BuildWorld();
  void BuildLayers();
  void Draw();
  bool WriteCapture(const std::string& path);
  void CollectExisting();

  Context& ctx_;
  RenderOptions options_;
  RenderBackend backend_;
  int width_ = 1920, height_ = 1080;
  float pixelScale_ = 1;
  bool fullscreen_ = false;
  std::unique_ptr<RenderDevice> device_;
  EventHook eventHook_;

  struct Layer {
    int id, order;
    LayerFn draw;
  };
  std::vector<Layer> layerFns_;
  int nextLayerId_ = 1;

  // The enabled renderers in drawing order, with the keys they were sorted by. Each renderer
  // knows its slot here (and in the particle list), kept through compaction and sorting. A
  // disabled renderer's slot is cleared (the frame may be walking the list) and compacted
  // before the next draw; the keys are read again each frame as the walk draws, and the list
  // sorted (and the frame drawn again) only when one changed so that the order did (the depth
  // is read again only when the transform's version moved). A renderer enabled joins at the
  // end and is merged into place before the next draw.
  struct SortKey {
    int layer, order;
    float z;
    std::uint32_t version;  // the transform's, when z was read
    std::uint64_t texture;  // the batch texture's id, 0 for none
    std::uint64_t serial;
    Renderer* renderer;
    const Transform* transform;  // the renderer's, for good
  };
  std::vector<SortKey> sorted_;
  std::size_t settled_ = 0;  // the first ones, in order as of the last frame; then arrivals
  static constexpr std::size_t kNoneCleared = static_cast<std::size_t>(-1);
  std::size_t firstCleared_ = kNoneCleared;  // the first slot cleared since the last compaction
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<Camera*> cameras_;
  static bool Before(const SortKey& a, const SortKey& b);
  static bool RefreshKey(SortKey& k);  // true when a key changed
  void Compact();
  void Reslot(std::size_t from = 0);
  void MergeArrivals();
  bool DrawRenderers(const Transform::Affine& toScreen);  // true when a settled key changed
  bool SettledInOrder() const;
  std::uint64_t serial_ = 0;
  int sortCount_ = 0;

  DrawList world_;
  DrawList layers_;
  FrameStats stats_;
  bool frameDrawn_ = false;  // drawn and not yet presented
  std::vector<std::string> pendingCaptures_;
  std::int64_t uploadMark_ = 0;
  bool physicsHooked_ = false;
};

}  // namespace engine
