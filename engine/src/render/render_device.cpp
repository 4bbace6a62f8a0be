#include "render_device.h"

#include <algorithm>

#include "device_texture.h"
#include "engine/log.h"

namespace engine {

std::unique_ptr<RenderDevice> RenderDevice::CreateWindowed(const RenderOptions& o, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<RenderDevice> d(new RenderDevice());
  d->videoInit_ = true;
  // Pixel art: scaled textures keep hard pixel edges.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  d->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(o.width, 1),
                                std::max(o.height, 1), flags);
  if (!d->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  const Uint32 vsync = o.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
  d->renderer_ = SDL_CreateRenderer(d->window_, -1, static_cast<Uint32>(SDL_RENDERER_ACCELERATED) | vsync);
  if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, vsync);
  if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!d->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  d->OutputSize(d->outW_, d->outH_);
  return d;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height, std::string& error) {
  std::unique_ptr<RenderDevice> d(new RenderDevice());
  if (!d->ResizeOffscreen(width, height)) {
    error = SDL_GetError();
    return nullptr;
  }
  return d;
}

RenderDevice::~RenderDevice() {
  // Texture copies first: they belong to the renderer.
  for (auto& w : textures_)
    if (auto t = w.lock()) {
      if (t->texture) SDL_DestroyTexture(t->texture);
      t->texture = nullptr;
      t->owner = nullptr;
    }
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderDevice::OutputSize(int& w, int& h) const {
  w = h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) {
    w = std::max(w, 1);
    h = std::max(h, 1);
  }
}

void RenderDevice::WindowSize(int& w, int& h) const {
  if (window_) {
    SDL_GetWindowSize(window_, &w, &h);
  } else {
    OutputSize(w, h);
  }
}

bool RenderDevice::ResizeOffscreen(int w, int h) {
  if (window_) return false;
  w = std::clamp(w, 1, 8192);
  h = std::clamp(h, 1, 8192);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // A software renderer draws into one surface for life: a new size is a new renderer, and
  // the texture copies of the old one go with it (they are made again on the next draw).
  for (auto& wk : textures_)
    if (auto t = wk.lock()) {
      if (t->texture) SDL_DestroyTexture(t->texture);
      t->texture = nullptr;
      t->owner = nullptr;
    }
  textures_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = s;
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) return false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  outW_ = w;
  outH_ = h;
  return true;
}

void RenderDevice::SetFullscreen(bool on) {
  if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void RenderDevice::Begin(Color clear) {
  OutputSize(outW_, outH_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  Color32 c = Color32::From(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

SDL_Texture* RenderDevice::Prepare(const Texture2D& ctex) {
  auto& tex = const_cast<Texture2D&>(ctex);  // the device copy is a cache of the pixels
  detail::DeviceTexture* dt = tex.deviceTexture();
  if (!dt || dt->owner != this || !dt->texture) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex.width(), tex.height());
    if (!t) {
      Log::Error("Render: cannot make a device texture for '" + tex.name() + "': " + SDL_GetError());
      return nullptr;
    }
    auto shared = std::make_shared<detail::DeviceTexture>();
    shared->texture = t;
    shared->owner = this;
    shared->width = tex.width();
    shared->height = tex.height();
    tex.SetDeviceTexture(shared);
    if (textures_.size() > 64 && textures_.size() % 64 == 0)
      textures_.erase(std::remove_if(textures_.begin(), textures_.end(), [](auto& w) { return w.expired(); }),
                      textures_.end());
    textures_.push_back(shared);
    dt = shared.get();
    Upload(tex, {0, 0, tex.width(), tex.height()});
    tex.ClearDirty();
  }
  int filter = static_cast<int>(tex.filterMode());
  if (dt->filter != filter) {
    SDL_SetTextureScaleMode(dt->texture,
                            tex.filterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    dt->filter = filter;
  }
  return dt->texture;
}

void RenderDevice::Upload(Texture2D& tex, RectInt r) {
  detail::DeviceTexture* dt = tex.deviceTexture();
  if (!dt || !dt->texture || r.Empty()) return;
  int W = tex.width(), H = tex.height();
  int top = H - (r.y + r.height);  // the rect's top row in the store's top-first order
  SDL_Rect sr{r.x, top, r.width, r.height};
  const Color32* first =
      tex.deviceRows() + static_cast<std::size_t>(top) * static_cast<std::size_t>(W) + static_cast<std::size_t>(r.x);
  if (SDL_UpdateTexture(dt->texture, &sr, first, W * 4) != 0) {
    Log::Error("Render: texture upload of '" + tex.name() + "' failed: " + SDL_GetError());
    return;
  }
  std::int64_t n = static_cast<std::int64_t>(r.width) * r.height;
  tex.NoteUpload(n);
  uploaded_ += n;
}

void RenderDevice::Submit(const DrawList& list) {
  const auto& verts = list.vertices();
  if (list.batches().empty()) return;
  scratch_.resize(verts.size());
  const float H = static_cast<float>(outH_);
  // Screen points and texture rows both count from the bottom here; SDL counts from the top.
  for (std::size_t i = 0; i < verts.size(); ++i) {
    const Vertex& v = verts[i];
    scratch_[i].position = {v.position.x, H - v.position.y};
    scratch_[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
    scratch_[i].tex_coord = {v.uv.x, 1.0f - v.uv.y};
  }
  const auto* indices = reinterpret_cast<const int*>(list.indices().data());
  for (const DrawBatch& b : list.batches()) {
    if (b.indexCount == 0) continue;
    if (!b.clipped) {
      SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (b.clip.Empty()) {
      continue;
    } else {
      SDL_Rect cr{b.clip.x, outH_ - (b.clip.y + b.clip.height), b.clip.width, b.clip.height};
      SDL_RenderSetClipRect(renderer_, &cr);
    }
    SDL_BlendMode mode = b.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* t = nullptr;
    if (b.texture) {
      t = Prepare(*b.texture);
      if (!t) continue;
      SDL_SetTextureBlendMode(t, mode);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    SDL_RenderGeometry(renderer_, t, scratch_.data(), static_cast<int>(scratch_.size()), indices + b.firstIndex,
                       static_cast<int>(b.indexCount));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void RenderDevice::Present() {
  if (window_) SDL_RenderPresent(renderer_);
  // The offscreen image simply keeps the frame.
}

bool RenderDevice::ReadPixels(std::vector<Color32>& pixels, int& w, int& h) {
  OutputSize(w, h);
  pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Color32{});
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
    Log::Error(std::string("Render: cannot read the frame: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
