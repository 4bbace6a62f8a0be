#pragma once
// Textures: RGBA pixels kept on the CPU (readable and writable at any time) with a copy on the
// render device. Pixel (0, 0) is the bottom-left corner and y grows upwards, as sprite rects,
// wound positions and screen points are measured. Edits change the CPU pixels only; Apply()
// sends the smallest rectangle that covers every pixel changed since the last Apply, so a
// wound of a few pixels never re-sends the whole texture.
//
// Textures are shared (TexturePtr). A texture outlives the render system that drew it: when the
// device goes, its device copy is dropped and made again by the next device that draws it.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

namespace detail {
struct DeviceTexture;
}

class Texture2D;
using TexturePtr = std::shared_ptr<Texture2D>;

// How the texture is sampled when scaled: Point keeps pixel art crisp (the default);
// Bilinear suits rasterised text and photographs (ad images).
enum class FilterMode { Point, Bilinear };

class Texture2D {
 public:
  // A texture of `width` x `height` transparent black pixels. Sizes below 1 are raised to 1
  // (with a warning), sizes above 8192 are cut to 8192.
  static TexturePtr Create(int width, int height, std::string name = {});

  // Loads a PNG (or any format SDL_image reads). A relative path is taken under the assets
  // folder. Loaded textures are shared: loading one path again while the first texture lives
  // gives the same texture. On failure: null, and an error line naming the file and the cause.
  static TexturePtr Load(const std::string& path);
  // Decodes image bytes (PNG). On failure: null, with the cause in `error`.
  static TexturePtr FromEncoded(const std::uint8_t* data, std::size_t size, std::string name, std::string& error);

  ~Texture2D();
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  FilterMode filterMode() const { return filter_; }
  void SetFilterMode(FilterMode f);

  // --- CPU pixels. Out-of-range coordinates read as clear and are ignored on write. ---
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void SetPixel32(int x, int y, Color32 c);
  // Whole texture, row by row from the bottom row up (index = y * width + x).
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const;
  // A block, bottom-up rows; the block is clipped to the texture (so may be smaller).
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  // Whole texture; a wrong element count is refused with an error and changes nothing.
  bool SetPixels(const std::vector<Color>& pixels);
  bool SetPixels32(const std::vector<Color32>& pixels);
  // A block of blockWidth x blockHeight, bottom-up rows; refused unless it lies inside.
  bool SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& pixels);
  // Every pixel to one colour.
  void Fill(Color c);

  // Sends the changed rectangle to the device. Without a device copy yet (no render system,
  // or never drawn) nothing is sent now: the first draw sends the whole texture once.
  void Apply();
  // The rectangle changed since the last Apply (empty when nothing changed).
  RectInt dirtyRect() const { return dirty_; }

  // --- upload accounting, for tests and benchmarks ---
  std::int64_t uploadedPixels() const { return uploadedPixels_; }  // sum over the texture's life
  std::int64_t lastUploadPixels() const { return lastUpload_; }    // the most recent upload
  int uploadCount() const { return uploads_; }

  // A PNG of the pixels; empty on failure.
  std::vector<std::uint8_t> EncodeToPNG() const;
  // Writes a PNG file; false (logged) on failure.
  bool SavePNG(const std::string& path) const;

  // A new texture with the same pixels, filter and name (dirty: not sent anywhere yet).
  TexturePtr Duplicate() const;

  // Process-unique, never reused: device copies are keyed by it.
  std::uint64_t id() const { return id_; }

  // Internal to the render system: the raw pixels in device row order (top row first) and
  // the device copy.
  const Color32* deviceRows() const { return pixels_.data(); }
  detail::DeviceTexture* deviceTexture() const { return device_.get(); }
  void SetDeviceTexture(std::shared_ptr<detail::DeviceTexture> d) { device_ = std::move(d); }
  void NoteUpload(std::int64_t pixels);
  void ClearDirty() { dirty_ = {}; }
  void MarkAllDirty() { dirty_ = {0, 0, width_, height_}; }

 private:
  Texture2D(int w, int h, std::string name);
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  void Touch(int x, int y, int w, int h);

  int width_ = 1, height_ = 1;
  std::string name_;
  FilterMode filter_ = FilterMode::Point;
  std::vector<Color32> pixels_;  // top row first: the device's order, so uploads copy rows as they are
  RectInt dirty_{};
  std::shared_ptr<detail::DeviceTexture> device_;
  std::int64_t uploadedPixels_ = 0;
  std::int64_t lastUpload_ = 0;
  int uploads_ = 0;
  std::uint64_t id_ = 0;
};

}  // namespace engine
