/*
 * Keeps a texture's pixels in memory, fills them from image files or code, and passes changes on
 * to the device copy. Pixel writes go into pixels_ and are recorded by Touch in one dirty
 * rectangle, which Apply uploads and then clears; an edit therefore needs a later Apply to reach
 * an existing device copy. Loaded files are shared through a cache of weak pointers keyed by full
 * path. Images from files and from memory both pass through FromSurface, which brings them to one
 * pixel format.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unordered_map>

#include "device_texture.h"
#include "engine/application.h"
#include "engine/log.h"
#include "render_device.h"

namespace engine {

namespace {

constexpr int kMaxSize = 8192;
// Starts at 1 and is atomic, so textures made on different threads still get different ids.
std::atomic<std::uint64_t> g_nextId{1};

// Holds no ownership: once the last user lets go of a texture, its entry expires and the next Load
// reads the file again.
std::unordered_map<std::string, std::weak_ptr<Texture2D>>& LoadedTextures() {
  static std::unordered_map<std::string, std::weak_ptr<Texture2D>> cache;
  return cache;
}

bool IsAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

std::string ResolveAssetPath(const std::string& path) {
  if (IsAbsolute(path)) return path;
  std::string base = Application::assetsPath();
  if (!base.empty() && base.back() != '/') base += '/';
  return base + path;
}

// Copies an SDL surface (any format) into a new texture, turning its rows bottom-up.
TexturePtr FromSurface(SDL_Surface* src, std::string name, std::string& error) {
  // This makes a new surface, freed here on each path; src remains the caller's to free. RGBA32
  // means the bytes R, G, B, A in memory on any byte order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    error = SDL_GetError();
    return nullptr;
  }
  // Must come before Create, which would quietly cut a larger size to kMaxSize and leave a store
  // too small for the copy below.
  if (rgba->w < 1 || rgba->h < 1 || rgba->w > kMaxSize || rgba->h > kMaxSize) {
    error = "image size " + std::to_string(rgba->w) + "x" + std::to_string(rgba->h) + " is out of range";
    SDL_FreeSurface(rgba);
    return nullptr;
  }
  TexturePtr tex = Texture2D::Create(rgba->w, rgba->h, std::move(name));
  SDL_LockSurface(rgba);
  // Both the surface and the texture's store keep the top row first.
  auto* dst = const_cast<Color32*>(tex->deviceRows());
  // Copied row by row because a surface's pitch may be more than width times 4 bytes.
  for (int row = 0; row < rgba->h; ++row)
    std::memcpy(dst + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->w),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  // The copy wrote to the store directly, past SetPixel32 and its Touch, so the change has to be
  // marked here.
  tex->MarkAllDirty();
  return tex;
}

}  // namespace

Texture2D::Texture2D(int w, int h, std::string name)
    : width_(w),
      height_(h),
      name_(std::move(name)),
      pixels_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h)),
      id_(g_nextId.fetch_add(1)) {
  // A new texture starts wholly dirty, since nothing of it has been uploaded yet.
  dirty_ = {0, 0, w, h};
}

Texture2D::~Texture2D() = default;

// Bad sizes are forced into 1 to kMaxSize instead of failing: 0x9000 becomes 1x8192. Callers that
// go on to fill the pixels should use the texture's own size rather than the one they asked for.
TexturePtr Texture2D::Create(int width, int height, std::string name) {
  if (width < 1 || height < 1) {
    Log::Warning("Texture2D: size " + std::to_string(width) + "x" + std::to_string(height) + " raised to at least 1");
    width = std::max(width, 1);
    height = std::max(height, 1);
  }
  width = std::min(width, kMaxSize);
  height = std::min(height, kMaxSize);
  return TexturePtr(new Texture2D(width, height, std::move(name)));
}

TexturePtr Texture2D::Load(const std::string& path) {
  std::string full = ResolveAssetPath(path);
  auto& cache = LoadedTextures();
  // An entry whose texture has died fails to lock and falls through to a fresh load, which
  // overwrites it.
  if (auto it = cache.find(full); it != cache.end())
    if (TexturePtr t = it->second.lock()) return t;
  SDL_Surface* s = IMG_Load(full.c_str());
  if (!s) {
    Log::Error("Texture2D: cannot load '" + full + "': " + IMG_GetError());
    return nullptr;
  }
  std::string error;
  TexturePtr tex = FromSurface(s, path, error);
  SDL_FreeSurface(s);
  if (!tex) {
    Log::Error("Texture2D: cannot load '" + full + "': " + error);
    return nullptr;
  }
  // Only successes are stored, so a file that failed to load is tried again on the next call.
  cache[full] = tex;
  return tex;
}

TexturePtr Texture2D::FromEncoded(const std::uint8_t* data, std::size_t size, std::string name, std::string& error) {
  // SDL_RWFromConstMem takes the size as an int, hence the upper limit.
  if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
    error = "no image data";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 makes IMG_Load_RW close rw even when decoding fails, so it needs no cleanup here.
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    error = IMG_GetError();
    return nullptr;
  }
  TexturePtr tex = FromSurface(s, std::move(name), error);
  SDL_FreeSurface(s);
  return tex;
}

void Texture2D::SetFilterMode(FilterMode f) { filter_ = f; }

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

// Coordinates outside the texture read as a default Color32, just as SetPixel32 ignores writes
// there.
Color32 Texture2D::GetPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[Index(x, y)];
}

void Texture2D::SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::From(c)); }

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[Index(x, y)] = c;
  Touch(x, y, 1, 1);
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

// Goes row by row through Index, so the result is ordered by y whatever order the store keeps its
// rows in. SetPixels32 takes the same order, so the two round-trip.
std::vector<Color32> Texture2D::GetPixels32() const {
  std::vector<Color32> out(pixels_.size());
  for (int y = 0; y < height_; ++y)
    std::memcpy(&out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)], &pixels_[Index(0, y)],
                static_cast<std::size_t>(width_) * sizeof(Color32));
  return out;
}

// The block is clipped to the texture, so the result can be shorter than asked for: on a 4x4
// texture, a 4x4 block at (2, 2) yields the 4 colours of a 2x2 block. A block wholly outside
// yields an empty vector.
std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + blockWidth, width_), y1 = std::min(y + blockHeight, height_);
  std::vector<Color> out;
  if (x1 <= x0 || y1 <= y0) return out;
  out.reserve(static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0));
  for (int j = y0; j < y1; ++j)
    for (int i = x0; i < x1; ++i) out.push_back(pixels_[Index(i, j)].ToColor());
  return out;
}

bool Texture2D::SetPixels(const std::vector<Color>& pixels) { return SetPixels(0, 0, width_, height_, pixels); }

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != pixels_.size()) {
    Log::Error("Texture2D.SetPixels32: " + std::to_string(pixels.size()) + " pixels given for a " +
               std::to_string(width_) + "x" + std::to_string(height_) + " texture");
    return false;
  }
  for (int y = 0; y < height_; ++y)
    std::memcpy(&pixels_[Index(0, y)], &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)],
                static_cast<std::size_t>(width_) * sizeof(Color32));
  Touch(0, 0, width_, height_);
  return true;
}

// Unlike GetPixels this does not clip: a block that sticks out, or a wrong pixel count, is refused
// before any pixel is written.
bool Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& pixels) {
  if (blockWidth < 1 || blockHeight < 1 || x < 0 || y < 0 || x + blockWidth > width_ || y + blockHeight > height_) {
    Log::Error("Texture2D.SetPixels: block (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
               std::to_string(blockWidth) + "x" + std::to_string(blockHeight) + ") lies outside the " +
               std::to_string(width_) + "x" + std::to_string(height_) + " texture");
    return false;
  }
  if (pixels.size() != static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight)) {
    Log::Error("Texture2D.SetPixels: " + std::to_string(pixels.size()) + " pixels given for a " +
               std::to_string(blockWidth) + "x" + std::to_string(blockHeight) + " block");
    return false;
  }
  std::size_t k = 0;
  for (int j = 0; j < blockHeight; ++j)
    for (int i = 0; i < blockWidth; ++i) pixels_[Index(x + i, y + j)] = Color32::From(pixels[k++]);
  Touch(x, y, blockWidth, blockHeight);
  return true;
}

void Texture2D::Fill(Color c) {
  std::fill(pixels_.begin(), pixels_.end(), Color32::From(c));
  Touch(0, 0, width_, height_);
}

// Grows a single bounding rectangle, so scattered edits widen the upload: touching (0, 0) and then
// (9, 9) leaves 10x10 dirty.
void Texture2D::Touch(int x, int y, int w, int h) {
  if (dirty_.Empty()) {
    dirty_ = {x, y, w, h};
    return;
  }
  int x0 = std::min(dirty_.x, x), y0 = std::min(dirty_.y, y);
  int x1 = std::max(dirty_.x + dirty_.width, x + w), y1 = std::max(dirty_.y + dirty_.height, y + h);
  dirty_ = {x0, y0, x1 - x0, y1 - y0};
}

void Texture2D::Apply() {
  if (dirty_.Empty()) return;
  // The rect is cleared only after an upload, so edits made while there is no device copy or owner
  // stay marked.
  if (device_ && device_->owner) {
    device_->owner->Upload(*this, dirty_);
    dirty_ = {};
  }
  // Without a device copy the first draw sends everything; the rect stays as a record.
}

void Texture2D::NoteUpload(std::int64_t pixels) {
  uploadedPixels_ += pixels;
  lastUpload_ = pixels;
  ++uploads_;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> out;
  // The surface borrows pixels_ without copying, so the store must outlive it; freeing the surface
  // leaves the pixels alone. The const_cast only satisfies SDL's signature, as saving just reads.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels_.data()), width_, height_, 32,
                                                      width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return out;
  SDL_RWops* rw = SDL_AllocRW();
  // Grow a buffer through a memory-backed RWops: SDL_image writes sequentially.
  struct Sink {
    std::vector<std::uint8_t>* buf;
  };
  Sink sink{&out};
  // sink lives on this stack frame, which is enough because the stream is closed before the
  // function returns.
  rw->hidden.unknown.data1 = &sink;
  rw->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
    auto* k = static_cast<Sink*>(ctx->hidden.unknown.data1);
    const auto* p = static_cast<const std::uint8_t*>(ptr);
    k->buf->insert(k->buf->end(), p, p + size * num);
    // SDL expects the number of objects written, not of bytes.
    return num;
  };
  // Ignores the offset and reports the end of the buffer, which is the right position as long as
  // writing is sequential.
  rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<Sink*>(ctx->hidden.unknown.data1)->buf->size());
  };
  rw->size = [](SDL_RWops* ctx) -> Sint64 {
    return static_cast<Sint64>(static_cast<Sink*>(ctx->hidden.unknown.data1)->buf->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // Called by IMG_SavePNG_RW because of its last argument 1; this is where the stream itself is
  // freed.
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  // A failed save may have written part of the file, so the buffer is emptied and callers can take
  // an empty result as failure.
  if (IMG_SavePNG_RW(s, rw, 1) != 0) out.clear();
  SDL_FreeSurface(s);
  return out;
}

bool Texture2D::SavePNG(const std::string& path) const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels_.data()), width_, height_, 32,
                                                      width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error("Texture2D: cannot write '" + path + "': " + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("Texture2D: cannot write '" + path + "': " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

// The copy gets its own id and starts wholly dirty through the constructor. It is not entered in
// the load cache, so editing it leaves the shared texture untouched.
TexturePtr Texture2D::Duplicate() const {
  TexturePtr t(new Texture2D(width_, height_, name_));
  t->pixels_ = pixels_;
  t->filter_ = filter_;
  return t;
}

}  // namespace engine
