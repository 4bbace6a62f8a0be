#pragma once
// Arranges the active children of an element (those with rect transforms) one after another:
// in a column, in a row, or in a grid of equal cells, in sibling order, inside the padding
// and placed in the element by childAlignment. Columns and rows keep each child's own size;
// a grid gives every child the cell size. Children are pinned to the element's top-left
// corner, so the group owns their anchors and anchored positions. With fitContent the
// element's own size along the flow (height for columns and grids, width for rows) follows
// its children, as a list's content does. Applied at the interface's layout passes.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/serialize_fwd.h"
#include "engine/ui/text.h"

namespace engine {

class Context;

enum class LayoutDirection { Vertical, Horizontal, Grid };

class LayoutGroup : public Component {
 public:
  LayoutGroup() { SetTicks(0); }

  LayoutDirection direction = LayoutDirection::Vertical;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Vec2 spacing{0, 0};
  Vec2 cellSize{100, 100};
  int constraintCount = 0;  // grid columns; 0: as many as fit the width
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool fitContent = false;
  // A grid that needs more than one row spreads its children evenly over the rows it needs,
  // in fewer columns (four children where three fit: two rows of two, not three and one).
  bool balanceRows = false;

  static void Reflect(Fields<LayoutGroup>& f);
  const char* TypeName() const override { return "LayoutGroup"; }

  // Places the children now.
  void Arrange();

  // The interface's pass: asks for a layout of every enabled group of `ctx` whose settings
  // were changed since it last arranged its children.
  static void NoteChangedSettings(const Context& ctx);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Settings {
    LayoutDirection direction;
    float paddingLeft, paddingRight, paddingTop, paddingBottom;
    Vec2 spacing, cellSize;
    int constraintCount;
    TextAnchor childAlignment;
    bool fitContent;
    bool balanceRows;
    bool operator==(const Settings&) const = default;
  };
  Settings Current() const;

  bool arranging_ = false;
  Settings arranged_{};  // what the children were last placed by
};

}  // namespace engine
