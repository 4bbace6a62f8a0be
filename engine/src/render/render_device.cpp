/*
 * Keeps one device copy per texture and sends pixel rectangles to it. Prepare makes or reuses the
 * copy and Upload fills and counts it, while derived devices supply the actual storage through
 * MakeCopy and UploadRows.
 */
#include "render_device.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

RenderDevice::~RenderDevice() = default;

void RenderDevice::ForgetTextures() {
  for (auto& w : textures_)
    if (auto t = w.lock()) {
      // The copy may be shared with a texture that outlives this device, so its owner is cleared
      // and a later Prepare builds a new one.
      t->Release();
      t->owner = nullptr;
    }
  textures_.clear();
}

detail::DeviceTexture* RenderDevice::Prepare(const Texture2D& ctex) {
  auto& tex = const_cast<Texture2D&>(ctex);  // the device copy is a cache of the pixels
  detail::DeviceTexture* dt = tex.deviceTexture();
  if (!dt || dt->owner != this) {
    std::shared_ptr<detail::DeviceTexture> copy = MakeCopy(tex);
    if (!copy) return nullptr;
    copy->owner = this;
    copy->width = tex.width();
    copy->height = tex.height();
    // The texture must hold the copy before Upload runs, because Upload finds its target through
    // the texture.
    tex.SetDeviceTexture(copy);
    if (textures_.size() >= 64 && textures_.size() % 64 == 0)
      textures_.erase(std::remove_if(textures_.begin(), textures_.end(), [](auto& w) { return w.expired(); }),
                      textures_.end());
    textures_.push_back(copy);
    dt = copy.get();
    Upload(tex, {0, 0, tex.width(), tex.height()});
    tex.ClearDirty();
  }
  int filter = static_cast<int>(tex.filterMode());
  if (dt->filter != filter) {
    ApplyFilter(*dt, tex.filterMode());
    dt->filter = filter;
  }
  return dt;
}

void RenderDevice::Upload(Texture2D& tex, RectInt r) {
  detail::DeviceTexture* dt = tex.deviceTexture();
  if (!dt || dt->owner != this || r.Empty()) return;
  // Flips a bottom-left rectangle to top-first rows: height 100, y 10 and rect height 20 give top
  // 70.
  int top = tex.height() - (r.y + r.height);
  if (!UploadRows(*dt, tex, r.x, top, r.width, r.height)) return;
  std::int64_t n = static_cast<std::int64_t>(r.width) * r.height;
  tex.NoteUpload(n);
  uploaded_ += n;
}

}  // namespace engine
