/*
 * Gives game code its handles on objects and components: creation, layers, activation, adding
 * components and lookup by path or tag. State changes that must trigger hooks or inform systems
 * are passed to the owning context, while lookups search the thread's current context. Lookups
 * return active world objects only, so templates and dormant objects are not found.
 */
#include "engine/game_object.h"

#include "engine/context.h"
#include "engine/internal/context_machinery.h"
#include "engine/log.h"

namespace engine {

GameObject::GameObject(Context* ctx, std::string name, bool inWorld)
    : ctx_(ctx), name_(std::move(name)), inWorld_(inWorld) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Context::Current().CreateObject(std::move(name), parent, true);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning("Ignored layer " + std::to_string(layer) + " for '" + name_ + "': layers are 0 to 31");
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  // Systems hear about world objects only; a template can change layer unannounced.
  if (inWorld_) detail::ContextMachinery::OnLayerChanged(*ctx_, this);
}

void GameObject::SetActive(bool active) { detail::ContextMachinery::SetActive(*ctx_, this, active); }

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  if (destroyed_) {
    Log::Error("AddComponent on the destroyed object '" + name_ + "'");
    return nullptr;
  }
  Component* raw = c.get();
  raw->owner_ = this;
  // Stored, owned and counted before the context is told, because on an active object that call
  // runs Awake and OnEnable at once and they may already look the component up.
  components_.push_back(std::move(c));
  ++componentsVersion_;
  ++componentsEpoch_;
  detail::ContextMachinery::OnComponentAdded(*ctx_, raw);
  return raw;
}

// "Yard/Arm/Hand" takes the root "Yard" and searches "Arm/Hand" below it. Roots may share a name,
// so a failed search goes on to the next one.
GameObject* GameObject::Find(std::string_view path) {
  auto slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (GameObject* r : Context::Current().Roots()) {
    if (r->name() != rootName || !r->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) return r;
    Transform* t = r->transform().Find(path.substr(slash + 1));
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  // Entries of objects destroyed in this frame are null until the frame ends.
  for (GameObject* o : Context::Current().Objects())
    if (o && o->activeInHierarchy() && o->tag_ == tag) return o;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* o : Context::Current().Objects())
    if (o && o->activeInHierarchy() && o->tag_ == tag) out.push_back(o);
  return out;
}

// ---------- Component ----------

Component::~Component() = default;

// These need owner_, which AddComponent sets, so a component's constructor must not call them.
Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

void Component::SetEnabled(bool e) { detail::ContextMachinery::SetEnabled(owner_->context(), this, e); }

// Worked out from the flags, so it can already be true inside Awake, before OnEnable has run.
bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

}  // namespace engine
