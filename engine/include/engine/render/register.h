#pragma once
namespace engine {
// Registers Camera, SpriteRenderer, LineRenderer and ParticleSystem (and their enumerations)
// for the data loader. Idempotent.
void RegisterRenderComponents();
}  // namespace engine
