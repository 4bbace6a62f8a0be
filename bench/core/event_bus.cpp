// deps: game_core
// The event bus under load: an explosion raises OnAOEDamage to every object on the map, so a
// raise must cost little more than the handlers it calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/GameEvent.h"
#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/internal/context_machinery.h"

namespace {

class Receiver : public engine::Behaviour {
 public:
  float taken = 0;
  void OnAOEDamage(engine::Vec3 center, float size, float damage, game::ParticleType) {
    engine::Vec3 d = transform().position() - center;
    if (d.SqrMagnitude() < size * size) taken += damage;
  }

 protected:
  void OnEnable() override {
    game::GameEvent::OnAOEDamage += game::GameEvent::AOEDamage::Of<&Receiver::OnAOEDamage>(this);
  }
  void OnDisable() override {
    game::GameEvent::OnAOEDamage -= game::GameEvent::AOEDamage::Of<&Receiver::OnAOEDamage>(this);
  }
};

void BM_RaiseAOEDamage(benchmark::State& state) {
  engine::Context ctx;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Object");
    const int row = i / 40;  // rows of 40
    go->transform().SetPosition({static_cast<float>(i % 40), static_cast<float>(row), 0});
    go->AddComponent<Receiver>();
  }
  for (auto _ : state) {
    (void)_;
    game::GameEvent::OnAOEDamageMethod({10, 5, 0}, 4, 30, game::ParticleType::Fire);
  }
  state.SetItemsProcessed(state.iterations() * n);
  engine::detail::ContextMachinery::DestroySceneObjects(ctx);
}
BENCHMARK(BM_RaiseAOEDamage)->Arg(10)->Arg(200)->Arg(2000);

// Enabling and disabling objects while many listen: what a pool's push and pop pay.
void BM_SubscribeUnsubscribe(benchmark::State& state) {
  engine::Context ctx;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine::GameObject::Create("Object")->AddComponent<Receiver>();
  engine::GameObject* toggled = engine::GameObject::Create("Toggled");
  toggled->AddComponent<Receiver>();
  for (auto _ : state) {
    (void)_;
    toggled->SetActive(false);
    toggled->SetActive(true);
  }
  engine::detail::ContextMachinery::DestroySceneObjects(ctx);
}
BENCHMARK(BM_SubscribeUnsubscribe)->Arg(10)->Arg(200)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
