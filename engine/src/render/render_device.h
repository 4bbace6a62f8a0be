#pragma once
// Internal: where the render system's lists are drawn. Two devices: an SDL window with its
// renderer, and a CPU rasteriser drawing into an image of its own (the offscreen twin, exact
// and the same on every machine, so tests can read its pixels).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device_texture.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

struct SDL_Window;

namespace engine {

class RenderDevice {
 public:
  // Null with the cause in `error` when SDL cannot give a window or a renderer.
  static std::unique_ptr<RenderDevice> CreateWindowed(const RenderOptions& options, std::string& error);
  static std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height);
  virtual ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  virtual SDL_Window* window() const { return nullptr; }
  // Drawable size in pixels.
  virtual void OutputSize(int& w, int& h) const = 0;
  // Window size in points (the image's size offscreen).
  virtual void WindowSize(int& w, int& h) const { OutputSize(w, h); }
  virtual bool ResizeOffscreen(int /*w*/, int /*h*/) { return false; }
  virtual void SetFullscreen(bool /*on*/) {}

  virtual void Begin(Color clear) = 0;
  virtual void Submit(const DrawList& list) = 0;
  virtual void Present() {}
  // The frame, top row first.
  virtual bool ReadPixels(std::vector<Color32>& pixels, int& w, int& h) = 0;

  // Makes sure `tex` has a current copy here (a first copy sends every pixel); null when the
  // device cannot hold it.
  detail::DeviceTexture* Prepare(const Texture2D& tex);
  // Sends `rect` (bottom-left origin) of the texture's pixels to its copy here, counted.
  void Upload(Texture2D& tex, RectInt rect);
  std::int64_t uploadedPixels() const { return uploaded_; }

 protected:
  RenderDevice() = default;
  virtual std::shared_ptr<detail::DeviceTexture> MakeCopy(const Texture2D& tex) = 0;
  // `top` is the rect's first row in the texture's top-first store.
  virtual bool UploadRows(detail::DeviceTexture& copy, const Texture2D& tex, int x, int top, int w, int h) = 0;
  virtual void ApplyFilter(detail::DeviceTexture& /*copy*/, FilterMode /*mode*/) {}
  // Lets go of every copy (before the device's own resources go).
  void ForgetTextures();

 private:
  std::vector<std::weak_ptr<detail::DeviceTexture>> textures_;
  std::int64_t uploaded_ = 0;
};

}  // namespace engine
