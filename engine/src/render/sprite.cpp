/*
 * Cuts sprites out of textures and turns sprite names into shared sprites. A name passes through
 * EnsureManifest, which reads the JSON manifest once per assets folder, then through a cache of
 * weak pointers, and last to a manifest entry or a .png file. The texture and settings found there
 * go to Sprite::Create, which works out UVs and edges once so that drawing need not. Manifest and
 * cache are static state and are dropped together, because a cached sprite was built from that
 * manifest's settings.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/application.h"
#include "engine/log.h"

namespace engine {

// The rect is clamped to the texture before anything is derived from it, so the pivot is a
// fraction of the clamped size. On a texture 64 wide, a rect with x 48 and width 32 keeps x 48 and
// gets width 16.
SpritePtr Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit, std::array<float, 4> border) {
  if (!texture) return nullptr;
  auto tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  float x0 = std::clamp(rect.x, 0.0f, tw), y0 = std::clamp(rect.y, 0.0f, th);
  // The lower limit is x0 or y0 rather than 0, so a negative width or height collapses to zero
  // instead of giving an inverted rect.
  float x1 = std::clamp(rect.x + rect.width, x0, tw), y1 = std::clamp(rect.y + rect.height, y0, th);
  // bounds() and the edges below divide by this value, so zero, negative, infinite and NaN values
  // must not get through.
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
    Log::Warning("Sprite: pixels per unit " + std::to_string(pixelsPerUnit) + " replaced by 100");
    pixelsPerUnit = 100;
  }
  auto* s = new Sprite();
  s->texture_ = std::move(texture);
  s->rect_ = {x0, y0, x1 - x0, y1 - y0};
  s->pivot_ = pivot;
  s->pivotPixels_ = {pivot.x * s->rect_.width, pivot.y * s->rect_.height};
  s->ppu_ = pixelsPerUnit;
  s->border_ = border;
  const Rect& r = s->rect_;
  s->uv_ = {r.x / tw, r.y / th, (r.x + r.width) / tw, (r.y + r.height) / th};
  const Vec2 p = s->pivotPixels_;
  const float k = 1.0f / pixelsPerUnit;
  // Left, right, bottom, top in world units, measured from the pivot. A 32x32 rect at 16 pixels
  // per unit with pivot (0.5, 0.5) gives -1, 1, -1, 1.
  s->edges_ = {-p.x * k, (r.width - p.x) * k, -p.y * k, (r.height - p.y) * k};
  return SpritePtr(s);
}

SpritePtr Sprite::Create(TexturePtr texture, float pixelsPerUnit, Vec2 pivot) {
  if (!texture) return nullptr;
  Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), r, pivot, pixelsPerUnit);
}

// The second member holds half sizes. For a sprite of 2x2 units, pivot (0, 0) puts the centre at
// (1, 1), while pivot (0.5, 0.5) puts it at the origin.
Bounds Sprite::bounds() const {
  float w = rect_.width / ppu_, h = rect_.height / ppu_;
  return {{(0.5f - pivot_.x) * w, (0.5f - pivot_.y) * h, 0}, {w * 0.5f, h * 0.5f, 0}};
}

// ---------- the assets folder's sprites ----------

namespace {

struct Manifest {
  std::string root;  // the assets folder it was read for
  bool loaded = false;
  float defaultPpu = 16;
  nlohmann::json sprites = nlohmann::json::object();
};

Manifest& TheManifest() {
  static Manifest m;
  return m;
}

// Weak pointers let a sprite die with its last user. An expired entry stays in the map until the
// same name is loaded again or the cache is cleared.
std::unordered_map<std::string, std::weak_ptr<const Sprite>>& SpriteCache() {
  static std::unordered_map<std::string, std::weak_ptr<const Sprite>> c;
  return c;
}

std::string AssetsRoot() {
  std::string base = Application::assetsPath();
  if (!base.empty() && base.back() != '/') base += '/';
  return base;
}

Manifest& EnsureManifest() {
  Manifest& m = TheManifest();
  std::string root = AssetsRoot();
  if (m.loaded && m.root == root) return m;
  // Another assets folder: names mean other files now.
  m = Manifest{};
  SpriteCache().clear();
  m.root = root;
  // Set before the file is read, so a missing or broken manifest is not tried again on every
  // lookup.
  m.loaded = true;
  std::ifstream in(root + "sprites/manifest.json");
  if (!in) return m;  // no manifest: file names still work
  // With exceptions turned off by the last argument, malformed text comes back as a discarded
  // value, which the next test catches.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("Sprites: '" + root + "sprites/manifest.json' is not valid JSON; sprite names will not resolve");
    return m;
  }
  if (doc.contains("pixelsPerUnit") && doc["pixelsPerUnit"].is_number() && doc["pixelsPerUnit"].get<double>() > 0)
    m.defaultPpu = doc["pixelsPerUnit"].get<float>();
  if (doc.contains("sprites") && doc["sprites"].is_object()) m.sprites = doc["sprites"];
  return m;
}

// The pointer leads into m.sprites, so it must not be kept once the manifest is replaced.
const nlohmann::json* FindEntry(Manifest& m, const std::string& name) {
  auto it = m.sprites.find(name);
  if (it != m.sprites.end() && it->is_object()) return &*it;
  // Names with and without the file extension are the same sprite.
  std::string alt = name.size() > 4 && name.ends_with(".png") ? name.substr(0, name.size() - 4) : name + ".png";
  it = m.sprites.find(alt);
  if (it != m.sprites.end() && it->is_object()) return &*it;
  return nullptr;
}

// Writes both values or neither, so the defaults a caller put in a and b survive a missing or
// malformed pair.
bool ReadPair(const nlohmann::json& e, const char* key, float& a, float& b) {
  if (!e.contains(key)) return false;
  const auto& v = e[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  a = v[0].get<float>();
  b = v[1].get<float>();
  return true;
}

}  // namespace

SpritePtr SpriteAssets::Load(const std::string& name, std::string& error) {
  Manifest& m = EnsureManifest();
  auto& cache = SpriteCache();
  if (auto it = cache.find(name); it != cache.end())
    if (SpritePtr s = it->second.lock()) return s;

  SpritePtr sprite;
  if (const nlohmann::json* e = FindEntry(m, name)) {
    if (!e->contains("file") || !(*e)["file"].is_string()) {
      error = "sprite '" + name + "' has no file in the manifest";
      return nullptr;
    }
    std::string file = "sprites/" + (*e)["file"].get<std::string>();
    TexturePtr tex = Texture2D::Load(file);
    if (!tex) {
      error = "cannot load '" + file + "' for sprite '" + name + "'";
      return nullptr;
    }
    float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    // Without a "size" the whole texture is used; Create cuts a larger one back to the texture.
    ReadPair(*e, "size", w, h);
    Vec2 pivot{0.5f, 0.5f};
    ReadPair(*e, "pivot", pivot.x, pivot.y);
    float ppu = m.defaultPpu;
    if (e->contains("pixelsPerUnit") && (*e)["pixelsPerUnit"].is_number()) ppu = (*e)["pixelsPerUnit"].get<float>();
    std::array<float, 4> border{0, 0, 0, 0};
    if (e->contains("border") && (*e)["border"].is_array() && (*e)["border"].size() == 4)
      for (int i = 0; i < 4; ++i)
        if ((*e)["border"][i].is_number()) border[i] = (*e)["border"][i].get<float>();
    sprite = Sprite::Create(tex, Rect{0, 0, w, h}, pivot, ppu, border);
  } else if (name.ends_with(".png")) {
    // A file under the assets folder, or (a bare name) under its sprites folder.
    std::string file = name;
    // Opening the file serves as the existence test. The assets folder wins over its sprites
    // folder, and when neither has the file the name stays as given, so the texture load reports
    // the failure.
    if (name[0] != '/' && !std::ifstream(AssetsRoot() + name).good() &&
        std::ifstream(AssetsRoot() + "sprites/" + name).good())
      file = "sprites/" + name;
    TexturePtr tex = Texture2D::Load(file);
    if (!tex) {
      error = "cannot load sprite file '" + name + "'";
      return nullptr;
    }
    sprite = Sprite::Create(tex, m.defaultPpu);
  } else {
    error = "no sprite named '" + name + "' in the manifest";
    return nullptr;
  }
  if (!sprite) {
    error = "sprite '" + name + "' could not be made";
    return nullptr;
  }
  // Create made the object non-const, so casting const away is legal here. It happens before the
  // sprite is cached or returned.
  const_cast<Sprite&>(*sprite).SetSource(name);
  // Keyed by the name as asked for, so "a" and "a.png" get separate entries even when FindEntry
  // leads both to the same one.
  cache[name] = sprite;
  return sprite;
}

SpritePtr SpriteAssets::Load(const std::string& name) {
  std::string error;
  SpritePtr s = Load(name, error);
  if (!s) Log::Error("Sprites: " + error);
  return s;
}

// Looks at the manifest alone: a .png file that Load could open by name but that has no entry
// counts as not known.
bool SpriteAssets::Known(const std::string& name) { return FindEntry(EnsureManifest(), name) != nullptr; }

// Sprites still held elsewhere live on; the next lookup reads the manifest from disk again.
void SpriteAssets::Reset() {
  TheManifest() = Manifest{};
  SpriteCache().clear();
}

float SpriteAssets::DefaultPixelsPerUnit() { return EnsureManifest().defaultPpu; }

}  // namespace engine
