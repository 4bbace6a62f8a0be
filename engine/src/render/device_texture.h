#pragma once
// Internal: a texture's copy on a render device. The device that made it destroys the SDL
// texture when it goes first (owner then reads null) and the texture makes a new copy on the
// next device that draws it.
struct SDL_Texture;

namespace engine {
class RenderDevice;
namespace detail {

struct DeviceTexture {
  SDL_Texture* texture = nullptr;
  RenderDevice* owner = nullptr;
  int width = 0, height = 0;
  int filter = -1;  // the filter mode last given to the device, -1 when never set
  ~DeviceTexture();
};

}  // namespace detail
}  // namespace engine
