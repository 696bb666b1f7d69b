#include "platform/render/raster.h"

#include <algorithm>
#include <cmath>
#include <bit>
#include <cstring>
#include <limits>

namespace plat {

namespace {

#define DH_INLINE inline __attribute__((always_inline))

// a * b / 255, rounded, for 8-bit values.
DH_INLINE std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
  std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// Pixels are handled packed in 32 bits, loaded from their R, G, B, A bytes.
constexpr int kAlphaShift = std::endian::native == std::endian::little ? 24 : 0;

DH_INLINE std::uint32_t load(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
DH_INLINE void store(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
DH_INLINE std::uint32_t pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  std::uint8_t bytes[4] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                           static_cast<std::uint8_t>(a)};
  return load(bytes);
}
DH_INLINE std::uint32_t pack(const Rgba& c) { return pack(c.r, c.g, c.b, c.a); }

// Every channel times k / 256 (k in 0..256).
DH_INLINE std::uint32_t scale(std::uint32_t c, std::uint32_t k) {
  std::uint32_t rb = (((c & 0x00FF00FFu) * k) >> 8) & 0x00FF00FFu;
  std::uint32_t ag = (((c >> 8) & 0x00FF00FFu) * k) & 0xFF00FF00u;
  return rb | ag;
}

// Source over, premultiplied: s + d * (1 - alpha of s).
DH_INLINE std::uint32_t over(std::uint32_t s, std::uint32_t d) {
  std::uint32_t sa = (s >> kAlphaShift) & 0xFF;
  if (sa == 255) return s;
  if (sa == 0) return d;
  return s + scale(d, 256 - sa);
}

DH_INLINE void blend(std::uint8_t* d, std::uint32_t s) { store(d, over(s, load(d))); }

// 0..255 to 0..256, so that 255 leaves a colour whole.
DH_INLINE std::uint32_t widen(std::uint32_t v) { return v + (v >> 7); }

inline int clampInt(double v, int lo, int hi) {
  if (!(v > lo)) return lo;
  if (!(v < hi)) return hi;
  return static_cast<int>(v);
}

}  // namespace

PixelClip PixelClip::intersected(const PixelClip& o) const {
  PixelClip r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  if (r.empty()) return PixelClip{};
  return r;
}

PixelClip PixelClip::around(const rt::Rect& r, double margin) {
  constexpr int kFar = 1 << 24;
  auto lo = [](double v) { return clampInt(std::floor(v), -kFar, kFar); };
  auto hi = [](double v) { return clampInt(std::ceil(v), -kFar, kFar); };
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
    return PixelClip{};
  return PixelClip{lo(r.x - margin), lo(r.y - margin), hi(r.right() + margin), hi(r.bottom() + margin)};
}

void Rasterizer::setSamples(int samples) { samples_ = std::clamp(samples, 1, 16); }

void Rasterizer::addSpan(double xa, double xb, float w, int left, int right) {
  xa = std::max(xa, static_cast<double>(left));
  xb = std::min(xb, static_cast<double>(right));
  if (!(xb > xa)) return;
  if (samples_ == 1) {
    // Pixels whose centre lies in [xa, xb).
    int ia = static_cast<int>(std::ceil(xa - 0.5));
    int ib = static_cast<int>(std::ceil(xb - 0.5));
    if (ib <= ia) return;
    delta_[ia - left] += w;
    delta_[ib - left] -= w;
    touchedLo_ = std::min(touchedLo_, ia);
    touchedHi_ = std::max(touchedHi_, ib);
    return;
  }
  int ia = static_cast<int>(std::floor(xa));
  int ib = static_cast<int>(std::floor(xb));
  if (ia == ib) {
    cover_[ia - left] += static_cast<float>(xb - xa) * w;
  } else {
    cover_[ia - left] += static_cast<float>(ia + 1 - xa) * w;
    delta_[ia + 1 - left] += w;
    delta_[ib - left] -= w;
    cover_[ib - left] += static_cast<float>(xb - ib) * w;
  }
  touchedLo_ = std::min(touchedLo_, ia);
  touchedHi_ = std::max(touchedHi_, ib + 1);
}

void Rasterizer::fill(Image& target, const std::vector<Contour>& contours, FillRule rule, Rgba colour,
                      const PixelClip& clipIn) {
  if (colour.a == 0) return;
  PixelClip clip = clipIn.intersected(PixelClip::of(target));
  if (clip.empty()) return;

  edges_.clear();
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
  for (const Contour& c : contours) {
    if (c.size() < 3) continue;
    bool finite = std::all_of(c.begin(), c.end(), [](const rt::Point& p) {
      return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < 1e9 && std::fabs(p.y) < 1e9;
    });
    if (!finite) continue;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const rt::Point& a = c[i];
      const rt::Point& b = c[(i + 1) % c.size()];
      minX = std::min(minX, a.x);
      maxX = std::max(maxX, a.x);
      minY = std::min(minY, a.y);
      maxY = std::max(maxY, a.y);
      if (a.y == b.y) continue;
      Edge e;
      if (a.y < b.y) {
        e = Edge{a.x, a.y, b.x, b.y, 0, 1};
      } else {
        e = Edge{b.x, b.y, a.x, a.y, 0, -1};
      }
      e.dxdy = (e.x1 - e.x0) / (e.y1 - e.y0);
      edges_.push_back(e);
    }
  }
  if (edges_.empty()) return;

  PixelClip box = PixelClip{clampInt(std::floor(minX), clip.x0, clip.x1), clampInt(std::floor(minY), clip.y0, clip.y1),
                            clampInt(std::ceil(maxX) + 1, clip.x0, clip.x1), clampInt(std::ceil(maxY) + 1, clip.y0, clip.y1)};
  if (box.empty()) return;
  const int left = box.x0, right = box.x1;
  const std::size_t span = static_cast<std::size_t>(right - left) + 2;
  if (cover_.size() < span) {
    cover_.assign(span, 0.f);
    delta_.assign(span, 0.f);
  }

  std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  active_.clear();
  std::size_t next = 0;
  const float weight = 1.0f / static_cast<float>(samples_);
  const std::uint32_t packed = pack(colour);
  const bool opaqueColour = colour.a == 255;

  for (int y = box.y0; y < box.y1; ++y) {
    while (next < edges_.size() && edges_[next].y0 < y + 1) active_.push_back(static_cast<int>(next++));
    active_.erase(std::remove_if(active_.begin(), active_.end(), [&](int i) { return edges_[i].y1 <= y; }),
                  active_.end());
    if (active_.empty()) {
      if (next >= edges_.size()) break;
      continue;
    }
    touchedLo_ = right;
    touchedHi_ = left;
    for (int k = 0; k < samples_; ++k) {
      double sy = y + (k + 0.5) / samples_;
      crossings_.clear();
      for (int i : active_) {
        const Edge& e = edges_[i];
        if (sy < e.y0 || sy >= e.y1) continue;
        crossings_.push_back(Crossing{e.x0 + (sy - e.y0) * e.dxdy, e.dir});
      }
      if (crossings_.size() < 2) continue;
      // Few crossings a line: insertion sort.
      for (std::size_t i = 1; i < crossings_.size(); ++i) {
        Crossing c = crossings_[i];
        std::size_t j = i;
        while (j > 0 && crossings_[j - 1].x > c.x) {
          crossings_[j] = crossings_[j - 1];
          --j;
        }
        crossings_[j] = c;
      }
      int winding = 0;
      double start = 0;
      for (const Crossing& c : crossings_) {
        bool before = rule == FillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
        winding += c.dir;
        bool after = rule == FillRule::EvenOdd ? (winding & 1) != 0 : winding != 0;
        if (!before && after) start = c.x;
        if (before && !after) addSpan(start, c.x, weight, left, right);
      }
    }
    if (touchedHi_ <= touchedLo_) continue;
    std::uint8_t* row = target.row(y);
    float run = 0;
    int hi = std::min(touchedHi_, right);
    for (int x = touchedLo_; x < hi; ++x) {
      run += delta_[x - left];
      float c = cover_[x - left] + run;
      cover_[x - left] = 0;
      delta_[x - left] = 0;
      if (c <= 0.002f) continue;
      std::uint8_t* d = row + x * 4;
      if (c >= 0.998f) {
        if (opaqueColour)
          store(d, packed);
        else
          blend(d, packed);
      } else {
        blend(d, scale(packed, static_cast<std::uint32_t>(c * 256.f + 0.5f)));
      }
    }
    // Entries at the right edge (a span end exactly there).
    for (int x = hi; x <= right && x - left < static_cast<int>(span); ++x) {
      cover_[x - left] = 0;
      delta_[x - left] = 0;
    }
  }
}

void drawImage(Image& target, const ImageSource& src, const rt::Matrix& m, const rt::Rect& srcClipIn, double alpha,
               std::uint32_t tint, bool smooth, const PixelClip& clipIn) {
  if (!src.pixels || src.width <= 0 || src.height <= 0 || !(alpha > 0)) return;
  PixelClip clip = clipIn.intersected(PixelClip::of(target));
  if (clip.empty()) return;
  // The part of the source that may be read.
  double cx0 = std::max(0.0, srcClipIn.x), cy0 = std::max(0.0, srcClipIn.y);
  double cx1 = std::min<double>(src.width, srcClipIn.right()), cy1 = std::min<double>(src.height, srcClipIn.bottom());
  if (!(cx1 > cx0) || !(cy1 > cy0)) return;
  auto inv = m.inverted();
  if (!inv) return;
  PixelClip area = PixelClip::around(m.mapRect(rt::Rect{cx0, cy0, cx1 - cx0, cy1 - cy0}), 1).intersected(clip);
  if (area.empty()) return;

  const std::uint32_t a8 = static_cast<std::uint32_t>(std::lround(std::min(alpha, 1.0) * 255));
  const std::uint32_t tintPacked = pack(premultiplied(tint, std::min(alpha, 1.0)));
  const int w = src.width, h = src.height;

  // One source pixel as premultiplied RGBA (before alpha).
  auto fetch = [&](int x, int y, std::uint32_t out[4]) {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    if (src.kind == ImageSource::Kind::Mask) {
      std::uint32_t v = src.pixels[static_cast<std::size_t>(y) * src.stride + x];
      out[0] = out[1] = out[2] = out[3] = v;
      return;
    }
    const std::uint8_t* p = src.pixels + static_cast<std::size_t>(y) * src.stride + x * 4;
    if (src.kind == ImageSource::Kind::PremultipliedRgba) {
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[2];
    } else {
      out[0] = mul255(p[0], p[3]);
      out[1] = mul255(p[1], p[3]);
      out[2] = mul255(p[2], p[3]);
    }
    out[3] = p[3];
  };

  // Moved by whole pixels only (upright text, unscaled bitmaps): source
  // pixels land on target pixels one to one.
  if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty) &&
      std::fabs(m.tx) < 1e8 && std::fabs(m.ty) < 1e8) {
    const int ox = static_cast<int>(m.tx), oy = static_cast<int>(m.ty);
    PixelClip span = PixelClip{static_cast<int>(std::ceil(cx0 + ox - 0.5)), static_cast<int>(std::ceil(cy0 + oy - 0.5)),
                               static_cast<int>(std::ceil(cx1 + ox - 0.5)), static_cast<int>(std::ceil(cy1 + oy - 0.5))}
                         .intersected(area);
    for (int y = span.y0; y < span.y1; ++y) {
      std::uint8_t* d = target.row(y) + span.x0 * 4;
      const int v = y - oy;
      for (int x = span.x0; x < span.x1; ++x, d += 4) {
        std::uint32_t s[4];
        fetch(x - ox, v, s);
        if (src.kind == ImageSource::Kind::Mask) {
          if (s[3] == 0) continue;
          blend(d, s[3] == 255 ? tintPacked : scale(tintPacked, widen(s[3])));
        } else {
          std::uint32_t p = pack(s[0], s[1], s[2], s[3]);
          blend(d, a8 == 255 ? p : scale(p, widen(a8)));
        }
      }
    }
    return;
  }

  for (int y = area.y0; y < area.y1; ++y) {
    std::uint8_t* row = target.row(y);
    double px = area.x0 + 0.5, py = y + 0.5;
    double u = inv->a * px + inv->c * py + inv->tx;
    double v = inv->b * px + inv->d * py + inv->ty;
    for (int x = area.x0; x < area.x1; ++x, u += inv->a, v += inv->b) {
      if (u < cx0 || u >= cx1 || v < cy0 || v >= cy1) continue;
      std::uint32_t s[4];
      if (smooth) {
        double fu = u - 0.5, fv = v - 0.5;
        int iu = static_cast<int>(std::floor(fu)), iv = static_cast<int>(std::floor(fv));
        std::uint32_t tu = static_cast<std::uint32_t>((fu - iu) * 256), tv = static_cast<std::uint32_t>((fv - iv) * 256);
        std::uint32_t p00[4], p10[4], p01[4], p11[4];
        fetch(iu, iv, p00);
        fetch(iu + 1, iv, p10);
        fetch(iu, iv + 1, p01);
        fetch(iu + 1, iv + 1, p11);
        for (int k = 0; k < 4; ++k) {
          std::uint32_t top = p00[k] * (256 - tu) + p10[k] * tu;
          std::uint32_t bot = p01[k] * (256 - tu) + p11[k] * tu;
          s[k] = (top * (256 - tv) + bot * tv + 32768) >> 16;
        }
      } else {
        fetch(static_cast<int>(u), static_cast<int>(v), s);
      }
      std::uint8_t* d = row + x * 4;
      if (src.kind == ImageSource::Kind::Mask) {
        if (s[3] == 0) continue;
        blend(d, s[3] == 255 ? tintPacked : scale(tintPacked, widen(s[3])));
      } else if (a8 == 255) {
        blend(d, pack(s[0], s[1], s[2], s[3]));
      } else {
        blend(d, scale(pack(s[0], s[1], s[2], s[3]), widen(a8)));
      }
    }
  }
}

void composite(Image& target, const Image& layer, int dx, int dy, double alpha, const PixelClip& clipIn) {
  if (layer.empty() || !(alpha > 0)) return;
  PixelClip area = clipIn.intersected(PixelClip::of(target))
                       .intersected(PixelClip{dx, dy, dx + layer.width(), dy + layer.height()});
  if (area.empty()) return;
  const std::uint32_t a8 = static_cast<std::uint32_t>(std::lround(std::min(alpha, 1.0) * 255));
  for (int y = area.y0; y < area.y1; ++y) {
    std::uint8_t* d = target.row(y) + area.x0 * 4;
    const std::uint8_t* s = layer.row(y - dy) + (area.x0 - dx) * 4;
    const std::uint32_t k = widen(a8);
    for (int x = area.x0; x < area.x1; ++x, d += 4, s += 4) {
      std::uint32_t p = load(s);
      blend(d, a8 == 255 ? p : scale(p, k));
    }
  }
}

namespace {

// One pass of a box 2r+1 wide along a line of n values read and written with a stride.
void boxLine(float* data, int n, std::size_t stride, int r, float outside, std::vector<double>& prefix) {
  // prefix[i] = sum of the padded line's first i values; the padded line has r
  // outside values on each side.
  const int padded = n + 2 * r;
  prefix.resize(static_cast<std::size_t>(padded) + 1);
  prefix[0] = 0;
  for (int i = 0; i < padded; ++i) {
    int j = i - r;
    double v = (j < 0 || j >= n) ? outside : data[static_cast<std::size_t>(j) * stride];
    prefix[static_cast<std::size_t>(i) + 1] = prefix[static_cast<std::size_t>(i)] + v;
  }
  const double norm = 1.0 / (2 * r + 1);
  for (int x = 0; x < n; ++x)
    data[static_cast<std::size_t>(x) * stride] =
        static_cast<float>((prefix[static_cast<std::size_t>(x) + 2 * r + 1] - prefix[static_cast<std::size_t>(x)]) * norm);
}

}  // namespace

void boxBlur(std::vector<float>& plane, int w, int h, int rx, int ry, int passes, float outside) {
  if (w <= 0 || h <= 0 || plane.size() < static_cast<std::size_t>(w) * h) return;
  rx = std::clamp(rx, 0, 1024);
  ry = std::clamp(ry, 0, 1024);
  passes = std::clamp(passes, 1, 3);
  std::vector<double> prefix;
  for (int p = 0; p < passes; ++p) {
    if (rx > 0)
      for (int y = 0; y < h; ++y) boxLine(plane.data() + static_cast<std::size_t>(y) * w, w, 1, rx, outside, prefix);
    if (ry > 0)
      for (int x = 0; x < w; ++x) boxLine(plane.data() + x, h, static_cast<std::size_t>(w), ry, outside, prefix);
  }
}

}  // namespace plat
