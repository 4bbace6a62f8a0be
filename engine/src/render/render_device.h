#pragma once
// Internal: the SDL side of the render system. A window with its renderer, or SDL's software
// renderer drawing into a CPU image (the offscreen twin). Texture copies made here are
// destroyed with the device.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"

namespace engine {

namespace detail {
struct DeviceTexture;
}

class RenderDevice {
 public:
  // Null with the cause in `error` when SDL cannot give a window or a renderer.
  static std::unique_ptr<RenderDevice> CreateWindowed(const RenderOptions& options, std::string& error);
  static std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height, std::string& error);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  SDL_Window* window() const { return window_; }
  // Drawable size in pixels.
  void OutputSize(int& w, int& h) const;
  // Window size in points (the offscreen image's size headless).
  void WindowSize(int& w, int& h) const;
  bool ResizeOffscreen(int w, int h);
  void SetFullscreen(bool on);

  void Begin(Color clear);
  void Submit(const DrawList& list);
  void Present();
  bool ReadPixels(std::vector<Color32>& pixels, int& w, int& h);

  // Makes sure `tex` has a current copy here (a first copy sends every pixel).
  SDL_Texture* Prepare(const Texture2D& tex);
  // Sends `rect` (bottom-left origin) of the texture's pixels to its copy here.
  void Upload(Texture2D& tex, RectInt rect);
  std::int64_t uploadedPixels() const { return uploaded_; }

 private:
  RenderDevice() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  bool videoInit_ = false;
  std::vector<std::weak_ptr<detail::DeviceTexture>> textures_;
  std::vector<SDL_Vertex> scratch_;
  std::int64_t uploaded_ = 0;
  int outW_ = 0, outH_ = 0;
};

}  // namespace engine
