// deps: engine_render
// Frame preparation (sorting, transforming and batching what the world and the interface
// draw) and texture uploads: a wound's 5x5 pixel edit against sending the whole texture.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_atlas.h"

namespace {

const char* kParts[] = {"body-1",      "body-2",      "head",        "upper-arm-L", "upper-arm-R", "lower-arm-L",
                        "lower-arm-R", "upper-leg-L", "upper-leg-R", "lower-leg-L", "lower-leg-R"};
const char* kFigures[] = {"character", "zombie", "robot"};

// A play scene's worth of sprites: 27 figures of 11 parts (each with its own working pixels in
// a room of an atlas page, as the wound painter gives them) and 3 props, over a 1920 x 1080
// screen.
struct Scene {
  engine::Context ctx;
  engine::RenderSystem* rs = nullptr;
  std::vector<engine::SpritePtr> ui;
  engine::TextureAtlas atlas{"wounds"};
  std::vector<engine::AtlasRegion> rooms;

  engine::SpritePtr CopyToRoom(const engine::Sprite& s) {
    const engine::Rect r = s.rect();
    engine::AtlasRegion room = atlas.Allocate(static_cast<int>(r.width), static_cast<int>(r.height));
    const engine::RectInt at = room.rect();
    for (int y = 0; y < at.height; ++y)
      for (int x = 0; x < at.width; ++x)
        room.page()->SetPixel32(at.x + x, at.y + y,
                                s.texture()->GetPixel32(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y));
    engine::SpritePtr out =
        engine::Sprite::Create(room.page(),
                               engine::Rect{static_cast<float>(at.x), static_cast<float>(at.y),
                                            static_cast<float>(at.width), static_cast<float>(at.height)},
                               {0.5f, 0.5f}, s.pixelsPerUnit());
    rooms.push_back(std::move(room));
    return out;
  }

  Scene(engine::RenderBackend backend, int uiElements) {
    engine::RenderOptions o;
    o.backend = backend;
    rs = &engine::RenderSystem::Install(ctx, o);
    auto* cam = ctx.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 5.5f;
    int n = 0;
    for (int f = 0; n < 300; ++f) {
      auto* root = ctx.CreateObject("figure");
      const int row = f / 9;
      root->transform().SetPosition(
          {-8.5f + static_cast<float>(f % 9) * 2.1f, -3.5f + static_cast<float>(row) * 3.0f, 0});
      for (int p = 0; p < 11 && n < 300; ++p, ++n) {
        std::string name = std::string("figures/") + kFigures[f % 3] + "/" + kParts[p];
        engine::SpritePtr s = engine::SpriteAssets::Load(name);
        auto* part = ctx.CreateObject(kParts[p], &root->transform());
        const int level = p / 3;
        part->transform().SetLocalPosition({static_cast<float>(p % 3) * 0.3f, static_cast<float>(level) * 0.4f, 0});
        part->transform().SetLocalRotation(static_cast<float>(p * 17));
        auto* sr = part->AddComponent<engine::SpriteRenderer>();
        // Each part paints on a copy of its own, on a shared page.
        sr->sprite = s ? CopyToRoom(*s) : nullptr;
        sr->sortingOrder = p;
      }
    }
    auto* line = ctx.CreateObject("drag line")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{-2, 0, 0}, {3, 2, 0}});
    for (const char* name : {"ui/panel", "ui/button", "ui/slot", "ui/icons/pause", "ui/icons/play", "ui/icons/tool"})
      ui.push_back(engine::SpriteAssets::Load(name));
    rs->AddLayer(100, [this, uiElements](engine::DrawList& l) {
      // Panels and buttons are nine-sliced; icons are plain quads: half of each.
      for (int i = 0; i < uiElements; ++i) {
        const engine::SpritePtr& s = ui[static_cast<std::size_t>(i) % ui.size()];
        if (!s) continue;
        const int row = i / 15;
        engine::Rect r{20.0f + static_cast<float>(i % 15) * 120.0f, 40.0f + static_cast<float>(row) * 120.0f, 100, 100};
        if (i % 2 == 0)
          l.DrawSpriteSliced(*s, r, engine::Color::White(), 0.5f);
        else
          l.DrawSprite(*s, r, engine::Color(1, 1, 1, 0.9f));
      }
    });
  }
};

void BM_PrepareFrame_300Sprites_60Interface(benchmark::State& state) {
  Scene scene(engine::RenderBackend::Null, 60);
  for ([[maybe_unused]] auto _ : state) {
    scene.rs->PrepareFrame();
    benchmark::DoNotOptimize(scene.rs->worldList().vertices().data());
  }
  state.counters["quads"] = static_cast<double>(scene.rs->stats().quads);
  state.counters["batches"] = static_cast<double>(scene.rs->stats().batches);
  state.counters["drawn"] = scene.rs->stats().renderersDrawn;
}
BENCHMARK(BM_PrepareFrame_300Sprites_60Interface)->Unit(benchmark::kMicrosecond);

// The whole frame on the Null backend: everything a frame does but the device's drawing.
void BM_Step_300Sprites_60Interface(benchmark::State& state) {
  Scene scene(engine::RenderBackend::Null, 60);
  for ([[maybe_unused]] auto _ : state) scene.ctx.Step(1.0f / 60.0f);
}
BENCHMARK(BM_Step_300Sprites_60Interface)->Unit(benchmark::kMicrosecond);

// Uploads: args are the texture's side and the edit's side (0: the whole texture).
// Offscreen: the twin's copy; SdlTexture: SDL's texture (SDL_UpdateTexture). The Upload
// benchmarks time Apply alone (two corner pixels mark the rectangle); the Wound ones time the
// painter's path, a block written with SetPixels and then applied.
struct UploadRig {
  engine::Context ctx;
  engine::TexturePtr tex;
  bool ok = false;
  UploadRig(engine::RenderBackend backend, int side) {
    engine::RenderOptions o;
    o.backend = backend;
    o.width = 64;
    o.height = 64;
    o.vsync = false;
    auto& rs = engine::RenderSystem::Install(ctx, o);
    ok = rs.backend() == backend;
    ctx.CreateObject("cam")->AddComponent<engine::Camera>();
    tex = engine::Texture2D::Create(side, side, "part");
    tex->Fill(engine::Color(0.8f, 0.6f, 0.5f, 1));
    ctx.CreateObject("part")->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(tex, 16);
    ctx.Step(0.02f);  // the device copy exists from here on
  }
};

void Upload(benchmark::State& state, engine::RenderBackend backend, bool wound) {
  const int side = static_cast<int>(state.range(0));
  const int edit = static_cast<int>(state.range(1));
  UploadRig rig(backend, side);
  if (!rig.ok) {
    state.SkipWithError("backend not available");
    return;
  }
  engine::Texture2D& tex = *rig.tex;
  const int w = edit > 0 ? edit : side;
  std::vector<engine::Color> block(static_cast<std::size_t>(w) * static_cast<std::size_t>(w), engine::Color::Red());
  std::int64_t before = tex.uploadedPixels();
  int n = 0;
  for ([[maybe_unused]] auto _ : state) {
    ++n;
    int x = edit > 0 ? (n * 7) % (side - w + 1) : 0;
    if (wound) {
      block[0] = (n & 1) ? engine::Color::Red() : engine::Color::Black();
      tex.SetPixels(x, x, w, w, block);
    } else {
      engine::Color32 c{static_cast<std::uint8_t>(n), 0, 0, 255};
      tex.SetPixel32(x, x, c);
      tex.SetPixel32(x + w - 1, x + w - 1, c);
    }
    tex.Apply();
  }
  state.counters["pixels/upload"] = static_cast<double>(tex.uploadedPixels() - before) /
                                    static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}
void BM_Upload_Offscreen(benchmark::State& state) { Upload(state, engine::RenderBackend::Offscreen, false); }
void BM_Upload_SdlTexture(benchmark::State& state) { Upload(state, engine::RenderBackend::Window, false); }
void BM_Wound_SdlTexture(benchmark::State& state) { Upload(state, engine::RenderBackend::Window, true); }
void UploadArgs(benchmark::internal::Benchmark* b) {
  for (int side : {16, 64, 256}) b->Args({side, 5})->Args({side, 0});
}
BENCHMARK(BM_Upload_Offscreen)->Apply(UploadArgs);
BENCHMARK(BM_Upload_SdlTexture)->Apply(UploadArgs);
BENCHMARK(BM_Wound_SdlTexture)->Apply(UploadArgs);

}  // namespace

int main(int argc, char** argv) {
  // SDL's textures without a display: the dummy video driver still gives a software renderer.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("RY_LOG_QUIET", "1", 0);
  engine::Log::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
