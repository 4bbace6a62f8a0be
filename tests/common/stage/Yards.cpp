#include "Yards.h"

#include <algorithm>
#include <cmath>

#include "characters/CharacterControl.h"
#include "characters/CharacterPart.h"
#include "core/GameManager.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "objects/ObjectCore.h"
#include "tools/ToolCore.h"
#include "tools/ToolSystem.h"
#include "ui/CanvasManager.h"
#include "weapons/BulletCore.h"
#include "weapons/GunWeapon.h"

namespace scenarios {
namespace {

constexpr float kDt = 0.02f;
constexpr float kStandHeight = 1.3f;
constexpr float kMapFloorHalfWidth =
    11;  // the shipped floor block, with a margin  // "body-1" above the floor of a standing figure
constexpr game::PoolName kFigureKinds[] = {game::PoolName::Character, game::PoolName::Zombie, game::PoolName::Robot};

// The whole play scene, the game canvas up as after the play button, walls away, a wide floor.
std::unique_ptr<Yard> OpenYard() {
  auto y = std::make_unique<Yard>();
  stage::StageOptions options;
  options.dt = kDt;
  y->stage = std::make_unique<stage::Stage>(options);
  stage::Stage& s = *y->stage;
  y->floor = s.FloorTop();
  if (game::CanvasManager* canvas = game::CanvasManager::Instance()) canvas->SelectCanvas("Game");
  for (const char* wall : {"Map/Blocks/Left", "Map/Blocks/Right"})
    if (engine::GameObject* w = s.Find(wall)) w->SetActive(false);
  engine::GameObject* ground = s.Find("Map/Blocks/Bottom/Block Box");
  engine::GameObject* wide = engine::GameObject::Create("Wide Floor");
  if (ground) {
    wide->SetTag(ground->tag());
    wide->SetLayer(ground->layer());
  }
  wide->transform().SetPosition({0, y->floor - 0.5f, 0});
  wide->AddComponent<engine::BoxCollider2D>()->SetSize({400, 1});
  return y;
}

game::CharacterControl* SpawnFigure(Yard& y, int i, float x, float lift) {
  return dynamic_cast<game::CharacterControl*>(y.stage->Spawn(kFigureKinds[i % 3], {x, y.floor + kStandHeight + lift}));
}

game::CharacterPart* Part(game::CharacterControl* figure, const char* name) {
  engine::Transform* t = figure ? figure->transform().Find(name) : nullptr;
  return t ? t->gameObject().GetComponent<game::CharacterPart>() : nullptr;
}

game::ObjectCore* SpawnItem(Yard& y, game::PoolName kind, engine::Vec2 at) {
  game::ObjectCore* item = y.stage->Spawn(kind, at);
  if (!item) return nullptr;
  y.items.push_back(item);
  if (auto* gun = item->gameObject().GetComponent<game::GunWeapon>()) y.guns.push_back(gun);
  return item;
}

// A tool placed as a finger does it: down on `body` at its centre, dragged to `to`, lifted.
game::ToolCore* PlaceTool(Yard& y, game::ToolType type, engine::GameObject& body, engine::Vec2 to) {
  game::ToolSystem* tools = game::ToolSystem::Instance();
  game::GameManager* gm = y.stage->gameManager();
  auto* collider = body.GetComponent<engine::Collider2D>();
  if (!tools || !gm || !collider) return nullptr;
  const game::Gameplay was = gm->State;
  gm->State = game::Gameplay::Tool;
  tools->SelectTool(type);
  engine::RaycastHit2D hit;
  hit.collider = collider;
  hit.rigidbody = collider->attachedRigidbody();
  hit.transform = &body.transform();
  const engine::Vec3 p = body.transform().position();
  hit.point = {p.x, p.y};
  tools->OnTouchBegan(hit);
  game::ToolCore* tool = tools->PlacingTool();
  tools->OnTouchDrag(y.stage->Screen(to));
  tools->OnTouchEnded(y.stage->Screen(to));
  gm->State = was;
  if (tool) y.tools.push_back(tool);
  return tool;
}

}  // namespace

std::unique_ptr<Yard> FigureField(int figures, int items) {
  auto y = OpenYard();
  const float spacing = 1.4f;
  const float left = -(static_cast<float>(figures) - 1) * spacing / 2;
  for (int i = 0; i < figures; ++i) y->figures.push_back(SpawnFigure(*y, i, left + static_cast<float>(i) * spacing, 0));
  // Dropped weapons on both sides of the figures, in two layers, the upper one lying across
  // the lower one: the yard returns what lies far beyond its walls.
  const game::PoolName kinds[] = {game::PoolName::Pistol, game::PoolName::Axe};
  const float first = -left + 0.9f, step = 1.02f;
  for (int k = 0; k < items; ++k) {
    const float side = k % 2 ? 1.0f : -1.0f;
    const int layer = (k / 2) % 2, slot = k / 4;
    const float x = side * (first + static_cast<float>(slot) * step + 0.5f * static_cast<float>(layer));
    SpawnItem(*y, kinds[slot % 2], {x, y->floor + 0.5f + 0.8f * static_cast<float>(layer)});
  }
  y->stage->Run(2.0f);
  return y;
}

std::unique_ptr<Yard> PiledYard(int figures, int items, int tools, int bullets) {
  auto y = OpenYard();
  y->piled = true;
  y->bullets = bullets;
  // Pairs: one standing, the next dropped from above onto it and its neighbour.
  const float spacing = 0.68f;
  const int columns = (figures + 1) / 2;
  const float left = -(static_cast<float>(columns) - 1) * spacing / 2;
  for (int i = 0; i < figures; ++i) {
    const int column = i / 2;
    const float x = left + static_cast<float>(column) * spacing + (i % 2 ? spacing / 2 : 0);
    y->figures.push_back(SpawnFigure(*y, i, x, i % 2 ? 2.6f : 0));
  }
  y->stage->Run(0.6f);
  // Weapons and explosives rained on the pile in rows. The explosives are land mines, which
  // arm only on touching the map's floor: the others go off on any contact or on a fuse and
  // would clear the yard before it is measured.
  const game::PoolName kinds[] = {game::PoolName::AK47,     game::PoolName::Axe,      game::PoolName::Pistol,
                                  game::PoolName::Shotgun,  game::PoolName::Hammer,   game::PoolName::AR15,
                                  game::PoolName::Katarina, game::PoolName::Sniper,   game::PoolName::Trident,
                                  game::PoolName::IceSword, game::PoolName::SpikeSaw, game::PoolName::Excalibur};
  const int perRow = std::max(1, columns / 2);
  for (int k = 0; k < items; ++k) {
    const int row = k / perRow;
    const float x = left + static_cast<float>(k % perRow) * 2 * spacing + 0.3f * static_cast<float>(row % 2);
    const float h = y->floor + 4.0f + 0.8f * static_cast<float>(row);
    const bool mine = k % 8 == 7;
    SpawnItem(*y, mine ? game::PoolName::LandMine : kinds[k % 12], {x, h});
  }
  y->stage->Run(1.0f);
  // Ropes hold figures' heads from above the pile; springs tie items to it.
  for (int t = 0; t < tools && !y->figures.empty(); ++t) {
    const bool rope = t % 2 == 0;
    engine::GameObject* body = nullptr;
    if (rope) {
      game::CharacterPart* head = Part(y->figures[static_cast<std::size_t>(t * 5 + 1) % y->figures.size()], "head");
      body = head ? &head->gameObject() : nullptr;
    } else if (!y->items.empty()) {
      body = &y->items[static_cast<std::size_t>(t * 7) % y->items.size()]->gameObject();
    }
    if (!body) continue;
    const engine::Vec3 p = body->transform().position();
    PlaceTool(*y, rope ? game::ToolType::Rope : game::ToolType::Spring, *body,
              {p.x + 0.3f, p.y + (rope ? 2.5f : 1.5f)});
  }
  y->stage->Run(1.0f);
  for (int i = 0; i < 30; ++i) {
    Disturb(*y);
    y->stage->Step();
  }
  return y;
}

int BulletsInFlight(const Yard& y) {
  int n = 0;
  for (game::BulletCore* b : y.stage->ctx.FindObjectsOfType<game::BulletCore>())
    n += b->gameObject().activeInHierarchy();
  return n;
}

void Disturb(Yard& y) {
  const int frame = y.frame++;
  if (!y.piled) {
    // A light shot: a small wound on one part, a spray the first time; every figure in turn.
    if (frame % 10 != 0 || y.figures.empty()) return;
    static const char* const kParts[] = {"upper-leg-L", "body-2", "upper-arm-R", "lower-leg-R", "body-1"};
    const std::size_t shot = static_cast<std::size_t>(frame / 10);
    game::CharacterPart* p = Part(y.figures[shot % y.figures.size()], kParts[(shot / y.figures.size()) % 5]);
    if (p) p->CaculateDamage(10, {-1, 0, 0}, p->transform().position() + engine::Vec3{0.05f, 0.05f, 0}, 30);
    return;
  }
  // Guns in turn fire steeply up over the pile, left and right, until enough bullets fly.
  int flying = BulletsInFlight(y);
  for (std::size_t k = 0; k < y.guns.size() && flying < y.bullets; ++k) {
    game::GunWeapon* gun = y.guns[(static_cast<std::size_t>(frame) + k) % y.guns.size()];
    if (!gun->gameObject().activeInHierarchy()) continue;
    const engine::Vec3 p = gun->transform().position();
    const float side = (frame + static_cast<int>(k)) % 2 ? 1.0f : -1.0f;
    gun->Shot(y.stage->Screen({p.x + side * 4.0f, p.y + 12.0f}));
    flying = BulletsInFlight(y);
  }
}

}  // namespace scenarios
