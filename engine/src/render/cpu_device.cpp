// The offscreen twin: a CPU rasteriser drawing the lists into an RGBA image. Pixels are
// sampled at their centres, shared triangle edges are drawn once (a top-left rule with edge
// functions evaluated the same way from both sides), and textures are sampled nearest or
// bilinear, so a sprite at one texel per pixel lands exactly on the pixel grid.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "render_device.h"

namespace engine {

namespace {

struct CpuTexture : detail::DeviceTexture {
  std::vector<Color32> rows;  // top row first, as the texture's own store
  void Release() override {
    rows.clear();
    // clear() alone keeps the capacity, so this asks for the memory back. Submit skips a texture
    // whose rows are empty.
    rows.shrink_to_fit();
  }
};

struct Colorf {
  float r, g, b, a;
};

// Twice the signed area of (a, b, p): positive when p lies left of a->b. The points are put in
// a fixed order first, so the two triangles that share an edge get exactly opposite values.
inline float Edge(Vec2 a, Vec2 b, Vec2 p) {
  // Rounding depends on the order of the operands. Without a fixed order, a pixel on a shared edge
  // could be drawn twice or left out.
  bool swap = a.x > b.x || (a.x == b.x && a.y > b.y);
  if (swap) std::swap(a, b);
  float e = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
  return swap ? -e : e;
}

// Pixels exactly on an edge belong to the triangle for which it is a left or top edge.
inline bool TopLeft(Vec2 a, Vec2 b) {
  // Holds for counter-clockwise triangles with y pointing up: a left edge then runs downward and a
  // top edge runs leftward. Triangle() puts the corners in that order first.
  float dx = b.x - a.x, dy = b.y - a.y;
  return dy < 0 || (dy == 0 && dx < 0);
}

inline bool Inside(float w, bool topLeft) { return w > 0 || (w == 0 && topLeft); }

// Begin clears the image, Submit blends draw lists into it in order, and ReadPixels copies it out.
// The size of fb_ must stay w_ times h_, as pixel indexing depends on it.
class CpuDevice final : public RenderDevice {
 public:
  explicit CpuDevice(int w, int h) { ResizeOffscreen(w, h); }
  ~CpuDevice() override { ForgetTextures(); }

  void OutputSize(int& w, int& h) const override {
    w = w_;
    h = h_;
  }
  bool ResizeOffscreen(int w, int h) override {
    // A size of 0 becomes 1 and anything above 8192 is cut, so OutputSize may differ from the
    // request. Resizing discards the picture.
    w_ = std::clamp(w, 1, 8192);
    h_ = std::clamp(h, 1, 8192);
    fb_.assign(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), Color32{0, 0, 0, 255});
    return true;
  }

  void Begin(Color clear) override {
    Color32 c = Color32::From(clear);
    // The frame starts opaque and stays so: normal blending over alpha 1 gives 1 again, and
    // additive blending leaves alpha alone.
    c.a = 255;
    std::fill(fb_.begin(), fb_.end(), c);
  }

  void Submit(const DrawList& list) override {
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (const DrawBatch& b : list.batches()) {
      // Triangle() writes without bounds checks of its own, so this range must lie inside the
      // image. A clip at x -5 with width 20 leaves columns 0 to 14.
      int cx0 = 0, cy0 = 0, cx1 = w_, cy1 = h_;
      if (b.clipped) {
        cx0 = std::max(cx0, b.clip.x);
        cy0 = std::max(cy0, b.clip.y);
        cx1 = std::min(cx1, b.clip.x + b.clip.width);
        cy1 = std::min(cy1, b.clip.y + b.clip.height);
        if (cx1 <= cx0 || cy1 <= cy0) continue;
      }
      const CpuTexture* tex = nullptr;
      if (b.texture) {
        // A batch whose texture cannot be prepared is skipped, while one that has no texture is
        // drawn in plain vertex colours.
        tex = static_cast<const CpuTexture*>(Prepare(*b.texture));
        if (!tex || tex->rows.empty()) continue;
      }
      bool bilinear = b.texture && b.texture->filterMode() == FilterMode::Bilinear;
      // Adding in size_t avoids wrapping before the cut to the index list. Leftover indices are
      // dropped: 8 indices draw two triangles.
      const std::size_t end = std::min<std::size_t>(std::size_t{b.firstIndex} + b.indexCount, idx.size());
      for (std::size_t i = b.firstIndex; i + 3 <= end; i += 3)
        Triangle(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], tex, bilinear, b.blend, cx0, cy0, cx1, cy1);
    }
  }

  bool ReadPixels(std::vector<Color32>& pixels, int& w, int& h) override {
    w = w_;
    h = h_;
    pixels.resize(fb_.size());
    // The image keeps the bottom row first; frames are read top row first.
    for (int y = 0; y < h_; ++y)
      std::memcpy(&pixels[static_cast<std::size_t>(h_ - 1 - y) * static_cast<std::size_t>(w_)],
                  &fb_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_)],
                  static_cast<std::size_t>(w_) * sizeof(Color32));
    return true;
  }

 protected:
  // Only makes room for the texels; UploadRows fills them in.
  std::shared_ptr<detail::DeviceTexture> MakeCopy(const Texture2D& tex) override {
    auto c = std::make_shared<CpuTexture>();
    c->rows.resize(static_cast<std::size_t>(tex.width()) * static_cast<std::size_t>(tex.height()));
    return c;
  }
  bool UploadRows(detail::DeviceTexture& copy, const Texture2D& tex, int x, int top, int w, int h) override {
    auto& c = static_cast<CpuTexture&>(copy);
    const auto W = static_cast<std::size_t>(tex.width());
    if (c.rows.size() != W * static_cast<std::size_t>(tex.height())) return false;
    for (int r = 0; r < h; ++r) {
      // Both stores share one row layout, so a single offset serves both: width 64, row 3 and x 5
      // give 197.
      std::size_t off = static_cast<std::size_t>(top + r) * W + static_cast<std::size_t>(x);
      std::memcpy(&c.rows[off], tex.deviceRows() + off, static_cast<std::size_t>(w) * sizeof(Color32));
    }
    return true;
  }

 private:
  Colorf Sample(const CpuTexture& t, float u, float v, bool bilinear) const {
    const int W = t.width, H = t.height;
    auto texel = [&](int x, int y) {
      // Coordinates outside the texture repeat its border texels. This also catches u = 1, which
      // would otherwise select column W.
      x = std::clamp(x, 0, W - 1);
      y = std::clamp(y, 0, H - 1);
      const Color32& c =
          t.rows[static_cast<std::size_t>(H - 1 - y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(x)];
      return Colorf{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    };
    if (!bilinear) return texel(static_cast<int>(std::floor(u * W)), static_cast<int>(std::floor(v * H)));
    // Texel centres lie at half positions, hence the shift. With W = 4, u = 0.375 gives 1.0 and so
    // texel 1 alone, while u = 0.5 gives 1.5, an even mix of texels 1 and 2.
    float fx = u * W - 0.5f, fy = v * H - 0.5f;
    // floor is needed because a cast rounds toward zero: -0.25 must give column -1 with weight
    // 0.75, not column 0 with a negative weight.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float ax = fx - x0, ay = fy - y0;
    Colorf a = texel(x0, y0), b = texel(x0 + 1, y0), c = texel(x0, y0 + 1), d = texel(x0 + 1, y0 + 1);
    auto mix = [](Colorf p, Colorf q, float t2) {
      return Colorf{p.r + (q.r - p.r) * t2, p.g + (q.g - p.g) * t2, p.b + (q.b - p.b) * t2, p.a + (q.a - p.a) * t2};
    };
    return mix(mix(a, b, ax), mix(c, d, ax), ay);
  }

  void Triangle(Vertex a, Vertex b, Vertex c, const CpuTexture* tex, bool bilinear, BlendMode blend, int cx0, int cy0,
                int cx1, int cy1) {
    float area = Edge(a.position, b.position, c.position);
    // Written as a negated comparison so that a NaN area is rejected along with a degenerate one,
    // before the division below.
    if (!(std::fabs(area) > 1e-9f)) return;
    if (area < 0) {
      // Swapping whole vertices keeps colour and uv with their corner. Either winding is therefore
      // drawn, and the inside tests can expect positive values.
      std::swap(b, c);
      area = -area;
    }
    const Vec2 p0 = a.position, p1 = b.position, p2 = c.position;
    // The upper bounds are exclusive: corners spanning x 2.3 to 5.1 visit columns 2 to 5, cut to
    // the clip range.
    int x0 = std::max(cx0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    int x1 = std::min(cx1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    int y0 = std::max(cy0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    int y1 = std::min(cy1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    if (x1 <= x0 || y1 <= y0) return;
    const bool t0 = TopLeft(p1, p2), t1 = TopLeft(p2, p0), t2 = TopLeft(p0, p1);
    const float inv = 1.0f / area;
    const Colorf ca{a.color.r / 255.0f, a.color.g / 255.0f, a.color.b / 255.0f, a.color.a / 255.0f};
    const Colorf cb{b.color.r / 255.0f, b.color.g / 255.0f, b.color.b / 255.0f, b.color.a / 255.0f};
    const Colorf cc{c.color.r / 255.0f, c.color.g / 255.0f, c.color.b / 255.0f, c.color.a / 255.0f};
    for (int y = y0; y < y1; ++y) {
      Color32* row = &fb_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_)];
      for (int x = x0; x < x1; ++x) {
        Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // Each value belongs to the corner opposite its edge, so w0 divided by the area is the
        // weight of a.
        float w0 = Edge(p1, p2, p), w1 = Edge(p2, p0, p), w2 = Edge(p0, p1, p);
        if (!Inside(w0, t0) || !Inside(w1, t1) || !Inside(w2, t2)) continue;
        // Taking the last weight as the remainder makes the three add up to 1, apart from
        // rounding.
        float l0 = w0 * inv, l1 = w1 * inv, l2 = 1.0f - l0 - l1;
        Colorf col{ca.r * l0 + cb.r * l1 + cc.r * l2, ca.g * l0 + cb.g * l1 + cc.g * l2,
                   ca.b * l0 + cb.b * l1 + cc.b * l2, ca.a * l0 + cb.a * l1 + cc.a * l2};
        if (tex) {
          float u = a.uv.x * l0 + b.uv.x * l1 + c.uv.x * l2;
          float v = a.uv.y * l0 + b.uv.y * l1 + c.uv.y * l2;
          Colorf s = Sample(*tex, u, v, bilinear);
          col = {col.r * s.r, col.g * s.g, col.b * s.b, col.a * s.a};
        }
        if (col.a <= 0) continue;
        Color32& d = row[x];
        float sa = std::min(col.a, 1.0f);
        // Clamps before rounding, so a bright additive sum stops at 255 instead of wrapping; 0.5
        // becomes 128.
        auto q = [](float f) { return static_cast<std::uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
        if (blend == BlendMode::Additive) {
          d = {q(d.r / 255.0f + col.r * sa), q(d.g / 255.0f + col.g * sa), q(d.b / 255.0f + col.b * sa), d.a};
        } else {
          // Colours are not premultiplied, so the source is scaled by its alpha here: full red at
          // alpha 0.25 over black stores 64.
          float k = 1.0f - sa;
          d = {q(col.r * sa + d.r / 255.0f * k), q(col.g * sa + d.g / 255.0f * k), q(col.b * sa + d.b / 255.0f * k),
               q(sa + d.a / 255.0f * k)};
        }
      }
    }
  }

  int w_ = 1, h_ = 1;
  std::vector<Color32> fb_;  // bottom row first
};

}  // namespace

// The caller owns the device, and the constructor limits the size as ResizeOffscreen does.
std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height) {
  return std::make_unique<CpuDevice>(width, height);
}

}  // namespace engine
