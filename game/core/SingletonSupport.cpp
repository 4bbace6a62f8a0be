/*
 * Serves the singleton bases with type names, log lines and temporary objects, and ties the quit
 * flag to one engine context. The context owns a RunToken, and a flag holds only a weak pointer to
 * its token, so the flag lapses when the context goes.
 */
#include "core/SingletonSupport.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/serialize.h"

namespace game::detail {
namespace {

// Lives as long as its context; quit flags point at its token.
class RunToken : public engine::System {
 public:
  std::shared_ptr<const void> token = std::make_shared<int>(0);
};

}  // namespace

bool GameIsRunning() {
  engine::Context* ctx = engine::Context::TryCurrent();
  return ctx && !ctx->tearingDown();
}

std::string SingletonTypeName(const std::type_info& type) {
  if (const engine::ComponentType* ct = engine::ComponentRegistry::Instance().Find(std::type_index(type)))
    return ct->name;
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // __cxa_demangle allocates its result with malloc; on failure it is null, which free accepts.
  std::free(demangled);
  // Drop the namespaces (but not those inside template arguments).
  std::size_t cut = 0;
  int depth = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    // For game::Pool<x::Y> the first :: sets cut to 6, the inner one is at depth 1 and is passed
    // over, and Pool<x::Y> remains.
    if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
  }
  return name.substr(cut);
}

void LogDuplicate(const std::string& typeName) {
  engine::Log::Error("Another instance of " + typeName + " is already exist! Destroying self...");
}

void LogTemporary(const std::string& typeName) {
  engine::Log::Warning("No instance of " + typeName + ", a temporary one is created.");
}

engine::GameObject* CreateTemporaryObject(const std::string& typeName) {
  return engine::Context::Current().CreateObject("Temp Instance of " + typeName);
}

void QuitFlag::Set() {
  engine::Context& ctx = engine::Context::Current();
  auto* run = ctx.GetSystem<RunToken>();
  if (!run) run = &ctx.AddSystem<RunToken>();
  run_ = run->token;
}

bool QuitFlag::IsSet() const {
  auto token = run_.lock();
  if (!token) return false;
  engine::Context* ctx = engine::Context::TryCurrent();
  auto* run = ctx ? ctx->GetSystem<RunToken>() : nullptr;
  // The token may still live while another context is current, so the two must match.
  return run && run->token == token;
}

}  // namespace game::detail
