#pragma once
// The engine's object machinery on a Context: waking a component that was just added, telling
// the systems of a layer change, activating, enabling, keeping objects across scene loads and
// clearing a scene. Game objects, components and the scene manager drive it; so do the engine's
// tests and benchmarks, which stand in for a scene load. The build gives this folder's include
// path to the engine, its tests and its benchmarks only: game code goes through GameObject,
// Component and SceneManager.
#include "engine/context.h"

namespace engine::detail {

class ContextMachinery {
 public:
  static void OnComponentAdded(Context& ctx, Component* c) { ctx.OnComponentAdded(c); }
  static void OnLayerChanged(Context& ctx, GameObject* obj) { ctx.OnLayerChanged(obj); }
  static void SetActive(Context& ctx, GameObject* obj, bool active) { ctx.SetActive(obj, active); }
  static void SetEnabled(Context& ctx, Component* c, bool enabled) { ctx.SetEnabled(c, enabled); }
  static void MarkDontDestroyOnLoad(Context& ctx, GameObject* obj) { ctx.MarkDontDestroyOnLoad(obj); }
  // Destroys every world object not marked to survive, as a single-mode scene load does.
  static void DestroySceneObjects(Context& ctx) { ctx.DestroySceneObjects(); }
  // True while the frame walks its tick list.
  static bool iterating(const Context& ctx) { return ctx.iterating(); }
};

}  // namespace engine::detail
