/*
 * Finds JSON templates by file name, loads each when it is first asked for and keeps the result,
 * and copies object trees into the world. Index walks the templates folder on the first lookup,
 * while Get remembers loaded, failed and currently loading names so that it neither repeats work
 * nor recurses without end. Copying takes two passes: the objects and blank components come first,
 * along with a map from each source to its copy, and the component data follows once that map is
 * complete. Instantiate then places the copy and wakes it.
 */
#include "engine/templates.h"

#include <filesystem>

#include "engine/context.h"
#include "engine/loader.h"
#include "engine/log.h"
#include "engine/serialize.h"

namespace engine {
namespace fs = std::filesystem;

void TemplateLibrary::Index() {
  // Set before the scan, so a missing folder also counts as indexed and is not probed again on
  // each lookup.
  indexed_ = true;
  files_.clear();
  fs::path dir = fs::path(ctx_.dataDir()) / "templates";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  fs::recursive_directory_iterator it(dir, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Kept apart from ec, so a file whose type cannot be read is skipped without ending the walk.
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || it->path().extension() != ".json") continue;
    std::string name = it->path().stem().string();
    // emplace keeps the first file found under a name. Subfolders are not part of the name:
    // a/bat.json and b/bat.json are both "bat", and the second is only reported.
    auto [pos, inserted] = files_.emplace(name, it->path().string());
    if (!inserted) Log::Error("Two templates are named '" + name + "': " + pos->second + " and " + it->path().string());
  }
  // The templates found so far stay usable; the missing ones fail by name where they are used.
  if (ec) Log::Warning("The templates folder " + dir.string() + " could not be read in full: " + ec.message());
}

// Only marks the index stale; the next lookup that needs it walks the folder. Objects already in
// loaded_ stay cached.
void TemplateLibrary::Rescan() { indexed_ = false; }

bool TemplateLibrary::Exists(std::string_view name) {
  if (!indexed_) Index();
  return files_.count(std::string(name)) != 0;
}

std::vector<std::string> TemplateLibrary::Names() {
  if (!indexed_) Index();
  std::vector<std::string> out;
  for (auto& [n, p] : files_) out.push_back(n);
  return out;
}

GameObject* TemplateLibrary::Get(std::string_view nameView) {
  std::string name(nameView);
  if (auto it = loaded_.find(name); it != loaded_.end()) {
    // A cached template may have been destroyed since; its entry is then dropped and the file is
    // loaded again.
    if (it->second->IsAlive()) return it->second;
    loaded_.erase(it);
  }
  if (failed_.count(name)) return nullptr;
  if (!indexed_) Index();
  auto f = files_.find(name);
  if (f == files_.end()) {
    Log::Error("No template named '" + name + "' under " + ctx_.dataDir() + "/templates");
    failed_.insert(name);
    return nullptr;
  }
  // A name is in this set only while its own load runs, so finding it here means that load has
  // come back to itself. The outer load decides whether the name ends up in failed_.
  if (loading_.count(name)) {
    Log::Error("Template '" + name + "' refers to itself through its references");
    return nullptr;
  }
  loading_.insert(name);
  Json doc;
  std::string err;
  LoadResult r;
  if (!Loader::ReadJsonFile(f->second, doc, err))
    r.error = err;
  else
    r = Loader::LoadTemplate(ctx_, doc, f->second);
  // Released before the result is examined, so success and failure both clear the mark.
  loading_.erase(name);
  if (!r.ok()) {
    Log::Error("Template '" + name + "' failed to load: " + r.error);
    failed_.insert(name);
    return nullptr;
  }
  // front() relies on a successful load having at least one root.
  loaded_[name] = r.roots.front();
  return r.roots.front();
}

namespace detail {
namespace {
// First pass: builds the objects parent first and records every source and copy in map. Component
// fields are not copied yet, since they may refer to objects further on in the tree.
GameObject* CopyNode(Context& ctx, const GameObject* src, Transform* parent, bool inWorld, Remap& map,
                     std::vector<std::pair<Component*, const Component*>>& comps) {
  GameObject* o = ctx.CreateDormant(src->name(), parent, inWorld);
  o->SetTag(src->tag());
  o->SetLayer(src->layer());
  // The object's own flag is copied, not whether its parents let it be active.
  o->SetActive(src->activeSelf());
  const Transform& st = src->transform();
  Transform& t = o->transform();
  t.SetLocalPosition(st.localPosition());
  t.SetLocalRotation(st.localRotation());
  t.SetLocalScale(st.localScale());
  t.SetLocalMirrored(st.localMirrored());
  map.map[src] = o;
  for (const auto& c : src->components()) {
    if (!c || !c->IsAlive()) continue;
    const ComponentType* type = ComponentRegistry::Instance().Find(*c);
    if (!type) {
      Log::Error("Instantiate skipped a component of an unregistered type on '" + src->name() + "'");
      continue;
    }
    Component* nc = o->AddComponent(type->make());
    nc->SetEnabled(c->enabled());
    map.map[c.get()] = nc;
    comps.emplace_back(nc, c.get());
  }
  // A dead child is left out together with everything below it.
  for (Transform* ch : st.children())
    if (ch->gameObject().IsAlive()) CopyNode(ctx, &ch->gameObject(), &t, inWorld, map, comps);
  return o;
}
}  // namespace

// The returned tree is still dormant; the caller has to activate it.
GameObject* CopyTreeDormant(Context& ctx, const GameObject* src, Transform* parent, bool inWorld) {
  Remap map;
  std::vector<std::pair<Component*, const Component*>> comps;
  GameObject* root = CopyNode(ctx, src, parent, inWorld, map, comps);
  // The lookup needs no null check: CopyNode lists a component only after finding its type.
  for (auto& [dst, s] : comps) ComponentRegistry::Instance().Find(*s)->copy(*dst, *s, map);
  return root;
}
}  // namespace detail

namespace {
// The copy is placed (when a pose is given) before it wakes, so its Awake and OnEnable see
// where it stands.
GameObject* InstantiatePosed(const GameObject* original, Transform* parent, const Vec3* position, float rotation) {
  if (!original || !original->IsAlive()) {
    Log::Error("Instantiate was given no object to copy");
    return nullptr;
  }
  Context& ctx = Context::Current();
  GameObject* root = detail::CopyTreeDormant(ctx, original, parent, true);
  root->SetName(original->name() + "(Clone)");
  // The pose is in world space even under a parent. Without one, the copy keeps the original's
  // local pose.
  if (position) root->transform().SetPositionAndRotation(*position, rotation);
  ctx.Activate(root);
  return root;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return InstantiatePosed(original, parent, nullptr, 0);
}

GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation, Transform* parent) {
  return InstantiatePosed(original, parent, &position, rotation);
}

}  // namespace engine
