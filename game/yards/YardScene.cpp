#include "yards/YardScene.h"

#include <cmath>

#include "characters/CharacterPart.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "core/PoolName.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/transform.h"
#include "objects/ObjectCore.h"
#include "spawn/PoolByID.h"
#include "spawn/SpawnSystem.h"
#include "tools/ToolCore.h"
#include "tools/ToolSystem.h"
#include "util/SmartRotation.h"
#include "weapons/AquilaWeapon.h"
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

bool IsBelow(const engine::Transform& t, const engine::Transform& root) {
  for (const engine::Transform* p = &t; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

// The object of `objects` that `go` sits in (the nearest above it), as an index; -1 for none.
int HolderOf(const engine::GameObject& go, const std::vector<engine::GameObject*>& objects) {
  int best = -1;
  for (std::size_t j = 0; j < objects.size(); ++j) {
    if (objects[j] == &go || !go.transform().parent() || !IsBelow(*go.transform().parent(), objects[j]->transform()))
      continue;
    if (best < 0 || IsBelow(objects[j]->transform(), objects[static_cast<std::size_t>(best)]->transform()))
      best = static_cast<int>(j);
  }
  return best;
}

Json CaptureObject(engine::GameObject& go, const std::vector<engine::GameObject*>& objects) {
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
  if (const int holder = HolderOf(go, objects); holder >= 0) {
    const engine::Transform& in = objects[static_cast<std::size_t>(holder)]->transform();
    Json stuck = Json::object();
    stuck["object"] = holder;
    stuck["part"] = PathBelow(in, go.transform().parent());
    stuck["position"] = V2(go.transform().localPosition());
    stuck["rotation"] = go.transform().localRotation();
    o["stuck"] = std::move(stuck);
  }
  // A spinning sprite shows the way a blade points: a stuck spear's spin has stopped at its angle.
  if (auto* spin = go.GetComponentInChildren<SmartRotation>(true)) o["spinAngle"] = spin->transform().localRotation();
  if (auto* mine = go.GetComponent<LandMineWeapon>()) o["armed"] = mine->IsActive;
  if (auto* bomb = go.GetComponent<TimeGenadeWeapon>()) o["fuse"] = bomb->TimeLeft();
  if (auto* bottle = go.GetComponent<MolotovCocktailWeapon>()) o["fuse"] = bottle->TimeLeft();
  return o;
}

Json CaptureTools(engine::Context& ctx, const std::vector<engine::GameObject*>& placed, std::vector<ToolCore*>* taken) {
  Json tools = Json::array();
  for (ToolCore* tool : ctx.FindObjectsOfType<ToolCore>())
    if (Json t = CaptureTool(*tool, placed); !t.is_null()) {
      tools.push_back(std::move(t));
      if (taken) taken->push_back(tool);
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

// A stuck object back in its holder's part, where it was in it; the holder already placed.
void Stick(engine::GameObject& go, const Json& stuck, const std::vector<engine::Ref<engine::GameObject>>& objects) {
  const std::size_t holder = stuck["object"].get<std::size_t>();
  engine::GameObject* in = holder < objects.size() ? objects[holder].Get() : nullptr;
  engine::Transform* part = in ? Below(*in, stuck["part"].get<std::string>()) : nullptr;
  auto* spear = go.GetComponent<AquilaWeapon>();
  if (!part || !spear) return;
  spear->StickInto(*part);
  const engine::Vec2 at = ToV2(stuck["position"]);
  go.transform().SetLocalPositionAndRotation({at.x, at.y, go.transform().localPosition().z},
                                             stuck["rotation"].get<float>());
}

}  // namespace

std::vector<engine::GameObject*> YardObjects() {
  std::vector<engine::GameObject*> out;
  if (SpawnSystem* spawner = Existing<SpawnSystem>())
    for (const auto& ref : spawner->lstObject)
      if (engine::GameObject* go = ref.Get(); go && go->activeInHierarchy() && go->GetComponent<ObjectCore>())
        out.push_back(go);
  return out;
}

Json CaptureTool(const ToolCore& tool, const std::vector<engine::GameObject*>& objects) {
  ToolSystem* system = Existing<ToolSystem>();
  engine::GameObject* end = tool.ePoint.Get();
  engine::GameObject* free = tool.sPoint.Get();
  if (!tool.gameObject().activeInHierarchy() || (system && system->PlacingTool() == &tool) || !end || !free ||
      !end->transform().parent())
    return nullptr;
  engine::Transform& body = *end->transform().parent();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!IsBelow(body, objects[i]->transform())) continue;
    Json t = Json::object();
    t["type"] = engine::EnumName(tool.toolType);
    t["object"] = i;
    t["body"] = PathBelow(objects[i]->transform(), &body);
    t["anchor"] = V2(end->transform().localPosition());
    t["free"] = V2(free->transform().position());
    t["length"] = tool.RestLength();
    return t;
  }
  return nullptr;
}

ToolCore* RestoreTool(const Json& t, const std::vector<engine::GameObject*>& objects) {
  ToolSystem* system = Existing<ToolSystem>();
  PoolByID* pool = Existing<PoolByID>();
  ToolType type = ToolType::None;
  YardEnum(t["type"].get<std::string>(), type);
  const std::size_t index = t["object"].get<std::size_t>();
  if (!system || !pool || index >= objects.size() || !objects[index]) return nullptr;
  engine::Transform* body = Below(*objects[index], t["body"].get<std::string>());
  auto* rb = body ? body->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
  if (!rb) return nullptr;
  const ToolType chosen = system->ToolSelect;
  system->ToolSelect = type;
  engine::GameObject* templ = system->GetTemplate();
  system->ToolSelect = chosen;
  engine::GameObject* go = templ ? pool->GetFromPool(templ) : nullptr;
  ToolCore* tool = go ? go->GetComponent<ToolCore>() : nullptr;
  if (!tool) return nullptr;
  const engine::Vec2 anchor = ToV2(t["anchor"]);
  engine::Transform& end = system->GetPoint(*body, {});
  end.SetLocalPosition({anchor.x, anchor.y, 0});
  go->SetActive(true);
  tool->SetupEPoint(&end);
  tool->InitializeObject();
  tool->SetupSPointPostion(ToV2(t["free"]));
  tool->SetupJoint(rb, anchor);
  tool->SetRestLength(t["length"].get<float>());
  return tool;
}

Json CaptureYard(engine::Context& ctx) { return CaptureObjects(ctx, YardObjects()); }

Json CaptureObjects(engine::Context& ctx, const std::vector<engine::GameObject*>& placed,
                    std::vector<ToolCore*>* tools) {
  Json y = Json::object();
  GameManager* gm = ctx.FindObjectOfType<GameManager>();
  y["map"] = engine::EnumName(gm ? gm->Map : GameMap::Default);
  Json objects = Json::array();
  for (engine::GameObject* go : placed) objects.push_back(CaptureObject(*go, placed));
  y["objects"] = std::move(objects);
  y["tools"] = CaptureTools(ctx, placed, tools);
  return y;
}

void ClearYard(engine::Context& ctx) {
  for (ToolCore* tool : ctx.FindObjectsOfType<ToolCore>())
    if (tool->gameObject().activeInHierarchy()) tool->RemoveObject();
  if (SpawnSystem* spawner = Existing<SpawnSystem>()) spawner->ClearAllObject();
}

namespace {

// A whole yard in place of the one on show (`replace`: cleared first, on its map), or its
// objects added to it. One routine, not one awaiting the other: the caller learns it is done
// on the frame it is.
engine::Routine PutYard(Json yard, YardRestore* out, bool replace, bool* done) {
  if (replace) {
    if (engine::Context* ctx = engine::Context::TryCurrent()) ClearYard(*ctx);
    co_await engine::NextFrame{};
    if (GameManager* gm = Existing<GameManager>()) {
      GameMap map = GameMap::Default;
      YardEnum(yard["map"].get<std::string>(), map);
      gm->Map = map;
    }
  }
  YardRestore own;
  YardRestore& r = out ? *out : own;
  SpawnSystem* spawner = Existing<SpawnSystem>();
  std::vector<engine::Ref<engine::GameObject>>& objects = r.objects;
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
      if (auto* spin = go.GetComponentInChildren<SmartRotation>(true); spin && o.contains("spinAngle"))
        spin->transform().SetLocalRotation(o["spinAngle"].get<float>());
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
    // Once every holder is in place: a spear's flight would otherwise start this frame.
    for (std::size_t i = 0; i < objects.size(); ++i)
      if (engine::GameObject* go = objects[i].Get(); go && list[i].contains("stuck"))
        Stick(*go, list[i]["stuck"], objects);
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
  for (const Json& t : yard.value("tools", Json::array())) {
    ToolCore* tool = RestoreTool(t, live);
    r.tools.emplace_back(tool ? &tool->gameObject() : nullptr);
  }
  r.done = true;
  if (done) *done = true;
}

}  // namespace

engine::Routine AddToYard(Json yard, YardRestore* out) { return PutYard(std::move(yard), out, false, nullptr); }

engine::Routine RestoreYard(Json yard, bool* done) { return PutYard(std::move(yard), nullptr, true, done); }

}  // namespace game
