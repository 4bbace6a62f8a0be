/*
 * Registers the render enums' values and the camera, sprite, line and particle components under
 * fixed strings with the engine's serialization registry. Each enum value is paired with its own
 * string, so a new enumerator has no registered string until a pair is added here.
 */
#include "engine/render/register.h"

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/serialize.h"

namespace engine {

void RegisterRenderComponents() {
  RegisterEnum<LineTextureMode>({{"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile}});
  RegisterEnum<SimulationSpace>({{"World", SimulationSpace::World}, {"Local", SimulationSpace::Local}});
  RegisterEnum<BlendMode>({{"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}});
  RegisterComponent<Camera>("Camera");
  RegisterComponent<SpriteRenderer>("SpriteRenderer");
  RegisterComponent<LineRenderer>("LineRenderer");
  RegisterComponent<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
