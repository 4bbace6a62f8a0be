#pragma once
// What a root canvas drew last frame, and what it drew it from: an interface at rest is drawn
// again from its own triangles instead of being walked, sliced and measured anew. The check is
// a walk that looks at each element's place, rectangle, groups and graphics without working
// out any transform; anything different (an element moved, shown, hidden, recoloured, a text
// changed, the screen turned) draws the canvas afresh and keeps that.
//
// The walk is needed only when an element may have moved, come, gone or changed its parts:
// while every element seen keeps its transform, child list, components, shape and activity
// (their version counters) and the hidden children stay hidden, the elements and rectangles
// are what they were, and the check looks only at what a script may set without telling (the
// graphics' looks, the groups' fields, which parts are enabled), from the flat lists.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "ui_walk.h"

namespace engine {

class Graphic;

namespace ui_detail {

class CanvasDrawCache {
 public:
  // Whether `c` would draw what it drew last time (the buttons' tints are brought up to date
  // either way); when so, Replay appends it.
  bool Unchanged(Canvas& c, RectTransform* rt, const Rect& screen, float scale, bool groupsAllow);
  void Replay(DrawList& list) const;

  // Around a full drawing of the canvas: Begin notes where the list stands, Note takes each
  // node the walk visits (and notes its graphics' looks), End keeps what was appended.
  void Begin(const DrawList& list, const Canvas& c, const Rect& screen, float scale, bool groupsAllow);
  void Note(const Node& n);
  void End(const DrawList& list);

 private:
  struct Seen {
    const Transform* transform;
    Vec3 position, scale;
    float rotation;
    bool mirrored;
    Rect rect;
    float alpha;
    bool interactable;
    std::uint32_t graphics;  // how many of `graphics_` are its
    // What the flat check reads: the counters, the parts it calls, its hidden children.
    const RectTransform* rt;
    std::uint32_t version, childrenVersion, componentsVersion, shapeVersion;
    Selectable* selectable;  // its first, enabled or not
    Graphic* own;            // the graphic that selectable tints when it names none
    std::uint32_t hidden;    // how many of `hidden_` are its
  };
  struct GraphicSeen {
    Graphic* graphic;
    bool enabled;
  };
  struct GroupSeen {
    const CanvasGroup* group;
    float alpha;
    bool enabled, interactable, blocksRaycasts, ignoreParentGroups;
    bool operator==(const GroupSeen&) const = default;
  };
  struct Run {
    const Texture2D* texture;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // empty when the vertices are whole quads in order
  };
  static Seen SeenOf(const Node& n);
  static GroupSeen GroupSeenOf(const CanvasGroup& g);
  // Takes in an element's counters, parts, group and hidden children.
  static void Track(Seen& s, const Transform& t, const RectTransform* rt, const UiParts& parts,
                    std::vector<GroupSeen>& groups, std::vector<const GameObject*>& hidden);
  // The check's walk (as Walk goes, without transforms): false at the first difference.
  bool Check(Transform& t, RectTransform* rt, const Rect* parentRect, float alpha, bool interactable);
  std::size_t checkedNodes_ = 0, checkedGraphics_ = 0;
  std::vector<GroupSeen> checkedGroups_;  // the walk's, kept when it finds nothing changed
  std::vector<const GameObject*> checkedHidden_;
  // The check from the flat lists: 1 unchanged, 0 changed, -1 the walk must decide.
  int QuickCheck(const Canvas& c, RectTransform* rt);

  bool valid_ = false;
  const Canvas* canvas_ = nullptr;
  Rect screen_{};
  float scale_ = 0;
  Transform::Affine above_{};
  bool groupsAllow_ = true;
  std::vector<Seen> seen_;  // the elements drawn, in walk order
  std::vector<GraphicSeen> graphics_;
  std::vector<GroupSeen> groups_;          // the groups on them, in walk order
  std::vector<const GameObject*> hidden_;  // their inactive children, in walk order
  std::vector<Run> runs_;
  // Where the list stood at Begin.
  std::size_t firstVertex_ = 0, firstIndex_ = 0;
};

}  // namespace ui_detail
}  // namespace engine
