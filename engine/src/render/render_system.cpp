/*
 * Owns the drawing device and the lists of enabled renderers, particle systems, cameras and extra
 * layers. Update steps the particles, Render builds the world and layer lists, submits them and
 * writes queued screenshots, and EndOfFrame presents the result. Renderers remember their slots in
 * the lists, so registration, removal and compaction have to keep slot and list in step. Screen
 * coordinates are pixels counted from the bottom left.
 */
#include "engine/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/application.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/time.h"
#include "physics_stacking.h"
#include "render_device.h"

namespace engine {

RenderSystem::RenderSystem(Context& ctx, RenderOptions options)
    : ctx_(ctx), options_(std::move(options)), backend_(options_.backend) {
  width_ = std::clamp(options_.width, 1, 8192);
  height_ = std::clamp(options_.height, 1, 8192);
  fullscreen_ = options_.fullscreen;
  std::string error;
  if (backend_ == RenderBackend::Window) {
    device_ = RenderDevice::CreateWindowed(options_, error);
    if (!device_) {
      Log::Warning("Render: no window (" + error + "); drawing offscreen instead");
      backend_ = RenderBackend::Offscreen;
    }
  }
  // A failed window has switched backend_ to Offscreen above, so this serves both the fallback and
  // a direct request. Any other backend leaves device_ null, and the drawing code checks for that.
  if (backend_ == RenderBackend::Offscreen && !device_) {
    device_ = RenderDevice::CreateOffscreen(width_, height_);
  }
  if (device_) {
    device_->OutputSize(width_, height_);
    int ww = 0, wh = 0;
    device_->WindowSize(ww, wh);
    // Pixels per window point: an output 1600 pixels wide in an 800 point window gives 2. A zero
    // width falls back to 1 to avoid dividing by it.
    pixelScale_ = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1.0f;
  }
  // Objects enabled before this system existed found none to register with in OnEnable, so they
  // are gathered here.
  CollectExisting();
  physicsHooked_ = InstallPhysicsStacking(ctx_);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::BeginFrame() {
  // Physics may be installed after rendering; it gets the stacking order on the first frame.
  if (!physicsHooked_) physicsHooked_ = InstallPhysicsStacking(ctx_);
}

RenderSystem& RenderSystem::Install(Context& ctx, RenderOptions options) {
  // A second call returns the system already installed and ignores its options.
  if (RenderSystem* rs = ctx.GetSystem<RenderSystem>()) return *rs;
  return ctx.AddSystem<RenderSystem>(ctx, std::move(options));
}

RenderSystem* RenderSystem::Of(const Context& ctx) { return ctx.GetSystem<RenderSystem>(); }

RenderSystem* RenderSystem::Current() {
  Context* c = Context::TryCurrent();
  return c ? Of(*c) : nullptr;
}

void RenderSystem::CollectExisting() {
  for (GameObject* o : ctx_.Objects()) {
    if (!o || !o->activeInHierarchy()) continue;
    for (Renderer* r : o->GetComponents<Renderer>())
      if (r->isActiveAndEnabled()) Register(r);
    for (Camera* c : o->GetComponents<Camera>())
      if (c->isActiveAndEnabled()) RegisterCamera(c);
  }
}

// ---------- registration ----------

void RenderSystem::Register(Renderer* r) {
  // The slot counts only if the entry there still points back to this renderer, so registering
  // twice adds nothing.
  if (r->drawSlot_ < sorted_.size() && sorted_[r->drawSlot_].renderer == r) return;
  const Transform& t = r->transform();
  // At the end, among the arrivals the next frame merges in.
  r->drawSlot_ = sorted_.size();
  // The entry holds copies of the layer, order, depth and transform version as they are at this
  // moment.
  sorted_.push_back({r->sortingLayer, r->sortingOrder, t.position().z, t.version(), 0, r->enableSerial(), r, &t});
  // Once, here: the frame walks the typed list.
  if (ParticleSystem* ps = r->stepped()) {
    r->stepSlot_ = particleSystems_.size();
    particleSystems_.push_back(ps);
  }
}

void RenderSystem::Unregister(Renderer* r) {
  // Slots are cleared, not erased: a renderer may be disabled while the frame walks the list.
  // Taking renderers out keeps the others in order, so it needs no new sort.
  if (r->drawSlot_ < sorted_.size() && sorted_[r->drawSlot_].renderer == r) {
    sorted_[r->drawSlot_].renderer = nullptr;
    // Remembers the lowest cleared slot: clearing 7 and then 3 leaves 3.
    firstCleared_ = std::min(firstCleared_, r->drawSlot_);
  }
  if (r->stepSlot_ < particleSystems_.size() && particleSystems_[r->stepSlot_] == r)
    particleSystems_[r->stepSlot_] = nullptr;
  r->drawSlot_ = r->stepSlot_ = Renderer::kNoSlot;
}

void RenderSystem::RegisterCamera(Camera* c) {
  // The search keeps a camera from being listed twice.
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderSystem::UnregisterCamera(Camera* c) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
}

// ---------- screen ----------

Vec2 RenderSystem::WindowPointToScreen(float x, float y) const {
  // Window points count from the top, screen pixels from the bottom. With scale 2 and height 900,
  // the point (100, 50) becomes (200, 800).
  return {x * pixelScale_, static_cast<float>(height_) - y * pixelScale_};
}

Vec2 RenderSystem::NormalizedToScreen(float x, float y) const {
  return {x * static_cast<float>(width_), static_cast<float>(height_) * (1.0f - y)};
}

void RenderSystem::SetFullscreen(bool on) {
  fullscreen_ = on;
  // Without a window only the flag changes; with one, the pixel size is read again after the
  // switch.
  if (device_ && device_->window()) {
    device_->SetFullscreen(on);
    device_->OutputSize(width_, height_);
  }
}

void RenderSystem::SetScreenSize(int w, int h) {
  if (device_ && device_->window()) {
    Log::Warning("Render: the screen of a window follows the window; SetScreenSize ignored");
    return;
  }
  // Sizes are held to 1 through 8192, so a request for 0 by 9000 becomes 1 by 8192.
  width_ = std::clamp(w, 1, 8192);
  height_ = std::clamp(h, 1, 8192);
  if (device_) device_->ResizeOffscreen(width_, height_);
}

float RenderSystem::dpi() const {
  float ddpi = 0;
  if (device_ && device_->window()) {
    int idx = SDL_GetWindowDisplayIndex(device_->window());
    // SDL reports the display's density, and the scale converts it to output pixels. If the query
    // fails or gives zero, 96 is used, which makes 192 at scale 2.
    if (idx >= 0 && SDL_GetDisplayDPI(idx, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi * pixelScale_;
  }
  return 96.0f * pixelScale_;
}

void RenderSystem::PollEvents() {
  if (!device_ || !device_->window()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Quitting does not end the loop; the remaining events are still drained and reach the hook.
    if (e.type == SDL_QUIT) Application::Quit();
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
      // The scale depends on both the output size and the window size, so both are measured again.
      // A zero width keeps the old scale.
      device_->OutputSize(width_, height_);
      int ww = 0, wh = 0;
      device_->WindowSize(ww, wh);
      if (ww > 0) pixelScale_ = static_cast<float>(width_) / static_cast<float>(ww);
    }
    // The desktop's usual keys for fullscreen: F11, or Alt+Enter.
    if (e.type == SDL_KEYDOWN && e.key.repeat == 0 &&
        (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
      SetFullscreen(!fullscreen_);
    // The hook sees each polled event, including those already handled above.
    if (eventHook_) eventHook_(e);
  }
}

// ---------- layers ----------

int RenderSystem::AddLayer(int order, LayerFn draw) {
  int id = nextLayerId_++;
  Layer l{id, order, std::move(draw)};
  // upper_bound places a new layer after those of equal order, so ties draw in the order they were
  // added. With orders 0, 5, 5, 8, another 5 goes in at index 3.
  auto at =
      std::upper_bound(layerFns_.begin(), layerFns_.end(), order, [](int o, const Layer& x) { return o < x.order; });
  layerFns_.insert(at, std::move(l));
  return id;
}

void RenderSystem::RemoveLayer(int id) {
  layerFns_.erase(std::remove_if(layerFns_.begin(), layerFns_.end(), [id](const Layer& l) { return l.id == id; }),
                  layerFns_.end());
}

// ---------- the frame ----------

void RenderSystem::Update(float dt) {
  float unscaled = ctx_.time().unscaledDeltaTime;
  // Indexed: a particle system's step never adds or removes renderers, but stay safe.
  for (std::size_t i = 0; i < particleSystems_.size(); ++i) {
    ParticleSystem* ps = particleSystems_[i];
    if (!ps) continue;
    // A system that has stopped is still stepped while it has particles, so those left over can
    // finish.
    if (ps->isPlaying() || ps->particleCount() > 0) ps->Simulate(ps->useUnscaledTime ? unscaled : dt);
  }
  // Closes the gaps Unregister left, keeping the order. For A, null, B, the last entry moves from
  // index 2 to 1 and the list shrinks to 2.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < particleSystems_.size(); ++i) {
    ParticleSystem* ps = particleSystems_[i];
    if (!ps) continue;
    if (kept != i) {
      // The slot must move with the entry, or Unregister would no longer find this system and
      // would leave its pointer behind.
      static_cast<Renderer*>(ps)->stepSlot_ = kept;
      particleSystems_[kept] = ps;
    }
    ++kept;
  }
  particleSystems_.resize(kept);
}

void RenderSystem::BuildLayers() {
  layers_.Clear();
  layers_.SetViewport({0, 0, static_cast<float>(width_), static_cast<float>(height_)});
  // A copy: a layer may add or remove layers while it draws.
  std::vector<Layer> fns = layerFns_;
  for (const Layer& l : fns) {
    // One failing layer does not stop those after it; what it had already added to the list stays.
    try {
      l.draw(layers_);
    } catch (const std::exception& e) {
      Log::Error(std::string("Render: a layer failed while drawing: ") + e.what());
    }
  }
}

void RenderSystem::PrepareFrame() {
  // Clears the figures of the last frame; uploadedPixels is filled in later by Draw, the others
  // below.
  stats_ = {};
  BuildWorld();
  BuildLayers();
  stats_.quads = world_.quadCount() + layers_.quadCount();
  stats_.batches = world_.batches().size() + layers_.batches().size();
}

void RenderSystem::Draw() {
  if (!device_) return;
  Camera* cam = Camera::main();
  device_->Begin(cam ? cam->backgroundColor : Color::Black());
  // The world goes first, so the layers land on top of it.
  device_->Submit(world_);
  device_->Submit(layers_);
  // Since the last frame: the Apply calls between frames and the first copies made here.
  stats_.uploadedPixels = device_->uploadedPixels() - uploadMark_;
  // The device's counter only grows, so the mark turns it into a per-frame figure: totals of 1000
  // and then 1500 report 500 for the second frame.
  uploadMark_ = device_->uploadedPixels();
  frameDrawn_ = true;
}

void RenderSystem::Render() {
  PrepareFrame();
  Draw();
  // Captures are written before EndOfFrame presents, because SDL does not keep the back buffer's
  // contents after presenting. The queue is moved out first, so it is empty while the files are
  // written.
  if (!pendingCaptures_.empty()) {
    auto paths = std::move(pendingCaptures_);
    pendingCaptures_.clear();
    for (const auto& p : paths) WriteCapture(p);
  }
}

void RenderSystem::EndOfFrame() {
  // Presents only if Draw ran since the last call, so a skipped frame does not present stale
  // contents.
  if (device_ && frameDrawn_) device_->Present();
  frameDrawn_ = false;
}

// ---------- frames as pixels ----------

bool RenderSystem::ReadFrame(std::vector<Color32>& pixels, int& w, int& h) {
  if (!device_) {
    Log::Warning("Render: no frame to read: nothing is drawn on the Null backend");
    return false;
  }
  return device_->ReadPixels(pixels, w, h);
}

bool RenderSystem::WriteCapture(const std::string& path) {
  std::vector<Color32> px;
  int w = 0, h = 0;
  if (!ReadFrame(px, w, h)) return false;
  for (Color32& c : px) c.a = 255;  // a screenshot is opaque whatever the blending left
  // The surface borrows px instead of copying it, so px must outlive it. Rows are tightly packed,
  // four bytes per pixel.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error("Render: cannot write screenshot '" + path + "': " + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) Log::Error("Render: cannot write screenshot '" + path + "': " + IMG_GetError());
  return ok;
}

bool RenderSystem::CaptureScreenshot(const std::string& path) {
  if (!device_) {
    Log::Warning("Render: no screenshot '" + path + "': nothing is drawn on the Null backend");
    return false;
  }
  // Between Draw and EndOfFrame the picture can be read at once and the result is that of the
  // write. Otherwise the path waits for the next Render, and true means only that it was queued.
  if (frameDrawn_) return WriteCapture(path);
  pendingCaptures_.push_back(path);
  return true;
}

}  // namespace engine
