#pragma once
// Sprites and textures as fields of data files.
//
// A texture: "sprites/items/axe.png" (a file under the assets folder).
// A sprite, one of:
//   "ui/button"                                      a name of the sprite manifest
//   "sprites/items/melee/axe.png"                    a whole file, pivot centred, 16 px per unit
//   {"texture": "sprites/x.png", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "ppu": 16,
//    "border": [l, b, r, t]}                         a region (every key but texture optional)
//   null                                             none
// A file that does not load fails the load with the file's name and the cause.
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/serialize_fwd.h"

namespace engine {

template <>
struct FieldTraits<TexturePtr> {
  static void Read(const Json& j, TexturePtr& v, LoadContext& ctx);
  static void Remap(TexturePtr&, const Remap&) {}
  static Json Write(const TexturePtr& v);
};

template <>
struct FieldTraits<SpritePtr> {
  static void Read(const Json& j, SpritePtr& v, LoadContext& ctx);
  static void Remap(SpritePtr&, const Remap&) {}
  static Json Write(const SpritePtr& v);
};

}  // namespace engine
