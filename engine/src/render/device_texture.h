#pragma once
// Internal: a texture's copy on a render device. When the device goes first it releases what
// it holds and clears `owner`; the texture then makes a new copy on the next device that draws
// it.
namespace engine {
class RenderDevice;
namespace detail {

struct DeviceTexture {
  RenderDevice* owner = nullptr;
  int width = 0, height = 0;
  int filter = -1;  // the filter mode last given to the device, -1 when never set
  virtual ~DeviceTexture() = default;
  virtual void Release() {}
};

}  // namespace detail
}  // namespace engine
