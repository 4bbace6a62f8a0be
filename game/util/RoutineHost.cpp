/*
 * Keeps one object in a static reference and runs caller-independent routines on it. Starting goes
 * through instance(), which may make the host; stopping reads the reference directly, so it never
 * makes one. Disabling any host ends the registered host's routines and destroys its object.
 */
#include "util/RoutineHost.h"

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/templates.h"

namespace game {

RoutineHost* RoutineHost::instance() {
  if (RoutineHost* host = m_Instance.Get()) return host;
  engine::Context* ctx = engine::Context::TryCurrent();
  // A start that comes late in teardown gets no host, so no new object appears in a context being
  // dismantled.
  if (!ctx || ctx->tearingDown()) return nullptr;
  engine::GameObject* go = ctx->CreateObject("RoutineHost");
  engine::SceneManager::DontDestroyOnLoad(go);
  m_Instance = go->AddComponent<RoutineHost>();
  return m_Instance.Get();
}

engine::RoutineHandle RoutineHost::StartStaticRoutine(engine::Routine routine) {
  RoutineHost* host = instance();
  if (!host) return {};
  return host->StartRoutine(std::move(routine));
}

void RoutineHost::StopStaticRoutine(const engine::RoutineHandle& handle) {
  if (RoutineHost* host = m_Instance.Get()) host->StopRoutine(handle);
}

void RoutineHost::OnDisable() {
  // The registration is left as it is: the next use sees the destroyed object and makes a
  // new host.
  RoutineHost* registered = m_Instance.Get();
  if (!registered) return;
  registered->StopAllRoutines();
  engine::Destroy(&registered->gameObject());
}

}  // namespace game
