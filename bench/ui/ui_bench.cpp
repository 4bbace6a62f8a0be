// deps: engine_ui
// The interface's share of a frame: laying out and preparing 60 elements (panels, buttons
// with labels, texts in the six scripts, bars), alone and over 300 world sprites; the press
// hit test; re-rasterising a changed text; advancing a thousand tweens.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

// Picked by (p + t) % 6, so panel 0 shows entries 0 and 1 and panel 5 shows entries 5 and 0. The 6
// in that index has to match the length of this array.
const char* kWords[] = {"English", "中文", "Français", "日本語", "Português", "Español"};

// The context comes first because members are built in declaration order and destroyed in reverse,
// so it outlives the texture and the sprite below it. The pointers in texts own nothing and follow
// creation order, a label and then two words for each panel, 30 in all.
struct Scene {
  Context ctx;
  RenderSystem* rs;
  UiSystem* ui;
  TexturePtr tex = Texture2D::Create(96, 96, "panel");
  // The last argument is the border for slicing: 24 pixels a side out of 96 leave a 48-pixel
  // middle to stretch over the larger panels.
  SpritePtr sliced = Sprite::Create(tex, Rect{0, 0, 96, 96}, {0.5f, 0.5f}, 100, {24, 24, 24, 24});
  std::vector<Text*> texts;

  explicit Scene(int sprites) {
    RenderOptions o;
    o.backend = RenderBackend::Null;
    rs = &RenderSystem::Install(ctx, o);
    ui = &UiSystem::Install(ctx);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5.5f;
    SpritePtr body = Sprite::Create(Texture2D::Create(16, 16), 16.0f);
    for (int i = 0; i < sprites; ++i) {
      GameObject* s = GameObject::Create("Sprite");
      const int column = i % 30, row = i / 30;
      // With 300 sprites this gives 10 rows of 30, x from -9 to 8.4 and y from -4 to 3.2.
      s->transform().SetPosition({static_cast<float>(column) * 0.6f - 9, static_cast<float>(row) * 0.8f - 4, 0});
      s->AddComponent<SpriteRenderer>()->sprite = body;
    }
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    // 60 elements: 10 panels, each with a button (and its label), two texts and a bar.
    int made = 0;
    for (int p = 0; p < 10; ++p) {
      GameObject* panel =
          Element(canvas, {static_cast<float>(p % 5) * 380 - 760, p < 5 ? 250.0f : -250.0f}, {360, 460});
      panel->AddComponent<Image>()->sprite = sliced;
      panel->GetComponent<Image>()->type = ImageType::Sliced;
      GameObject* button = Element(panel, {0, 140}, {300, 100});
      button->AddComponent<Image>()->sprite = sliced;
      button->AddComponent<Button>();
      GameObject* label = Element(button, {0, 0}, {280, 80});
      texts.push_back(AddText(label, "Play"));
      for (int t = 0; t < 2; ++t)
        texts.push_back(
            AddText(Element(panel, {0, -20.0f - 70.0f * static_cast<float>(t)}, {320, 60}), kWords[(p + t) % 6]));
      GameObject* bar = Element(panel, {0, -180}, {300, 30});
      auto* fill = bar->AddComponent<Image>();
      fill->sprite = sliced;
      fill->type = ImageType::Filled;
      fill->fillAmount = 0.6f;
      // Panel, button, label, two texts and bar, so ten rounds make the 60 elements.
      made += 6;
    }
    benchmark::DoNotOptimize(made);
    ctx.Step(1.0f / 60);  // texts rasterised once
  }
  // The parent is given at creation and the position is relative to it, so a label at {0, 0} stays
  // on its button wherever the panel sits.
  GameObject* Element(GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* o = GameObject::Create("E", &parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return o;
  }
  Text* AddText(GameObject* o, const char* s) {
    auto* t = o->AddComponent<Text>();
    t->text = s;
    t->fontSize = 40;
    return t;
  }
};

void BM_Interface60ElementsLayoutAndDraw(benchmark::State& state) {
  Scene s(0);
  DrawList list;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    // Without this the quads of every iteration would pile up, and the counters read after the
    // loop would no longer describe one frame.
    list.Clear();
    s.ui->Layout();
    s.ui->Draw(list);
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.counters["quads"] = static_cast<double>(list.quadCount());
  state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_Interface60ElementsLayoutAndDraw);

void BM_Frame300SpritesAnd60Elements(benchmark::State& state) {
  Scene s(300);
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    // The context is not stepped in this loop, so the layout has to be run by hand before the
    // frame is prepared.
    s.ui->Layout();
    s.rs->PrepareFrame();
    benchmark::DoNotOptimize(&s.rs->layerList());
  }
  state.counters["quads"] = static_cast<double>(s.rs->stats().quads);
  state.counters["batches"] = static_cast<double>(s.rs->stats().batches);
}
BENCHMARK(BM_Frame300SpritesAnd60Elements);

void BM_PressHitTest60Elements(benchmark::State& state) {
  Scene s(0);
  float x = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    // The point moves before each test: 37, 74 and so on up to 1924, the first value past 1900,
    // then back to 0. The cost is thus averaged over 53 places across the width.
    x = x > 1900 ? 0 : x + 37;
    benchmark::DoNotOptimize(s.ui->RaycastTop({x, 700}));
  }
}
BENCHMARK(BM_PressHitTest60Elements);

void BM_TextChangeRerasterises(benchmark::State& state) {
  Scene s(0);
  // The label of the first panel's button, which reads "Play" until the loop changes it.
  Text* t = s.texts.front();
  int n = 0;
  for (auto _ : state) {                        // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    // The first pass sets "4 / 10", the next "3 / 10", so each rebuild meets a string different
    // from the one before it.
    t->text = (n++ % 2) ? "3 / 10" : "4 / 10";  // a counter text changing
    t->Rebuild(1.0f);
    benchmark::DoNotOptimize(t->texture().get());
  }
}
BENCHMARK(BM_TextChangeRerasterises);

void BM_Advance1000Tweens(benchmark::State& state) {
  Context ctx;
  TweenSystem& tweens = TweenSystem::Install(ctx);
  std::vector<GameObject*> objs;
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = GameObject::Create("T");
    // Endless loops keep all the tweens active however many iterations run. At 1/60 a step, one
    // pass of 0.5 seconds lasts 30 updates, after which finite tweens would end and leave the loop
    // timing an empty system.
    tween::Scale(o->transform(), 1.1f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    objs.push_back(o);
  }
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the benchmark's loop
    // Only the tween system is advanced, not the whole context, so the frame's time is set by hand
    // to the same step.
    ctx.time().deltaTime = 1.0f / 60;
    tweens.Update(1.0f / 60);
  }
  state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_Advance1000Tweens);

}  // namespace

BENCHMARK_MAIN();
