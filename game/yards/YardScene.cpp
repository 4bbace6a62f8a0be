#include "yards/YardScene.h"

#include <cmath>

#include "characters/CharacterPart.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "core/PoolName.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "objects/ObjectCore.h"
#include "spawn/PoolByID.h"
#include "spawn/SpawnSystem.h"
#include "tools/ToolCore.h"
#include "tools/ToolSystem.h"
#include "weapons/LandMineWeapon.h"
#include "weapons/MolotovCocktailWeapon.h"
#include "weapons/TimeGenadeWeapon.h"
#include "yards/YardFormat.h"

namespace game {
namespace {

using engine::Json;

constexpr const char* kAnchorName = "tool";  // the held body's end of a tool

// The scene's service of that kind, never a stand-in made for the asking.
template <class T>
T* Existing() {
  return T::HasInstance() ? T::Instance() : nullptr;
}

Json V2(engine::Vec2 v) { return Json::array({v.x, v.y}); }
Json V2(engine::Vec3 v) { return Json::array({v.x, v.y}); }
engine::Vec2 ToV2(const Json& j) { return {j[0].get<float>(), j[1].get<float>()}; }

// The names from `root` (excluded) down to `t`, "a/b"; empty for the root itself.
std::string PathBelow(const engine::Transform& root, const engine::Transform* t) {
  std::vector<const std::string*> names;
  for (; t && t != &root; t = t->parent()) names.push_back(&t->gameObject().name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

engine::Transform* Below(engine::GameObject& root, const std::string& path) {
  return path.empty() ? &root.transform() : root.transform().Find(path);
}

// The placed objects, as the spawner lists them: live, active, with an object core.
std::vector<engine::GameObject*> Placed() {
  std::vector<engine::GameObject*> out;
  if (SpawnSystem* spawner = Existing<SpawnSystem>())
    for (const auto& ref : spawner->lstObject)
      if (engine::GameObject* go = ref.Get(); go && go->activeInHierarchy() && go->GetComponent<ObjectCore>())
        out.push_back(go);
  return out;
}

Json CaptureObject(engine::GameObject& go) {
  ObjectCore* core = go.GetComponent<ObjectCore>();
  Json o = Json::object();
  o["kind"] = engine::EnumName(core->Id);
  o["position"] = V2(go.transform().position());
  o["rotation"] = go.transform().rotation();
  o["state"] = engine::EnumName(core->UtilityState);
  Json bodies = Json::array();
  for (engine::Rigidbody2D* rb : go.GetComponentsInChildren<engine::Rigidbody2D>(true)) {
    // Effects a pool hung on a part are not the object's own.
    if (rb->gameObject().GetComponent<ObjectCore>() && &rb->gameObject() != &go) continue;
    Json b = Json::object();
    b["path"] = PathBelow(go.transform(), &rb->transform());
    b["active"] = rb->gameObject().activeSelf();
    b["position"] = V2(rb->transform().position());
    b["rotation"] = rb->transform().rotation();
    b["velocity"] = V2(rb->velocity());
    b["spin"] = rb->angularVelocity();
    bodies.push_back(std::move(b));
  }
  o["bodies"] = std::move(bodies);
  Json parts = Json::array();
  for (CharacterPart* p : go.GetComponentsInChildren<CharacterPart>(true)) {
    Json part = Json::object();
    part["path"] = PathBelow(go.transform(), &p->transform());
    part["hp"] = p->_hp;
    part["state"] = engine::EnumName(p->state);
    part["power"] = engine::EnumName(p->powerType);
    part["dps"] = p->powerDps;
    if (p->isCreatedBloodEffect) part["bleeding"] = true;
    parts.push_back(std::move(part));
  }
  if (!parts.empty()) o["parts"] = std::move(parts);
  if (auto* mine = go.GetComponent<LandMineWeapon>()) o["armed"] = mine->IsActive;
  if (auto* bomb = go.GetComponent<TimeGenadeWeapon>()) o["fuse"] = bomb->TimeLeft();
  if (auto* bottle = go.GetComponent<MolotovCocktailWeapon>()) o["fuse"] = bottle->TimeLeft();
  return o;
}

Json CaptureTools(engine::Context& ctx, const std::vector<engine::GameObject*>& placed) {
  Json tools = Json::array();
  ToolSystem* system = Existing<ToolSystem>();
  for (ToolCore* tool : ctx.FindObjectsOfType<ToolCore>()) {
    if (!tool->gameObject().activeInHierarchy() || (system && system->PlacingTool() == tool)) continue;
    engine::GameObject* end = tool->ePoint.Get();
    engine::GameObject* free = tool->sPoint.Get();
    if (!end || !free || !end->transform().parent()) continue;
    engine::Transform& body = *end->transform().parent();
    for (std::size_t i = 0; i < placed.size(); ++i) {
      bool under = false;
      for (engine::Transform* t = &body; t && !under; t = t->parent()) under = t == &placed[i]->transform();
      if (!under) continue;
      Json t = Json::object();
      t["type"] = engine::EnumName(tool->toolType);
      t["object"] = i;
      t["body"] = PathBelow(placed[i]->transform(), &body);
      t["anchor"] = V2(end->transform().localPosition());
      t["free"] = V2(free->transform().position());
      t["length"] = tool->RestLength();
      tools.push_back(std::move(t));
      break;
    }
  }
  return tools;
}

void PlaceBody(engine::GameObject& root, const Json& b, bool motion) {
  engine::Transform* t = Below(root, b["path"].get<std::string>());
  engine::Rigidbody2D* rb = t ? t->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
  if (!rb || !t->gameObject().activeSelf()) return;
  const engine::Vec2 p = ToV2(b["position"]);
  t->SetPosition({p.x, p.y, t->position().z});
  t->SetRotation(b["rotation"].get<float>());
  rb->SetPosition(p);
  rb->SetRotation(b["rotation"].get<float>());
  if (!motion) return;
  rb->SetVelocity(ToV2(b["velocity"]));
  rb->SetAngularVelocity(b["spin"].get<float>());
}

// Hit points and states at once, so the parts' own start-up routines see them; the elements
// (which start timed cycles) once the parts move again.
void RestoreParts(engine::GameObject& root, const Json& o, bool elements) {
  if (!o.contains("parts")) return;
  for (const Json& p : o["parts"]) {
    engine::Transform* t = Below(root, p["path"].get<std::string>());
    CharacterPart* part = t ? t->gameObject().GetComponent<CharacterPart>() : nullptr;
    if (!part) continue;
    PowerType power = PowerType::None;
    YardEnum(p.value("power", std::string("None")), power);
    if (elements) {
      // The wound's spray comes back at the part's centre: where on the part it bled is not kept.
      if (p.value("bleeding", false)) {
        if (part->state == CharacterState::Destroy)
          part->isCreatedBloodEffect = true;
        else
          part->SpawnBleedingEffect({});
      }
      if (power == PowerType::None || part->state == CharacterState::Destroy) continue;
      const float dps = p.value("dps", 0.0f);
      if (power != PowerType::Fire && power != PowerType::Ice) {
        part->powerType = power;  // a mark only: a strike is over once it has struck
        continue;
      }
      // A burn's or a freeze's cycle takes its first bite at once: the saved hit points are
      // those after the last one.
      part->_hp += dps;
      part->AddPower(power, dps);
      continue;
    }
    CharacterState state = CharacterState::Strong;
    YardEnum(p["state"].get<std::string>(), state);
    // Off its neighbour first: letting go marks a part dead, and a gone part is more than that.
    if (state == CharacterState::Dead || state == CharacterState::Destroy) part->DisableJoint();
    part->state = state;
    part->_hp = p["hp"].get<float>();
    if (state == CharacterState::Destroy) part->gameObject().SetActive(false);
  }
}

void RestoreTool(const Json& t, const std::vector<engine::GameObject*>& objects) {
  ToolSystem* system = Existing<ToolSystem>();
  PoolByID* pool = Existing<PoolByID>();
  ToolType type = ToolType::None;
  YardEnum(t["type"].get<std::string>(), type);
  const std::size_t index = t["object"].get<std::size_t>();
  if (!system || !pool || index >= objects.size() || !objects[index]) return;
  engine::Transform* body = Below(*objects[index], t["body"].get<std::string>());
  auto* rb = body ? body->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
  if (!rb) return;
  const ToolType chosen = system->ToolSelect;
  system->ToolSelect = type;
  engine::GameObject* templ = system->GetTemplate();
  system->ToolSelect = chosen;
  engine::GameObject* go = templ ? pool->GetFromPool(templ) : nullptr;
  ToolCore* tool = go ? go->GetComponent<ToolCore>() : nullptr;
  if (!tool) return;
  const engine::Vec2 anchor = ToV2(t["anchor"]);
  engine::Transform& end = system->GetPoint(*body, {});
  end.SetLocalPosition({anchor.x, anchor.y, 0});
  go->SetActive(true);
  tool->SetupEPoint(&end);
  tool->InitializeObject();
  tool->SetupSPointPostion(ToV2(t["free"]));
  tool->SetupJoint(rb, anchor);
  tool->SetRestLength(t["length"].get<float>());
}

}  // namespace

Json CaptureYard(engine::Context& ctx) {
  Json y = Json::object();
  GameManager* gm = ctx.FindObjectOfType<GameManager>();
  y["map"] = engine::EnumName(gm ? gm->Map : GameMap::Default);
  const std::vector<engine::GameObject*> placed = Placed();
  Json objects = Json::array();
  for (engine::GameObject* go : placed) objects.push_back(CaptureObject(*go));
  y["objects"] = std::move(objects);
  y["tools"] = CaptureTools(ctx, placed);
  return y;
}

void ClearYard(engine::Context& ctx) {
  for (ToolCore* tool : ctx.FindObjectsOfType<ToolCore>())
    if (tool->gameObject().activeInHierarchy()) tool->RemoveObject();
  if (SpawnSystem* spawner = Existing<SpawnSystem>()) spawner->ClearAllObject();
}

engine::Routine RestoreYard(Json yard, bool* done) {
  if (engine::Context* ctx = engine::Context::TryCurrent()) ClearYard(*ctx);
  co_await engine::NextFrame{};
  SpawnSystem* spawner = Existing<SpawnSystem>();
  GameManager* gm = Existing<GameManager>();
  if (gm) {
    GameMap map = GameMap::Default;
    YardEnum(yard["map"].get<std::string>(), map);
    gm->Map = map;
  }
  std::vector<engine::Ref<engine::GameObject>> objects;
  const Json& list = yard["objects"];
  if (spawner) {
    const bool reverse = spawner->IsReverse;
    spawner->IsReverse = false;
    for (const Json& o : list) {
      PoolName kind = PoolName::None;
      YardEnum(o["kind"].get<std::string>(), kind);
      const engine::Vec2 at = ToV2(o["position"]);
      ObjectCore* core = spawner->SpawnWithId({at.x, at.y, 0}, kind);
      objects.emplace_back(core ? &core->gameObject() : nullptr);
      if (!core) continue;
      engine::GameObject& go = core->gameObject();
      go.transform().SetRotation(o.value("rotation", 0.0f));
      for (const Json& b : o.value("bodies", Json::array())) {
        engine::Transform* t = Below(go, b["path"].get<std::string>());
        if (t && !b.value("active", true)) t->gameObject().SetActive(false);
        PlaceBody(go, b, false);
      }
      RestoreParts(go, o, false);
      if (auto* mine = go.GetComponent<LandMineWeapon>()) mine->IsActive = o.value("armed", false);
      UtilityState state = UtilityState::Normal;
      if (YardEnum(o.value("state", std::string("Normal")), state) && state == UtilityState::Broken &&
          core->UtilityState != UtilityState::Broken) {
        core->UtilityState = state;
        spawner->OnRemoveCharacter(&go);
      }
    }
    spawner->IsReverse = reverse;
  }
  // A fresh figure's parts hold still for a moment (and its joints take hold again at the pose
  // they find): the motion and the elements come once they move.
  co_await engine::WaitForSeconds(0.12f);
  std::vector<engine::GameObject*> live;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    engine::GameObject* go = objects[i].Get();
    live.push_back(go);
    if (!go) continue;
    for (const Json& b : list[i].value("bodies", Json::array())) PlaceBody(*go, b, true);
    RestoreParts(*go, list[i], true);
    if (list[i].contains("fuse")) {
      if (auto* bomb = go->GetComponent<TimeGenadeWeapon>()) bomb->SetTimeLeft(list[i]["fuse"].get<float>());
      if (auto* bottle = go->GetComponent<MolotovCocktailWeapon>()) bottle->SetTimeLeft(list[i]["fuse"].get<float>());
    }
  }
  for (const Json& t : yard.value("tools", Json::array())) RestoreTool(t, live);
  if (done) *done = true;
}

}  // namespace game
