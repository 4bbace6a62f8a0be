#pragma once
// Pages of one large texture each into which many small images are packed, so that every
// sprite cut from a page draws in the same batch. Each owner gets a rectangle of its own
// (AtlasRegion) and edits the page's pixels inside it; Texture2D::Apply on the page sends only
// the changed rectangle, as for any texture.
//
// Rooms are packed in shelves: rows of one height (rounded up to 4 pixels) filled left to
// right, a new shelf above the last when none of the height has room, a new page when the
// page is full. Every room keeps `padding` transparent pixels round its rectangle so that a
// sample falling just outside a sprite's edge finds nothing rather than a neighbour's pixels.
// A released room is cleared and taken by the next image that fits in it.
//
// Regions keep the atlas's pages alive, so a region may outlive the TextureAtlas it came from.
// Main thread only.
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/render/texture.h"

namespace engine {

namespace detail {
struct AtlasState;
}

// A rectangle of an atlas page owned by one holder until it is released or destroyed.
class AtlasRegion {
 public:
  AtlasRegion() = default;
  ~AtlasRegion() { Release(); }
  AtlasRegion(AtlasRegion&& other) noexcept;
  AtlasRegion& operator=(AtlasRegion&& other) noexcept;
  AtlasRegion(const AtlasRegion&) = delete;
  AtlasRegion& operator=(const AtlasRegion&) = delete;

  explicit operator bool() const { return state_ != nullptr; }
  // The page the room is on (null for an empty region).
  const TexturePtr& page() const { return page_; }
  // The holder's pixels on the page, bottom-left origin, padding excluded.
  RectInt rect() const { return rect_; }
  // Gives the room back; its pixels (padding included) turn transparent on the page.
  void Release();

 private:
  friend class TextureAtlas;
  std::shared_ptr<detail::AtlasState> state_;
  TexturePtr page_;
  int pageIndex_ = -1;
  int shelfY_ = 0;  // the shelf's bottom row
  int outerX_ = 0;  // the room's first column, padding included
  int outerWidth_ = 0;
  RectInt rect_{};
};

class TextureAtlas {
 public:
  // Pages of `pageSize` x `pageSize` pixels (64 to 8192), named after `name`, sampled with
  // `filter`.
  explicit TextureAtlas(std::string name, int pageSize = 1024, int padding = 2, FilterMode filter = FilterMode::Point);

  // A transparent room of `width` x `height` pixels. Empty (with a warning) when the size is
  // below 1 or does not fit on a page.
  AtlasRegion Allocate(int width, int height);

  int pageSize() const;
  int padding() const;
  int pageCount() const;
  const TexturePtr& page(int index) const;
  int regionCount() const;  // rooms held now

 private:
  std::shared_ptr<detail::AtlasState> state_;
};

}  // namespace engine
