/*
 * Turns JSON documents into object trees, either a scene's live roots or one template. The whole
 * tree is first built dormant, so no hook runs on half-read data; deferred work such as links
 * between objects comes next, and a scene is activated only when all of it succeeded. Errors
 * collect in one load context that knows the file, object, component and field being read. A
 * failed load destroys what it had built and returns the message without any roots.
 */
#include "engine/loader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/serialize.h"
#include "engine/templates.h"

namespace engine {
namespace {

// Builds one document. The first failure makes Build return null all the way up, and the caller
// reads the message from lc() and destroys the parentless objects in created().
class Builder {
 public:
  Builder(Context& ctx, bool inWorld, const std::string& file) : ctx_(ctx), inWorld_(inWorld) {
    lc_.file = file;
    lc_.resolveTemplate = [&ctx](std::string_view name) { return ctx.templates().Get(name); };
  }

  GameObject* Build(const Json& j, Transform* parent, const std::string& parentPath) {
    if (lc_.failed()) return nullptr;
    // The path in error messages follows the recursion, so it is kept here and put back once this
    // object is done.
    std::string outerPath = lc_.objectPath;
    if (!j.is_object()) {
      lc_.Fail("an object must be a JSON object");
      return nullptr;
    }
    if (j.contains("include")) return Include(j, parent, parentPath);
    GameObject* o = nullptr;
    std::string name;
    if (j.contains("name")) {
      if (!j["name"].is_string()) {
        lc_.objectPath = parentPath;
        lc_.Fail("\"name\" must be a string");
        return nullptr;
      }
      name = j["name"].get<std::string>();
    }
    if (j.contains("template")) {
      if (!j["template"].is_string()) {
        lc_.Fail("\"template\" must be a template name");
        return nullptr;
      }
      std::string tname = j["template"].get<std::string>();
      GameObject* t = ctx_.templates().Get(tname);
      // Set before the template is tested, so the message names the object at fault. Under "Yard",
      // an instance without a name of its own takes the template's: template "Crate" gives
      // "Yard/Crate".
      lc_.objectPath =
          parentPath.empty() ? (name.empty() ? tname : name) : parentPath + "/" + (name.empty() ? tname : name);
      if (!t) {
        lc_.Fail("template '" + tname + "' not found");
        return nullptr;
      }
      o = CopyDormant(t, parent);
      if (!o) {
        lc_.Fail("template '" + tname + "' could not be copied");
        return nullptr;
      }
      o->SetName(name.empty() ? tname : name);
    } else {
      if (name.empty()) name = "GameObject";
      lc_.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
      o = ctx_.CreateDormant(name, parent, inWorld_);
    }
    // For an instance only the top of the copy is recorded; what lies below it is destroyed along
    // with it.
    created_.push_back(o);
    const std::string myPath = lc_.objectPath;
    bool isInstance = j.contains("template");

    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      const Json& v = it.value();
      // Cleared for each key, so an error does not name the component or field read before it.
      lc_.component.clear();
      lc_.field.clear();
      if (k == "name" || k == "template") continue;
      if (k == "tag") {
        if (!v.is_string()) return Fail("\"tag\" must be a string");
        o->SetTag(v.get<std::string>());
      } else if (k == "layer") {
        // Read as 64 bits before the range test: 4294967297 narrowed to an int first could pass as
        // layer 1.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31)
          return Fail("\"layer\" must be an integer from 0 to 31");
        o->SetLayer(v.get<int>());
      } else if (k == "active") {
        if (!v.is_boolean()) return Fail("\"active\" must be true or false");
        // The object is dormant, so this records the flag and runs no hook; activation applies it
        // later.
        o->SetActive(v.get<bool>());
      } else if (k == "position") {
        Vec3 p;
        lc_.field = k;
        FieldTraits<Vec3>::Read(v, p, lc_);
        o->transform().SetLocalPosition(p);
      } else if (k == "rotation") {
        if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e9)
          return Fail("\"rotation\" must be a number of degrees");
        o->transform().SetLocalRotation(v.get<float>());
      } else if (k == "scale") {
        Vec3 s{1, 1, 1};
        if (v.is_number()) {
          if (!std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 1e9)
            return Fail("\"scale\" out of range");
          float f = v.get<float>();
          // A single number scales all three axes: 2 gives (2, 2, 2).
          s = {f, f, f};
        } else {
          lc_.field = k;
          FieldTraits<Vec3>::Read(v, s, lc_);
          // A pair such as [2, 3] scales the plane only, so z is put back to 1.
          if (v.is_array() && v.size() == 2) s.z = 1;
        }
        o->transform().SetLocalScale(s);
      } else if (k == "mirrored") {
        if (!v.is_boolean()) return Fail("\"mirrored\" must be true or false");
        o->transform().SetLocalMirrored(v.get<bool>());
      } else if (k == "components" && !isInstance) {
        if (!v.is_array()) return Fail("\"components\" must be an array");
        for (const Json& cj : v) {
          ReadComponent(o, cj);
          if (lc_.failed()) return nullptr;
        }
      } else if (k == "children" && !isInstance) {
        if (!v.is_array()) return Fail("\"children\" must be an array");
        // Every walk of a tree (building, copying, world transforms) recurses by level.
        if (++childDepth_ > kMaxChildDepth)
          return Fail("objects nest more than " + std::to_string(kMaxChildDepth) + " levels deep");
        for (const Json& ch : v) {
          Build(ch, &o->transform(), myPath);
          lc_.objectPath = myPath;
          if (lc_.failed()) return nullptr;
        }
        --childDepth_;
      } else {
        return Fail("unknown key '" + k + "'");
      }
      if (lc_.failed()) return nullptr;
    }
    lc_.objectPath = outerPath;
    return o;
  }

  // {"include": "audio/SoundManager.json"}: an object kept in its own data file (a table that
  // tests and tools read on their own), built here as if it were written in place.
  GameObject* Include(const Json& j, Transform* parent, const std::string& parentPath) {
    // No other key may stand beside "include", so a name or position has to be written in the
    // included file.
    if (j.size() != 1 || !j["include"].is_string()) return Fail("an include takes only a data file name");
    std::string rel = j["include"].get<std::string>();
    // Refuses an empty name, an absolute path and any name with two dots in a row, even one such
    // as "a..b.json".
    if (rel.empty() || rel[0] == '/' || rel.find("..") != std::string::npos)
      return Fail("an include names a file inside the data folder");
    // Eight nested includes pass and the ninth fails, so a file that includes itself ends in an
    // error and not in endless recursion.
    if (++includeDepth_ > 8) return Fail("includes nest too deeply");
    Json doc;
    std::string err;
    GameObject* o = nullptr;
    if (!Loader::ReadJsonFile(ctx_.dataDir() + "/" + rel, doc, err)) {
      Fail(err);
    } else {
      std::string outerFile = lc_.file;
      lc_.file = ctx_.dataDir() + "/" + rel;  // errors inside name the included file
      o = Build(doc, parent, parentPath);
      lc_.file = outerFile;
    }
    --includeDepth_;
    return o;
  }

  void ReadComponent(GameObject* o, const Json& cj) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
      lc_.Fail("a component needs a \"type\" name");
      return;
    }
    std::string type = cj["type"].get<std::string>();
    lc_.component = type;
    const ComponentType* ct = ComponentRegistry::Instance().Find(type);
    if (!ct) {
      lc_.Fail("unknown component type");
      return;
    }
    // Added before its fields are read. The owner is dormant, so Awake waits for activation and
    // then finds the fields filled in; SetEnabled below likewise changes only the flag.
    Component* c = o->AddComponent(ct->make());
    if (cj.contains("enabled")) {
      if (!cj["enabled"].is_boolean()) {
        lc_.field = "enabled";
        lc_.Fail("expected true or false");
        return;
      }
      c->SetEnabled(cj["enabled"].get<bool>());
    }
    ct->read(*c, cj, lc_);
    lc_.component.clear();
  }

  // Copies a template as a dormant tree (used for template instances inside files).
  GameObject* CopyDormant(const GameObject* t, Transform* parent);

  // Returns null so that callers can record the error and leave in one statement.
  GameObject* Fail(const std::string& what) {
    lc_.Fail(what);
    return nullptr;
  }

  LoadContext& lc() { return lc_; }
  std::vector<GameObject*>& created() { return created_; }

 private:
  Context& ctx_;
  // True for scenes and false for templates, whose objects never enter the world's list and cannot
  // become active.
  bool inWorld_;
  LoadContext lc_;
  std::vector<GameObject*> created_;
  int includeDepth_ = 0;
  // Far deeper than any figure or interface (about ten levels), far shallower than a stack.
  static constexpr int kMaxChildDepth = 64;
  int childDepth_ = 0;
};

GameObject* Builder::CopyDormant(const GameObject* t, Transform* parent) {
  return detail::CopyTreeDormant(ctx_, t, parent, inWorld_);
}

void Cleanup(Context& ctx, std::vector<GameObject*>& roots) {
  for (GameObject* r : roots) ctx.DestroyNow(r);
}

}  // namespace

bool Loader::ReadJsonFile(const std::string& path, Json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    // Parsing throws before the assignment, so out keeps its old value when the text is bad.
    out = Json::parse(ss.str());
  } catch (const std::exception& e) {
    error = path + ": not valid JSON (" + e.what() + ")";
    return false;
  }
  return true;
}

LoadResult Loader::LoadScene(Context& ctx, const Json& doc, const std::string& fileName) {
  LoadResult res;
  Builder b(ctx, true, fileName);
  std::vector<GameObject*> roots;
  // Holds roots by reference and so sees those added later. For "Yard/Arm" the first name picks a
  // root and the rest is searched below it; if several roots share the name, the next is tried
  // when the search fails.
  b.lc().resolvePath = [&roots](std::string_view path) -> GameObject* {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots)
      if (r->name() == head) {
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
      }
    return nullptr;
  };
  try {
    if (!doc.is_object()) {
      b.lc().Fail("a scene file must be a JSON object");
    } else {
      // Unknown keys are refused before anything is built, so a misspelt "objects" is reported
      // under its own name.
      for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "name" && it.key() != "objects") b.lc().Fail("unknown key '" + it.key() + "'");
      if (!b.lc().failed()) {
        if (!doc.contains("objects") || !doc["objects"].is_array()) {
          b.lc().Fail("a scene needs an \"objects\" array");
        } else {
          for (const Json& oj : doc["objects"]) {
            GameObject* r = b.Build(oj, nullptr, "");
            if (b.lc().failed()) break;
            roots.push_back(r);
          }
        }
      }
      // Runs after the last root is in place, so a path may lead to an object that comes later in
      // the file.
      if (!b.lc().failed()) b.lc().RunDeferred();
    }
  } catch (const std::exception& e) {
    b.lc().Fail(std::string("bad value: ") + e.what());
  }
  if (b.lc().failed()) {
    res.error = b.lc().error();
    // Destroying a root takes its tree along. The children that follow in the list can still be
    // asked for their parent, because the graveyard keeps their memory until the end of the frame.
    // Nothing was woken, so no OnDestroy runs.
    for (GameObject* o : b.created())
      if (!o->transform().parent()) ctx.DestroyNow(o);
    return res;
  }
  // Activation starts only when the whole scene exists, so the first Awake can already find
  // objects of the later roots, though these are not active yet.
  for (GameObject* r : roots) ctx.Activate(r);
  // Activation ran behaviours' Awake, which may have destroyed some roots.
  for (GameObject* r : roots)
    if (r->IsAlive()) res.roots.push_back(r);
  return res;
}

LoadResult Loader::LoadSceneFile(Context& ctx, const std::string& path) {
  Json doc;
  std::string err;
  if (!ReadJsonFile(path, doc, err)) return {{}, err};
  return LoadScene(ctx, doc, path);
}

LoadResult Loader::LoadTemplate(Context& ctx, const Json& doc, const std::string& fileName) {
  LoadResult res;
  Builder b(ctx, false, fileName);
  GameObject* root = nullptr;
  // Paths are relative to the template's root, and an empty path or "." means the root itself.
  // Until Build has returned, root is null and each lookup answers null.
  b.lc().resolvePath = [&root](std::string_view path) -> GameObject* {
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  };
  try {
    root = b.Build(doc, nullptr, "");
    if (!b.lc().failed()) b.lc().RunDeferred();
  } catch (const std::exception& e) {
    b.lc().Fail(std::string("bad value: ") + e.what());
  }
  // The roots are gathered first and then destroyed, each with its tree.
  if (b.lc().failed()) {
    res.error = b.lc().error();
    std::vector<GameObject*> roots;
    for (GameObject* o : b.created())
      if (!o->transform().parent()) roots.push_back(o);
    Cleanup(ctx, roots);
    return res;
  }
  // Handed over still dormant and outside the world: a template serves as a source for copies and
  // is not activated here.
  res.roots.push_back(root);
  return res;
}

}  // namespace engine
