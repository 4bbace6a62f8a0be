/*
 * Places the active child elements of a layout group in a column, a row or a grid, and can resize
 * the group to its content. Enabled groups sit in one list shared by all contexts;
 * NoteChangedSettings walks it, compares each group's settings with those of its last arrangement
 * and queues the changed ones. The layout pass in RectTransform then calls Arrange, which measures
 * the children, aligns the block they fill and writes their anchors and positions.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/context.h"
#include "engine/game_object.h"
#include "engine/serialize.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// 0 left / bottom, 0.5 centre, 1 right / top.
Vec2 AlignmentOf(TextAnchor a) {
  // Relies on the enum being numbered row by row from the upper left: 5 gives column 2 and row 1,
  // so {1, 0.5}.
  const int i = static_cast<int>(a);
  const int column = i % 3, row = i / 3;
  return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

// The enabled groups (of every context: each pass looks at its own).
std::vector<Ref<LayoutGroup>>& Enabled() {
  static std::vector<Ref<LayoutGroup>> groups;
  return groups;
}

}  // namespace

LayoutGroup::Settings LayoutGroup::Current() const {
  return {direction, paddingLeft,     paddingRight,   paddingTop, paddingBottom, spacing,
          cellSize,  constraintCount, childAlignment, fitContent, balanceRows};
}

void LayoutGroup::OnEnable() {
  Enabled().emplace_back(this);
  if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) rt->MarkLayoutDirty();
}

void LayoutGroup::OnDisable() {
  // Dead references are swept out along with this one.
  std::erase_if(Enabled(), [this](const Ref<LayoutGroup>& g) { return !g || g.Get() == this; });
}

void LayoutGroup::NoteChangedSettings(const Context& ctx) {
  for (const Ref<LayoutGroup>& r : Enabled()) {
    LayoutGroup* g = r.Get();
    if (!g || &g->gameObject().context() != &ctx || g->Current() == g->arranged_) continue;
    // Recorded at once, so that a second call before the layout pass does not see the same change
    // again.
    g->arranged_ = g->Current();
    if (RectTransform* rt = g->gameObject().GetComponent<RectTransform>()) rt->MarkLayoutDirty();
  }
}

void LayoutGroup::Reflect(Fields<LayoutGroup>& f) {
  f("direction", &LayoutGroup::direction);
  f("paddingLeft", &LayoutGroup::paddingLeft);
  f("paddingRight", &LayoutGroup::paddingRight);
  f("paddingTop", &LayoutGroup::paddingTop);
  f("paddingBottom", &LayoutGroup::paddingBottom);
  f("spacing", &LayoutGroup::spacing);
  f("cellSize", &LayoutGroup::cellSize);
  f("constraintCount", &LayoutGroup::constraintCount);
  f("childAlignment", &LayoutGroup::childAlignment);
  f("fitContent", &LayoutGroup::fitContent);
  f("balanceRows", &LayoutGroup::balanceRows);
}

void LayoutGroup::Arrange() {
  RectTransform* self = gameObject().GetComponent<RectTransform>();
  if (!self || arranging_) return;  // fitting its own size lays it out again
  // Clears the flag however Arrange is left.
  struct Guard {
    bool& b;
    explicit Guard(bool& x) : b(x) { b = true; }
    ~Guard() { b = false; }
  } guard(arranging_);
  arranged_ = Current();
  std::vector<RectTransform*> kids;
  // Inactive children and those without a RectTransform take up no place, not even a gap.
  for (Transform* ch : transform().children())
    if (ch->gameObject().activeSelf())
      if (RectTransform* rt = ch->gameObject().GetComponent<RectTransform>()) kids.push_back(rt);

  const bool grid = direction == LayoutDirection::Grid;
  const bool vertical = direction == LayoutDirection::Vertical;
  std::vector<Vec2> sizes;
  sizes.reserve(kids.size());
  // sizeDelta serves as the size because the children end up with both anchors on one point, where
  // the two are equal.
  for (RectTransform* k : kids) sizes.push_back(grid ? cellSize : k->sizeDelta());
  const std::size_t n = kids.size();

  Rect r = self->rect();
  float innerW = r.width - paddingLeft - paddingRight;
  int cols = 1, rows = 1;
  if (grid) {
    // With 320 inside, cells of 100 and spacing 10 this is 330 / 110, so 3 columns. The small
    // addition keeps an exact fit from rounding down to 2, and the lower bound on the divisor
    // prevents a division by zero.
    cols = constraintCount > 0 ? constraintCount
                               : std::max(1, static_cast<int>(std::floor((innerW + spacing.x + 1e-3f) /
                                                                         std::max(cellSize.x + spacing.x, 1e-3f))));
    rows = n == 0 ? 0 : static_cast<int>((n + static_cast<std::size_t>(cols) - 1) / static_cast<std::size_t>(cols));
    // Spreads the children over the same number of rows: 5 children in 4 columns need 2 rows, so
    // the columns drop to 3 and the rows hold 3 and 2 instead of 4 and 1.
    if (balanceRows && rows > 1)
      cols = static_cast<int>((n + static_cast<std::size_t>(rows) - 1) / static_cast<std::size_t>(rows));
  }
  // The block the children fill, before alignment.
  Vec2 block{};
  if (grid) {
    // A single row that is not full is aligned by the cells it really has.
    int usedCols = std::min<int>(cols, static_cast<int>(n));
    block = {static_cast<float>(usedCols) * cellSize.x + static_cast<float>(std::max(usedCols - 1, 0)) * spacing.x,
             static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * spacing.y};
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      if (vertical) {
        block.x = std::max(block.x, sizes[i].x);
        block.y += sizes[i].y + (i ? spacing.y : 0);
      } else {
        block.x += sizes[i].x + (i ? spacing.x : 0);
        block.y = std::max(block.y, sizes[i].y);
      }
    }
  }
  // A row fits its width; a column or a grid fits its height. The rectangle is read again
  // afterwards because the resize has changed it.
  if (fitContent) {
    if (direction == LayoutDirection::Horizontal)
      self->SetSizeWithCurrentAnchors(0, block.x + paddingLeft + paddingRight);
    else
      self->SetSizeWithCurrentAnchors(1, block.y + paddingTop + paddingBottom);
    r = self->rect();
    innerW = r.width - paddingLeft - paddingRight;
  }
  float innerH = r.height - paddingTop - paddingBottom;
  Vec2 align = AlignmentOf(childAlignment);
  // The free space is shared out by alignment: 300 inside and a block of 100, centred, start 100
  // past the padding. y points up, so the vertical share is taken down from the top.
  float left = r.x + paddingLeft + (innerW - block.x) * align.x;
  float top = r.y + r.height - paddingTop - (innerH - block.y) * (1.0f - align.y);
  Vec2 corner{r.x, r.y + r.height};  // the children's anchor: this element's top-left corner

  float cursor = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 s = sizes[i];
    float x, y;  // the child's top-left corner
    if (grid) {
      int c = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
      x = left + static_cast<float>(c) * (cellSize.x + spacing.x);
      y = top - static_cast<float>(row) * (cellSize.y + spacing.y);
    } else if (vertical) {
      // Aligned within the widest child's width, not within the whole inner area.
      x = left + (block.x - s.x) * align.x;
      y = top - cursor;
      cursor += s.y + spacing.y;
    } else {
      x = left + cursor;
      y = top - (block.y - s.y) * (1.0f - align.y);
      cursor += s.x + spacing.x;
    }
    RectTransform* k = kids[i];
    Vec2 p = k->pivot();
    // anchoredPosition refers to the pivot: a 100 by 40 child with a centred pivot, its corner 10
    // right of and 10 below the group's, gets {60, -30}.
    Vec2 want = Vec2{x + p.x * s.x, y - (1.0f - p.y) * s.y} - corner;
    // These setters lay the child's subtree out again even for an equal value, hence the
    // comparisons.
    if (k->anchorMin() != Vec2{0, 1} || k->anchorMax() != Vec2{0, 1}) k->SetAnchors({0, 1}, {0, 1});
    if (grid && k->sizeDelta() != s) k->SetSizeDelta(s);
    if (k->anchoredPosition() != want) k->SetAnchoredPosition(want);
  }
}

}  // namespace engine
