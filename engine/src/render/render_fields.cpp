/*
 * Converts texture and sprite fields between JSON and shared pointers. A sprite can be read from a
 * name or from an object with texture, rect, pivot, ppu and border; reading keeps the object's
 * text on the sprite so that writing can give the same description back. Readers clear the field
 * first and report bad input through the load context.
 */
#include "engine/render/render_fields.h"

#include <cmath>

#include "engine/serialize.h"

namespace engine {

namespace {

// Demands exactly n finite numbers. On failure the earlier elements of out may already be
// overwritten, so callers must drop the whole array.
bool ReadFloats(const Json& j, std::size_t n, float* out) {
  if (!j.is_array() || j.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
    if (!std::isfinite(out[i])) return false;
  }
  return true;
}

}  // namespace

void FieldTraits<TexturePtr>::Read(const Json& j, TexturePtr& v, LoadContext& ctx) {
  v.reset();
  if (j.is_null()) return;
  if (!j.is_string()) return ctx.Fail("expected a texture file name or null");
  std::string path = j.get<std::string>();
  v = Texture2D::Load(path);
  if (!v) ctx.Fail("cannot load texture '" + path + "'");
}

Json FieldTraits<TexturePtr>::Write(const TexturePtr& v) { return v ? Json(v->name()) : Json(nullptr); }

void FieldTraits<SpritePtr>::Read(const Json& j, SpritePtr& v, LoadContext& ctx) {
  v.reset();
  if (j.is_null()) return;
  if (j.is_string()) {
    std::string error;
    v = SpriteAssets::Load(j.get<std::string>(), error);
    if (!v) ctx.Fail(error);
    return;
  }
  if (!j.is_object()) return ctx.Fail("expected a sprite name, a sprite description or null");
  // Unknown keys are an error rather than ignored, so a misspelt "pivto" is reported instead of
  // silently giving the default pivot.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k != "texture" && k != "rect" && k != "pivot" && k != "ppu" && k != "border")
      return ctx.Fail("unknown sprite key '" + k + "'");
  }
  if (!j.contains("texture") || !j["texture"].is_string()) return ctx.Fail("a sprite needs a \"texture\" file name");
  std::string file = j["texture"].get<std::string>();
  TexturePtr tex = Texture2D::Load(file);
  if (!tex) return ctx.Fail("cannot load texture '" + file + "'");
  // Defaults for omitted keys: the whole texture, a centred pivot, the project's pixels per unit
  // and no border.
  float rect[4] = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
  float pivot[2] = {0.5f, 0.5f};
  float ppu = SpriteAssets::DefaultPixelsPerUnit();
  std::array<float, 4> border{0, 0, 0, 0};
  if (j.contains("rect") && !ReadFloats(j["rect"], 4, rect)) return ctx.Fail("\"rect\" must be [x, y, width, height]");
  if (rect[2] <= 0 || rect[3] <= 0) return ctx.Fail("\"rect\" has no area");
  // The rect must fit inside the texture: on a 64 pixel wide one, x 48 with width 32 ends at 80
  // and fails.
  if (rect[0] < 0 || rect[1] < 0 || rect[0] + rect[2] > static_cast<float>(tex->width()) ||
      rect[1] + rect[3] > static_cast<float>(tex->height()))
    return ctx.Fail("\"rect\" lies outside the " + std::to_string(tex->width()) + "x" + std::to_string(tex->height()) +
                    " texture '" + file + "'");
  if (j.contains("pivot") && !ReadFloats(j["pivot"], 2, pivot)) return ctx.Fail("\"pivot\" must be [x, y]");
  if (j.contains("ppu")) {
    if (!j["ppu"].is_number() || !(j["ppu"].get<float>() > 0)) return ctx.Fail("\"ppu\" must be a positive number");
    ppu = j["ppu"].get<float>();
  }
  if (j.contains("border") && !ReadFloats(j["border"], 4, border.data()))
    return ctx.Fail("\"border\" must be [left, bottom, right, top]");
  v = Sprite::Create(tex, Rect{rect[0], rect[1], rect[2], rect[3]}, Vec2{pivot[0], pivot[1]}, ppu, border);
  // The dump of an object starts with '{', which is how Write tells a description from a plain
  // sprite name.
  if (v) const_cast<Sprite&>(*v).SetSource(j.dump());
}

Json FieldTraits<SpritePtr>::Write(const SpritePtr& v) {
  if (!v) return nullptr;
  const std::string& src = v->source();
  if (!src.empty() && src.front() == '{') {
    // Parsing with exceptions off yields a discarded value for bad text; the source is then
    // written as a plain string.
    Json parsed = Json::parse(src, nullptr, false);
    if (!parsed.is_discarded()) return parsed;
  }
  if (!src.empty()) return src;
  // A sprite made at run time: describe it by its texture.
  Rect r = v->rect();
  Vec2 p = v->normalizedPivot();
  return Json{{"texture", v->texture() ? v->texture()->name() : std::string()},
              {"rect", Json::array({r.x, r.y, r.width, r.height})},
              {"pivot", Json::array({p.x, p.y})},
              {"ppu", v->pixelsPerUnit()}};
}

}  // namespace engine
