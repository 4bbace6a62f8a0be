/*
 * Packs many small pictures into large texture pages. Each page is cut into shelves, strips of
 * rows with one height, and each shelf hands out rooms from left to right. TextureAtlas::Allocate
 * reserves a room and returns an AtlasRegion; Release wipes its pixels and gives the room back.
 * Atlas and regions share one AtlasState, so a region can still be released after its TextureAtlas
 * is gone. Pages are added when needed and stay for the life of that state, which keeps a region's
 * page index valid.
 */
#include "engine/render/texture_atlas.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace engine {

namespace detail {

struct AtlasSpan {
  int x, width;
};

struct AtlasShelf {
  AtlasShelf(int bottom, int rows) : y(bottom), height(rows) {}
  int y, height;
  int cursor = 0;               // columns from here on were never taken
  std::vector<AtlasSpan> free;  // released rooms left of the cursor, by x
  int used = 0;
};

struct AtlasPage {
  TexturePtr texture;
  std::vector<AtlasShelf> shelves;  // by y
  int top = 0;                      // rows from here on hold no shelf
};

struct AtlasState {
  std::string name;
  int size = 1024, padding = 2;
  FilterMode filter = FilterMode::Point;
  std::vector<AtlasPage> pages;
  int regions = 0;
};

}  // namespace detail

namespace {

using detail::AtlasPage;
using detail::AtlasShelf;
using detail::AtlasSpan;

// Shelf heights are rounded up to multiples of this, so pictures of nearly equal height can share
// a shelf.
constexpr int kShelfStep = 4;

// A room of `width` columns on the shelf: the first released one wide enough, else at the
// cursor. -1 when the shelf is full.
int TakeRoom(AtlasShelf& s, int width, int pageSize) {
  for (std::size_t i = 0; i < s.free.size(); ++i) {
    AtlasSpan& span = s.free[i];
    if (span.width < width) continue;
    const int x = span.x;
    // The room is cut from the left end of the span, so the list stays ordered by x without
    // sorting.
    span.x += width;
    span.width -= width;
    if (span.width == 0) s.free.erase(s.free.begin() + static_cast<std::ptrdiff_t>(i));
    ++s.used;
    return x;
  }
  if (s.cursor + width > pageSize) return -1;
  const int x = s.cursor;
  s.cursor += width;
  ++s.used;
  return x;
}

void GiveRoom(AtlasShelf& s, int x, int width) {
  --s.used;
  // With no room in use the whole shelf is free again, which makes any merging of spans
  // unnecessary.
  if (s.used == 0) {
    s.free.clear();
    s.cursor = 0;
    return;
  }
  auto at = std::lower_bound(s.free.begin(), s.free.end(), x, [](const AtlasSpan& a, int v) { return a.x < v; });
  // Say columns 0 to 10 are in use, 10 to 20 are free and the cursor is at 30. Giving back 20 to
  // 30 joins it to the free span as 10 to 30; that ends at the cursor, so the cursor drops to 10
  // and the list is empty.
  at = s.free.insert(at, {x, width});
  // Joined with the neighbours it touches, and with the untaken columns when it ends there.
  if (at + 1 != s.free.end() && at->x + at->width == (at + 1)->x) {
    at->width += (at + 1)->width;
    s.free.erase(at + 1);
  }
  if (at != s.free.begin() && (at - 1)->x + (at - 1)->width == at->x) {
    (at - 1)->width += at->width;
    // at must point to the joined span, as the cursor test below looks at its end.
    at = s.free.erase(at) - 1;
  }
  if (at->x + at->width == s.cursor) {
    s.cursor = at->x;
    s.free.erase(at);
  }
}

}  // namespace

// ---------- regions ----------

AtlasRegion::AtlasRegion(AtlasRegion&& other) noexcept { *this = std::move(other); }

AtlasRegion& AtlasRegion::operator=(AtlasRegion&& other) noexcept {
  if (this == &other) return *this;
  // The room held so far is given back first; overwriting the members would leave it reserved for
  // good.
  Release();
  state_ = std::move(other.state_);
  page_ = std::move(other.page_);
  pageIndex_ = other.pageIndex_;
  shelfY_ = other.shelfY_;
  outerX_ = other.outerX_;
  outerWidth_ = other.outerWidth_;
  rect_ = other.rect_;
  // Emptying the source makes a later Release on it do nothing, so the room is not given back
  // twice.
  other.state_.reset();
  other.page_.reset();
  other.rect_ = {};
  return *this;
}

void AtlasRegion::Release() {
  if (!state_) return;
  detail::AtlasState& st = *state_;
  AtlasPage& page = st.pages[static_cast<std::size_t>(pageIndex_)];
  // The shelf is looked up by its y because shelves sit in a vector, where a pointer would not
  // survive growth.
  auto shelf =
      std::find_if(page.shelves.begin(), page.shelves.end(), [&](const AtlasShelf& s) { return s.y == shelfY_; });
  if (shelf != page.shelves.end()) {
    const int p = st.padding;
    const int top = rect_.y + rect_.height + p;
    // The padding is wiped along with the picture, so the next user of the room starts with blank
    // borders. Rows added by rounding the shelf height are left out.
    for (int y = shelfY_; y < top; ++y)
      for (int x = outerX_; x < outerX_ + outerWidth_; ++x) page_->SetPixel32(x, y, {});
    page_->Apply();
    GiveRoom(*shelf, outerX_, outerWidth_);
    // Empty shelves at the top of the page give their rows back to any height.
    while (!page.shelves.empty() && page.shelves.back().used == 0) {
      // Only the last shelves can go, since top is a single boundary. An empty shelf below a used
      // one stays and keeps its height.
      page.top = page.shelves.back().y;
      page.shelves.pop_back();
    }
  }
  // Must come before the reset: this region may be the last owner of the state that st refers to.
  --st.regions;
  state_.reset();
  page_.reset();
  rect_ = {};
}

// ---------- the atlas ----------

TextureAtlas::TextureAtlas(std::string name, int pageSize, int padding, FilterMode filter)
    : state_(std::make_shared<detail::AtlasState>()) {
  state_->name = std::move(name);
  state_->size = std::clamp(pageSize, 64, 8192);
  state_->padding = std::clamp(padding, 0, 16);
  state_->filter = filter;
}

AtlasRegion TextureAtlas::Allocate(int width, int height) {
  detail::AtlasState& st = *state_;
  const int p = st.padding;
  const int outerW = width + 2 * p;
  // Rounds up to a multiple of kShelfStep: height 17 with padding 2 needs 21 rows and gets 24.
  const int shelfH = (height + 2 * p + kShelfStep - 1) / kShelfStep * kShelfStep;
  AtlasRegion r;
  if (width < 1 || height < 1 || outerW > st.size || shelfH > st.size) {
    Log::Warning("TextureAtlas '" + st.name + "': no room of " + std::to_string(width) + "x" + std::to_string(height) +
                 " on pages of " + std::to_string(st.size));
    // The region returned here is empty: it holds no state, so releasing it does nothing.
    return r;
  }
  auto place = [&](int pageIndex, AtlasShelf& shelf, int x) {
    r.state_ = state_;
    r.page_ = st.pages[static_cast<std::size_t>(pageIndex)].texture;
    r.pageIndex_ = pageIndex;
    r.shelfY_ = shelf.y;
    r.outerX_ = x;
    r.outerWidth_ = outerW;
    // The caller sees only the inner picture area; the room itself is wider by the padding on both
    // sides.
    r.rect_ = {x + p, shelf.y + p, width, height};
    ++st.regions;
  };
  // A shelf of this height with room first, then a new shelf, then a new page.
  for (std::size_t i = 0; i < st.pages.size(); ++i)
    for (AtlasShelf& s : st.pages[i].shelves)
      if (s.height == shelfH)
        if (int x = TakeRoom(s, outerW, st.size); x >= 0) {
          place(static_cast<int>(i), s, x);
          return r;
        }
  for (std::size_t i = 0; i < st.pages.size(); ++i) {
    AtlasPage& page = st.pages[i];
    if (page.top + shelfH > st.size) continue;
    page.shelves.emplace_back(page.top, shelfH);
    page.top += shelfH;
    // TakeRoom cannot fail on a fresh shelf, because outerW was checked against the page size at
    // the start.
    place(static_cast<int>(i), page.shelves.back(), TakeRoom(page.shelves.back(), outerW, st.size));
    return r;
  }
  // Adding a page may move the others in memory, but regions refer to pages by index and hold the
  // texture by its own pointer.
  AtlasPage& page = st.pages.emplace_back();
  page.texture =
      Texture2D::Create(st.size, st.size, st.name + " page " + std::to_string(static_cast<int>(st.pages.size())));
  page.texture->SetFilterMode(st.filter);
  page.shelves.emplace_back(0, shelfH);
  page.top = shelfH;
  place(static_cast<int>(st.pages.size()) - 1, page.shelves.back(), TakeRoom(page.shelves.back(), outerW, st.size));
  return r;
}

int TextureAtlas::pageSize() const { return state_->size; }
int TextureAtlas::padding() const { return state_->padding; }
int TextureAtlas::pageCount() const { return static_cast<int>(state_->pages.size()); }
const TexturePtr& TextureAtlas::page(int index) const {
  // at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned value
  // and throws too.
  return state_->pages.at(static_cast<std::size_t>(index)).texture;
}
int TextureAtlas::regionCount() const { return state_->regions; }

}  // namespace engine
