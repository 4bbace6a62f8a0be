#include "input/session/StateDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/GameEvent.h"
#include "core/GameManager.h"
#include "core/PoolName.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/prefs.h"
#include "engine/render/render_system.h"
#include "input/session/ButtonList.h"
#include "objects/ObjectCore.h"

namespace game {
namespace {

constexpr const char* kPeople = "People";

double Round(float v) {
  double r = std::round(static_cast<double>(v) * 1e4) / 1e4;
  return r == 0 ? 0.0 : r;  // no "-0.0"
}

engine::Json Vec2Json(engine::Vec3 p) { return engine::Json::array({Round(p.x), Round(p.y)}); }

}  // namespace

StateDumpLinks& StateDumpLinks::Get() {
  static StateDumpLinks links;
  return links;
}

void StateDumpLinks::Reset() { Get() = StateDumpLinks{}; }

namespace {
char kCreatedKey, kRemovedKey;
}  // namespace

PlacedObjects::PlacedObjects() {
  GameEvent::OnCreateObject +=
      GameEvent::CreateObject::Callable(this, &kCreatedKey, [this](engine::GameObject* go) { Created(go); });
  GameEvent::OnRemoveObject +=
      GameEvent::RemoveObject::Callable(this, &kRemovedKey, [this](engine::GameObject* go) { Removed(go); });
}

PlacedObjects::~PlacedObjects() {
  GameEvent::OnCreateObject -= GameEvent::CreateObject::Callable(this, &kCreatedKey, {});
  GameEvent::OnRemoveObject -= GameEvent::RemoveObject::Callable(this, &kRemovedKey, {});
}

void PlacedObjects::Created(engine::GameObject* go) {
  if (go) objects_.emplace_back(go);
}

void PlacedObjects::Removed(engine::GameObject* go) {
  for (auto it = objects_.begin(); it != objects_.end(); ++it)
    if (it->Get() == go) {
      objects_.erase(it);
      return;
    }
}

std::vector<engine::GameObject*> PlacedObjects::Live() const {
  std::vector<engine::GameObject*> out;
  for (const auto& ref : objects_)
    if (engine::GameObject* go = ref.Get(); go && go->activeInHierarchy()) out.push_back(go);
  // Then what the scene itself placed (scene data, or a pool this list never heard of): every
  // active object with an object core that no object above it has, in creation order.
  engine::Context* ctx = engine::Context::TryCurrent();
  if (!ctx) return out;
  for (ObjectCore* core : ctx->FindObjectsOfType<ObjectCore>()) {
    engine::GameObject* go = &core->gameObject();
    bool nested = false;
    for (engine::Transform* t = go->transform().parent(); t && !nested; t = t->parent())
      nested = t->gameObject().GetComponent<ObjectCore>() != nullptr;
    if (!nested && std::find(out.begin(), out.end(), go) == out.end()) out.push_back(go);
  }
  return out;
}

engine::Json BuildStateDump(engine::Context& ctx, const std::vector<engine::GameObject*>& placed) {
  engine::Json d = engine::Json::object();
  d["frame"] = ctx.time().frameCount;
  d["time"] = Round(static_cast<float>(ctx.time().time));
  d["scene"] = ctx.scenes().activeScene().name;
  // Found, never made: a dump must not create a game manager where the scene has none.
  if (GameManager* gm = ctx.FindObjectOfType<GameManager>()) {
    d["gameState"] = engine::EnumName(gm->GameState);
    d["playMode"] = engine::EnumName(gm->State);
    d["map"] = engine::EnumName(gm->Map);
  } else {
    d["gameState"] = d["playMode"] = d["map"] = nullptr;
  }

  int figures = 0;
  engine::Json objects = engine::Json::array();
  const auto& parts = StateDumpLinks::Get().FigureParts;
  for (engine::GameObject* go : placed) {
    engine::Json o = engine::Json::object();
    ObjectCore* core = go->GetComponent<ObjectCore>();
    bool figure = go->CompareTag(kPeople);
    o["kind"] = core ? engine::EnumName(core->Id) : "";
    o["name"] = go->name();
    o["tag"] = go->tag();
    // A figure's place is its reference part's: the root stays where the figure was placed.
    o["position"] = Vec2Json(core ? core->GetPosition() : go->transform().position());
    o["state"] = core ? engine::EnumName(core->UtilityState) : "";
    if (figure && (!core || core->UtilityState != UtilityState::Broken)) ++figures;
    if (figure && parts) {
      engine::Json list = engine::Json::array();
      for (const PartState& p : parts(*go)) {
        engine::Json part = engine::Json::object();
        part["name"] = p.name;
        part["hp"] = Round(p.hp);
        part["state"] = engine::EnumName(p.state);
        if (p.power != PowerType::None) part["power"] = engine::EnumName(p.power);
        if (p.bleeding) part["bleeding"] = true;
        list.push_back(std::move(part));
      }
      o["parts"] = std::move(list);
    }
    objects.push_back(std::move(o));
  }
  d["figures"] = figures;
  d["objects"] = std::move(objects);
  engine::Json tools = engine::Json::array();
  if (const auto& list = StateDumpLinks::Get().Tools)
    for (const ToolState& t : list(ctx)) {
      engine::Json o = engine::Json::object();
      o["kind"] = engine::EnumName(t.kind);
      o["ends"] = engine::Json::array({Vec2Json({t.free.x, t.free.y, 0}), Vec2Json({t.anchor.x, t.anchor.y, 0})});
      o["length"] = Round(t.length);
      tools.push_back(std::move(o));
    }
  d["tools"] = std::move(tools);

  // The screen the button rectangles are measured on, as a script's "screen" line gives it.
  if (const engine::RenderSystem* render = engine::RenderSystem::Of(ctx))
    d["screen"] = engine::Json::array({render->screenWidth(), render->screenHeight()});
  else
    d["screen"] = nullptr;
  engine::Json buttons = engine::Json::array();
  for (const ButtonEntry& b : ActiveButtons(ctx)) {
    engine::Json o = engine::Json::object();
    o["path"] = b.path;
    o["label"] = b.label;
    o["rect"] =
        engine::Json::array({Round(b.min.x), Round(b.min.y), Round(b.max.x - b.min.x), Round(b.max.y - b.min.y)});
    o["interactable"] = b.interactable;
    buttons.push_back(std::move(o));
  }
  d["buttons"] = std::move(buttons);
  return d;
}

bool WriteStateDump(const std::string& path, const engine::Json& dump, std::string& error) {
  // As the stored records are written: a fresh temporary file of our own (never through a link
  // planted at its name), flushed, then renamed over the target.
  return engine::WriteFileAtomic(path, dump.dump(2) + "\n", &error, /*createFolders=*/false);
}

}  // namespace game
