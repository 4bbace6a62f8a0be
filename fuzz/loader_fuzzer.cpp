// The engine's data loader on arbitrary scene and template files. A probe component with a
// field of every kind the loader reads (numbers, flags, texts, enumerations, vectors,
// colours, rectangles, lists, nested records, object, component and template references) is
// registered, and a template library with one template is laid out, so the input can reach
// every reader. Every input must end as loaded objects or a loader error: no escaped
// exception, no undefined behaviour, nothing left in the world after an error.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/serialize.h"

namespace {

enum class Mood : std::int32_t { Calm, Angry, Broken };

struct Nested {
  int Count = 0;
  std::vector<float> Weights;
  static void Reflect(engine::Fields<Nested>& f) { f("Count", &Nested::Count)("Weights", &Nested::Weights); }
};

class Probe : public engine::Behaviour {
 public:
  int Int = 0;
  std::uint8_t Byte = 0;
  float Float = 0;
  double Double = 0;
  bool Flag = false;
  std::string Text;
  Mood State = Mood::Calm;
  engine::Vec2 Point;
  engine::Vec3 Place;
  engine::Color Tint;
  engine::Rect Area;
  std::vector<int> Numbers;
  std::vector<Nested> Records;
  Nested Record;
  engine::Ref<engine::GameObject> Target;
  engine::Ref<Probe> Other;
  std::vector<engine::Ref<engine::GameObject>> Targets;

  const char* TypeName() const override { return "Probe"; }
  static void Reflect(engine::Fields<Probe>& f) {
    f("Int", &Probe::Int)("Byte", &Probe::Byte)("Float", &Probe::Float)("Double", &Probe::Double);
    f("Flag", &Probe::Flag)("Text", &Probe::Text)("State", &Probe::State)("Point", &Probe::Point);
    f("Place", &Probe::Place)("Tint", &Probe::Tint)("Area", &Probe::Area)("Numbers", &Probe::Numbers);
    f("Records", &Probe::Records)("Record", &Probe::Record)("Target", &Probe::Target)("Other", &Probe::Other);
    f("Targets", &Probe::Targets);
  }
};

std::string g_dataDir;
std::string g_inputPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  engine::RegisterCoreComponents();
  engine::RegisterEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Broken", Mood::Broken}});
  engine::RegisterComponent<Probe>("Probe");
  char pattern[] = "/tmp/ry-loader-fuzz-XXXXXX";
  if (!::mkdtemp(pattern)) std::abort();
  g_dataDir = pattern;
  std::filesystem::create_directories(g_dataDir + "/templates/props");
  std::ofstream(g_dataDir + "/templates/props/Crate.json")
      << R"({"name":"Crate","tag":"Object","children":[{"name":"lid","components":[{"type":"Probe","Int":3}]}],)"
         R"("components":[{"type":"Probe","Target":"lid","Other":"lid"}]})";
  g_inputPath = g_dataDir + "/input.json";
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(g_dataDir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The log keeps its lines; cleared after each input (last of all, after the context has
  // gone), every input frees what it allocated and the leak check stays meaningful and fast.
  struct ClearLog {
    ~ClearLog() { engine::Log::Clear(); }
  } clearLog;
  {
    std::ofstream out(g_inputPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::ContextOptions options;
  options.dataDir = g_dataDir;
  engine::Context ctx(options);
  engine::Json doc;
  std::string error;
  if (!engine::Loader::ReadJsonFile(g_inputPath, doc, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  engine::LoadResult scene = engine::Loader::LoadScene(ctx, doc, "input.json");
  if (!scene.ok() && !ctx.Roots().empty()) __builtin_trap();  // an error leaves nothing behind
  // The loader refuses numbers that are not finite, so none may arrive in a float field.
  for (const Probe* p : ctx.FindObjectsOfType<Probe>(true))
    if (!std::isfinite(p->Float) || !std::isfinite(p->Double)) __builtin_trap();
  engine::LoadResult tmpl = engine::Loader::LoadTemplate(ctx, doc, "input.json");
  if (tmpl.ok() && tmpl.roots.size() != 1) __builtin_trap();
  ctx.Step(0.02f);
  return 0;
}
