#include "platform/render/raster.h"

#include <algorithm>
#include <cmath>
#include <bit>
#include <cstring>
#include <cwchar>
#include <limits>
#include <optional>

#include <cairo.h>
#include <pixman.h>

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

// cairo's ARGB32 holds a pixel as one 32-bit word, A R G B from the top
// byte down: on a little-endian machine its bytes are B, G, R, A. The image
// holds R, G, B, A, so cairo is given colours with red and blue traded, and
// writes them where the image keeps them. pixman reads the same bytes as its
// a8b8g8r8 format, without any trade.
static_assert(std::endian::native == std::endian::little, "the pixel formats assume a little-endian machine");

struct Rasterizer::Surface {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  const std::uint8_t* data = nullptr;
  int width = 0, height = 0;
  // The clip set on cr (the whole surface: none).
  PixelClip clip;
  ~Surface() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }
};

Rasterizer::Rasterizer() = default;
Rasterizer::~Rasterizer() = default;

bool Rasterizer::bind(Image& target) {
  if (surface_ && surface_->data == target.data() && surface_->width == target.width() &&
      surface_->height == target.height())
    return true;
  surface_.reset();
  auto s = std::make_unique<Surface>();
  s->surface = cairo_image_surface_create_for_data(target.data(), CAIRO_FORMAT_ARGB32, target.width(),
                                                   target.height(), target.stride());
  if (cairo_surface_status(s->surface) != CAIRO_STATUS_SUCCESS) return false;
  s->cr = cairo_create(s->surface);
  if (cairo_status(s->cr) != CAIRO_STATUS_SUCCESS) return false;
  s->data = target.data();
  s->width = target.width();
  s->height = target.height();
  s->clip = PixelClip::of(target);
  surface_ = std::move(s);
  return true;
}

namespace {

bool usable(const Rasterizer::Contour& c) {
  return c.size() >= 3 && std::all_of(c.begin(), c.end(), [](const rt::Point& p) {
           return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < 1e9 && std::fabs(p.y) < 1e9;
         });
}

// The outlines as cairo's path, filled by rule with the edges asked for.
void setOutlines(cairo_t* cr, const std::vector<Rasterizer::Contour>& contours, FillRule rule, Edges edges) {
  cairo_new_path(cr);
  for (const Rasterizer::Contour& c : contours) {
    if (!usable(c)) continue;
    cairo_move_to(cr, c[0].x, c[0].y);
    for (std::size_t i = 1; i < c.size(); ++i) cairo_line_to(cr, c[i].x, c[i].y);
    cairo_close_path(cr);
  }
  cairo_set_fill_rule(cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_set_antialias(cr, edges == Edges::Aliased ? CAIRO_ANTIALIAS_NONE
                          : edges == Edges::Fast  ? CAIRO_ANTIALIAS_FAST
                                                  : CAIRO_ANTIALIAS_DEFAULT);
}

}  // namespace

void Rasterizer::fill(Image& target, const std::vector<Contour>& contours, FillRule rule, std::uint32_t rgb,
                      double alpha, const PixelClip& clipIn) {
  if (!(alpha > 0)) return;
  PixelClip clip = clipIn.intersected(PixelClip::of(target));
  if (clip.empty()) return;
  if (std::none_of(contours.begin(), contours.end(), usable) || !bind(target)) return;
  cairo_t* cr = surface_->cr;
  // The surface's pixels may have been written by others since.
  cairo_surface_mark_dirty(surface_->surface);
  // A clip costs cairo a good deal on every fill: it is set only when it
  // changes, and not at all when it is the whole surface.
  if (clip != surface_->clip) {
    cairo_reset_clip(cr);
    if (clip != PixelClip::of(target)) {
      cairo_new_path(cr);
      cairo_rectangle(cr, clip.x0, clip.y0, clip.width(), clip.height());
      cairo_clip(cr);
    }
    surface_->clip = clip;
  }
  setOutlines(cr, contours, rule, edges_);
  cairo_set_source_rgba(cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0,
                        std::min(alpha, 1.0));
  cairo_fill(cr);
  cairo_surface_flush(surface_->surface);
}

std::optional<Coverage> Rasterizer::coverage(const std::vector<Contour>& contours, FillRule rule,
                                             std::int64_t maxPixels) const {
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const Contour& c : contours) {
    if (!usable(c)) continue;
    for (const rt::Point& p : c) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  }
  if (!(x1 > x0) || !(y1 > y0)) return std::nullopt;
  Coverage out;
  out.x = static_cast<int>(std::floor(x0)) - 1;
  out.y = static_cast<int>(std::floor(y0)) - 1;
  out.width = static_cast<int>(std::ceil(x1)) + 1 - out.x;
  out.height = static_cast<int>(std::ceil(y1)) + 1 - out.y;
  if (static_cast<std::int64_t>(out.width) * out.height > maxPixels) return std::nullopt;
  out.stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, out.width);
  if (out.stride <= 0) return std::nullopt;
  out.alpha.assign(static_cast<std::size_t>(out.stride) * out.height, 0);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(out.alpha.data(), CAIRO_FORMAT_A8, out.width,
                                                                 out.height, out.stride);
  cairo_t* cr = cairo_create(surface);
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    cairo_translate(cr, -out.x, -out.y);
    setOutlines(cr, contours, rule, edges_);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_surface_flush(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (!ok) return std::nullopt;
  return out;
}

namespace {

// The image as a pixman image over its own pixels (a8b8g8r8: R, G, B, A bytes).
struct PixmanImage {
  pixman_image_t* image = nullptr;
  explicit PixmanImage(const Image& from)
      : image(pixman_image_create_bits(PIXMAN_a8b8g8r8, from.width(), from.height(),
                                       reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(from.data())),
                                       from.stride())) {}
  explicit PixmanImage(pixman_image_t* made) : image(made) {}
  ~PixmanImage() {
    if (image) pixman_image_unref(image);
  }
  PixmanImage(const PixmanImage&) = delete;
  PixmanImage& operator=(const PixmanImage&) = delete;
};

pixman_color_t pixmanColour(std::uint32_t rgb, double alpha) {
  const double a = std::clamp(alpha, 0.0, 1.0);
  auto ch = [a](std::uint32_t v) { return static_cast<std::uint16_t>(std::lround((v & 0xFF) * 257 * a)); };
  return pixman_color_t{ch(rgb >> 16), ch(rgb >> 8), ch(rgb), static_cast<std::uint16_t>(std::lround(a * 65535))};
}

}  // namespace

void fillRect(Image& target, const PixelClip& areaIn, Rgba colour) {
  PixelClip area = areaIn.intersected(PixelClip::of(target));
  if (area.empty()) return;
  // The C library's wide memset stores as fast as memset does (large runs
  // without reading the lines first), which pixman_fill does not.
  static_assert(sizeof(wchar_t) == 4);
  const wchar_t value = std::bit_cast<wchar_t>(pack(colour));
  if (area.x0 == 0 && area.width() * 4 == target.stride()) {
    std::wmemset(reinterpret_cast<wchar_t*>(target.row(area.y0)), value,
                 static_cast<std::size_t>(area.width()) * area.height());
    return;
  }
  for (int y = area.y0; y < area.y1; ++y)
    std::wmemset(reinterpret_cast<wchar_t*>(target.row(y)) + area.x0, value, static_cast<std::size_t>(area.width()));
}

void blendRect(Image& target, const PixelClip& areaIn, std::uint32_t rgb, double alpha, const PixelClip& clip) {
  if (!(alpha > 0)) return;
  const PixelClip area = areaIn.intersected(clip).intersected(PixelClip::of(target));
  if (area.empty()) return;
  if (alpha >= 1) {
    fillRect(target, area, opaque(rgb));
    return;
  }
  PixmanImage dst(target);
  pixman_color_t c = pixmanColour(rgb, alpha);
  PixmanImage solid(pixman_image_create_solid_fill(&c));
  if (!dst.image || !solid.image) return;
  pixman_image_composite32(PIXMAN_OP_OVER, solid.image, nullptr, dst.image, 0, 0, 0, 0, area.x0, area.y0, area.width(),
                           area.height());
}

void drawMask(Image& target, const MaskView& mask, int dx, int dy, const PixelClip& srcArea, std::uint32_t tint,
              double alpha, const PixelClip& clipIn) {
  if (!mask.pixels || mask.width <= 0 || mask.height <= 0 || mask.stride % 4 != 0 || !(alpha > 0)) return;
  PixelClip src = srcArea.intersected(PixelClip{0, 0, mask.width, mask.height});
  PixelClip area = clipIn.intersected(PixelClip::of(target))
                       .intersected(PixelClip{src.x0 + dx, src.y0 + dy, src.x1 + dx, src.y1 + dy});
  if (area.empty()) return;
  PixmanImage dst(target);
  PixmanImage m(pixman_image_create_bits(PIXMAN_a8, mask.width, mask.height,
                                         reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(mask.pixels)),
                                         mask.stride));
  pixman_color_t c = pixmanColour(tint, alpha);
  PixmanImage solid(pixman_image_create_solid_fill(&c));
  if (!dst.image || !m.image || !solid.image) return;
  pixman_image_composite32(PIXMAN_OP_OVER, solid.image, m.image, dst.image, 0, 0, area.x0 - dx, area.y0 - dy,
                           area.x0, area.y0, area.width(), area.height());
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
  PixmanImage dst(target);
  PixmanImage src(layer);
  if (!dst.image || !src.image) return;
  std::optional<PixmanImage> fade;
  if (alpha < 1) {
    pixman_color_t c = pixmanColour(0xFFFFFF, alpha);
    fade.emplace(pixman_image_create_solid_fill(&c));
  }
  pixman_image_composite32(PIXMAN_OP_OVER, src.image, fade ? fade->image : nullptr, dst.image, area.x0 - dx,
                           area.y0 - dy, 0, 0, area.x0, area.y0, area.width(), area.height());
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
