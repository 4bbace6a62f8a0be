// The window: SDL's renderer (accelerated when the system has it) presenting to an SDL window.
#include <SDL.h>

#include <algorithm>

#include "engine/log.h"
#include "render_device.h"

namespace engine {

namespace {

// Owns one SDL texture. Release destroys it early and nulls the pointer, so the destructor does
// not destroy it again when the copy outlives the device.
struct SdlTexture : detail::DeviceTexture {
  SDL_Texture* texture = nullptr;
  ~SdlTexture() override {
    if (texture) SDL_DestroyTexture(texture);
  }
  void Release() override {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
  }
};

// Draws the lists through SDL's renderer. Open must succeed before drawing; Begin then fixes the
// output height that Submit uses to flip coordinates, and Present shows the result.
class SdlDevice final : public RenderDevice {
 public:
  // Tears down in reverse order of creation. Each step is guarded because Open may have stopped
  // halfway.
  ~SdlDevice() override {
    ForgetTextures();  // the copies belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(const RenderOptions& o, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    // Set only after success, so the destructor gives back the video subsystem only if this device
    // took it.
    videoInit_ = true;
    // Pixel art: scaled textures keep hard pixel edges.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(o.width, 1),
                               std::max(o.height, 1), flags);
    if (!window_) {
      error = SDL_GetError();
      return false;
    }
    const Uint32 vsync = o.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    renderer_ = SDL_CreateRenderer(window_, -1, static_cast<Uint32>(SDL_RENDERER_ACCELERATED) | vsync);
    // The second attempt drops the demand for acceleration, which lets SDL choose a software
    // renderer.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, vsync);
    if (!renderer_) {
      error = SDL_GetError();
      return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
      Log::Info(std::string("Render: window renderer '") + info.name + "'");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    OutputSize(outW_, outH_);
    return true;
  }

  SDL_Window* window() const override { return window_; }
  void OutputSize(int& w, int& h) const override {
    w = h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    // At least 1 by 1, even if the query fails or there is no renderer, so callers can divide by
    // the size.
    w = std::max(w, 1);
    h = std::max(h, 1);
  }
  void WindowSize(int& w, int& h) const override { SDL_GetWindowSize(window_, &w, &h); }
  void SetFullscreen(bool on) override { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

  void Begin(Color clear) override {
    // The window may have been resized since the last frame, and Submit flips positions and clips
    // with outH_.
    OutputSize(outW_, outH_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    Color32 c = Color32::From(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
  }

  void Submit(const DrawList& list) override {
    if (list.batches().empty()) return;
    const auto& verts = list.vertices();
    // The whole vertex list is converted once and shared by the batches, which select from it by
    // index.
    scratch_.resize(verts.size());
    const auto H = static_cast<float>(outH_);
    // Screen points and texture rows count from the bottom here; SDL counts from the top.
    for (std::size_t i = 0; i < verts.size(); ++i) {
      const Vertex& v = verts[i];
      // With an output height of 600, y 100 becomes 500; below, a texture coordinate of 0.25
      // becomes 0.75.
      scratch_[i].position = {v.position.x, H - v.position.y};
      scratch_[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
      scratch_[i].tex_coord = {v.uv.x, 1.0f - v.uv.y};
    }
    // SDL takes int indices, so this view relies on the list's index type being as wide as int.
    const auto* indices = reinterpret_cast<const int*>(list.indices().data());
    for (const DrawBatch& b : list.batches()) {
      if (b.indexCount == 0) continue;
      // The clip rectangle persists in the renderer, so an unclipped batch must remove the one an
      // earlier batch set.
      if (!b.clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
      } else if (b.clip.Empty()) {
        continue;
      } else {
        // SDL wants the top edge: at output height 600, a clip with y 100 and height 50 starts at
        // 450.
        SDL_Rect cr{b.clip.x, outH_ - (b.clip.y + b.clip.height), b.clip.width, b.clip.height};
        SDL_RenderSetClipRect(renderer_, &cr);
      }
      SDL_BlendMode mode = b.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
      SDL_Texture* t = nullptr;
      if (b.texture) {
        // Prepare returns only copies owned by this device, and MakeCopy creates those as
        // SdlTexture, so the cast holds. It may also upload pixels here; a texture without a copy
        // skips its batch.
        auto* dt = static_cast<SdlTexture*>(Prepare(*b.texture));
        if (!dt || !dt->texture) continue;
        t = dt->texture;
        SDL_SetTextureBlendMode(t, mode);
      } else {
        // Without a texture, SDL_RenderGeometry blends by the renderer's draw mode rather than a
        // texture's.
        SDL_SetRenderDrawBlendMode(renderer_, mode);
      }
      // Indices refer to the full vertex array, so its total count is passed while only the index
      // range changes per batch.
      SDL_RenderGeometry(renderer_, t, scratch_.data(), static_cast<int>(scratch_.size()), indices + b.firstIndex,
                         static_cast<int>(b.indexCount));
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
  }

  void Present() override { SDL_RenderPresent(renderer_); }

  bool ReadPixels(std::vector<Color32>& pixels, int& w, int& h) override {
    OutputSize(w, h);
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Color32{});
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
      Log::Error(std::string("Render: cannot read the frame: ") + SDL_GetError());
      return false;
    }
    return true;
  }

 protected:
  std::shared_ptr<detail::DeviceTexture> MakeCopy(const Texture2D& tex) override {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex.width(), tex.height());
    if (!t) {
      Log::Error("Render: cannot make a device texture for '" + tex.name() + "': " + SDL_GetError());
      return nullptr;
    }
    auto copy = std::make_shared<SdlTexture>();
    copy->texture = t;
    return copy;
  }
  bool UploadRows(detail::DeviceTexture& copy, const Texture2D& tex, int x, int top, int w, int h) override {
    auto& st = static_cast<SdlTexture&>(copy);
    if (!st.texture) return false;
    SDL_Rect r{x, top, w, h};
    // Steps to the rectangle's first pixel in the top-first store: width 64, top 2 and x 5 give
    // offset 133.
    const Color32* first = tex.deviceRows() + static_cast<std::size_t>(top) * static_cast<std::size_t>(tex.width()) +
                           static_cast<std::size_t>(x);
    // The pitch is a full texture row, not the rectangle's width, so SDL skips the pixels outside
    // it on each row.
    if (SDL_UpdateTexture(st.texture, &r, first, tex.width() * 4) != 0) {
      Log::Error("Render: texture upload of '" + tex.name() + "' failed: " + SDL_GetError());
      return false;
    }
    return true;
  }
  void ApplyFilter(detail::DeviceTexture& copy, FilterMode mode) override {
    auto& st = static_cast<SdlTexture&>(copy);
    if (st.texture)
      SDL_SetTextureScaleMode(st.texture, mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool videoInit_ = false;
  std::vector<SDL_Vertex> scratch_;
  int outW_ = 1, outH_ = 1;
};

}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::CreateWindowed(const RenderOptions& options, std::string& error) {
  auto d = std::make_unique<SdlDevice>();
  // On failure d is destroyed on return, and its destructor frees whatever Open had already
  // created.
  if (!d->Open(options, error)) return nullptr;
  return d;
}

}  // namespace engine
