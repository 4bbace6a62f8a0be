// deps: engine_core
// The engine core's own costs: copying a figure-sized template and the per-behaviour cost of
// the frame tick.
#include <benchmark/benchmark.h>

#include "engine/context.h"
#include "engine/serialize.h"

using namespace engine;

namespace {

struct Part : Behaviour {
  float hp = 130;
  Ref<GameObject> link;
  int ticks = 0;
  void Update() override { ++ticks; }
  static void Reflect(Fields<Part>& f) { f("hp", &Part::hp)("link", &Part::link); }
};

// A 15-object tree (a root and 14 parts in three levels), each part linked to its parent.
GameObject* MakeTemplate(Context& ctx) {
  RegisterComponent<Part>("BenchPart");
  GameObject* root = ctx.CreateDormant("Figure", nullptr, false);
  root->AddComponent<Part>();
  std::vector<GameObject*> level{root};
  int made = 1;
  while (made < 15) {
    std::vector<GameObject*> next;
    for (GameObject* p : level)
      for (int i = 0; i < 2 && made < 15; ++i, ++made) {
        GameObject* c = ctx.CreateDormant("part" + std::to_string(made), &p->transform(), false);
        c->AddComponent<Part>()->link = p;
        next.push_back(c);
      }
    level = next;
  }
  return root;
}

void BM_InstantiateFifteenObjectTemplate(benchmark::State& state) {
  Context ctx;
  GameObject* t = MakeTemplate(ctx);
  for (auto _ : state) {
    GameObject* copy = Instantiate(t);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    DestroyImmediate(copy);
    ctx.Step(0);  // reclaims the copy
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 15);
}
BENCHMARK(BM_InstantiateFifteenObjectTemplate);

void BM_FrameTickPerBehaviour(benchmark::State& state) {
  Context ctx;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("b")->AddComponent<Part>();
  ctx.Step(0.0f);
  for (auto _ : state) ctx.Step(0.0f);  // no fixed step: frame ticks, routines, end of frame
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_behaviour"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameTickPerBehaviour)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
