#pragma once
// The data loader: scene and template files (JSON) under the data folder.
//
// An object:  {"name": "Player", "tag": "People", "layer": 8, "active": true,
//              "position": [x, y, z], "rotation": degrees, "scale": [x, y, z], "mirrored": false,
//              "components": [{"type": "Rigidbody2D", "mass": 2}, ...],
//              "children": [ ...objects... ]}
// or an instance of a template with its own name and pose:
//              {"template": "Character", "name": "Hero", "position": [0, 1]}
// or an object kept in a data file of its own (a table that tests and tools also read):
//              {"include": "audio/SoundManager.json"}
// A scene file: {"name": "Ingame", "objects": [ ...objects... ]}
// A template file: one object (the template's root).
// Every key must be known; an error names the file, the object, the component and the field.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json_fwd.h"

namespace engine {

class Context;
class GameObject;

struct LoadResult {
  std::vector<GameObject*> roots;  // in file order
  std::string error;               // empty on success
  bool ok() const { return error.empty(); }
};

class Loader {
 public:
  // Builds the objects of a parsed scene (`"objects"` array) in the world. The objects are
  // created inactive in the tree and activated together at the end, so every reference is
  // set before the first Awake. On error nothing is left in the world.
  static LoadResult LoadScene(Context& ctx, const Json& doc, const std::string& fileName);
  static LoadResult LoadSceneFile(Context& ctx, const std::string& path);
  // Builds a template (never activated, never in scene queries).
  static LoadResult LoadTemplate(Context& ctx, const Json& doc, const std::string& fileName);
  // Parses a JSON file; false with a message naming the file and the position on error.
  static bool ReadJsonFile(const std::string& path, Json& out, std::string& error);
};

}  // namespace engine
