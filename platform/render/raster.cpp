/*
 * Draws into premultiplied RGBA images: cairo fills vector outlines, and pixman blends rectangles,
 * masks, transformed bitmaps and whole layers. The drawing functions first cut their work down to
 * the target's own bounds and return early when nothing is left, so the libraries are handed areas
 * inside the pixel buffer. The Rasterizer keeps one cairo surface bound to the last target,
 * together with the clip set on it, while the free functions wrap the pixels afresh on each call.
 * The blur at the end stands apart and works in place on a plane of floats.
 */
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
  // Adding t / 256 back before the shift stands in for a division by 255: 200 * 128 + 128 = 25728,
  // plus 100 is 25828, and the shift gives 100. 255 * 255 comes out as exactly 255.
  std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// A pixel's R, G, B, A bytes as one 32-bit word.
DH_INLINE std::uint32_t pack(const Rgba& c) {
  // Going through the bytes keeps R first in memory, whatever order the word's own digits read in.
  const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
  std::uint32_t v;
  std::memcpy(&v, bytes, 4);
  return v;
}

inline int clampInt(double v, int lo, int hi) {
  // Both tests are negated so that the cast sees only values strictly between lo and hi; NaN fails
  // the first and gives lo.
  if (!(v > lo)) return lo;
  if (!(v < hi)) return hi;
  return static_cast<int>(v);
}

}  // namespace

PixelClip PixelClip::intersected(const PixelClip& o) const {
  // Clips that do not meet give crossed edges: x 0..10 with x 20..30 makes x0 = 20 and x1 = 10.
  // These are replaced by the default clip, so callers need only test empty().
  PixelClip r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  if (r.empty()) return PixelClip{};
  return r;
}

// The smallest whole-pixel clip that covers the rectangle grown by margin: x = 2.3, width 4 and
// margin 1 span 1.3 to 7.3, which becomes 1 to 8.
PixelClip PixelClip::around(const rt::Rect& r, double margin) {
  // Edges stop at 2^24 either way, so a width taken from two of them, at most 2^25, still fits an
  // int.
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

// A cairo surface over an image's pixels, which it borrows and does not copy, with the context
// that draws on it. The data pointer and the size recorded here tell bind() whether it still
// matches a target.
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

// Makes surface_ draw into target, reusing the present one when the pixel address and both sides
// are unchanged. An image whose buffer moved or changed its shape therefore gets a new surface.
bool Rasterizer::bind(Image& target) {
  if (surface_ && surface_->data == target.data() && surface_->width == target.width() &&
      surface_->height == target.height())
    return true;
  // The old surface goes first and the new one is stored only once it works, so a failure leaves
  // surface_ null and the next call tries again.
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
  // A new context has no clip, which is recorded as the clip of the whole target.
  s->clip = PixelClip::of(target);
  surface_ = std::move(s);
  return true;
}

namespace {

// An outline needs three points to enclose an area. The 1e9 limit also lets coverage() compute its
// box in int: the widest possible is 2,000,000,002 pixels, below the int maximum of 2,147,483,647.
bool usable(const Rasterizer::Contour& c) {
  return c.size() >= 3 && std::all_of(c.begin(), c.end(), [](const rt::Point& p) {
           return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < 1e9 && std::fabs(p.y) < 1e9;
         });
}

// The outlines as cairo's path, filled by rule with the edges asked for.
void setOutlines(cairo_t* cr, const std::vector<Rasterizer::Contour>& contours, FillRule rule, Edges edges) {
  // All outlines go into one path, so that the fill rule sees them together: under even-odd, an
  // outline inside another cuts a hole, which filling them one by one could not do.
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

// Blends the outlines over the target in one colour. The clip stays set on the bound surface
// between calls, so a run of fills with the same clip sets it up once.
void Rasterizer::fill(Image& target, const std::vector<Contour>& contours, FillRule rule, std::uint32_t rgb,
                      double alpha, const PixelClip& clipIn) {
  if (!(alpha > 0)) return;
  PixelClip clip = clipIn.intersected(PixelClip::of(target));
  if (clip.empty()) return;
  // Binding waits until there is something to draw, so outlines with no usable contour leave the
  // present surface bound.
  if (std::none_of(contours.begin(), contours.end(), usable) || !bind(target)) return;
  cairo_t* cr = surface_->cr;
  // The surface's pixels may have been written by others since.
  cairo_surface_mark_dirty(surface_->surface);
  // A clip costs cairo a good deal on every fill: it is set only when it
  // changes, and not at all when it is the whole surface.
  if (clip != surface_->clip) {
    // cairo_clip intersects with the clip already set, so without this reset a clip could shrink
    // from call to call but never grow.
    cairo_reset_clip(cr);
    if (clip != PixelClip::of(target)) {
      cairo_new_path(cr);
      cairo_rectangle(cr, clip.x0, clip.y0, clip.width(), clip.height());
      cairo_clip(cr);
    }
    surface_->clip = clip;
  }
  setOutlines(cr, contours, rule, edges_);
  // Red and blue are traded here: for 0xFF0000 cairo gets blue = 1, writes the word 0xFF0000FF,
  // and its bytes in memory are FF 00 00 FF, the image's opaque red. cairo multiplies by alpha
  // itself, so the colour is passed straight.
  cairo_set_source_rgba(cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0,
                        std::min(alpha, 1.0));
  cairo_fill(cr);
  // Finishes cairo's pending drawing, so that code reading the pixels directly, pixman included,
  // sees this fill.
  cairo_surface_flush(surface_->surface);
}

// Draws the outlines once as an 8-bit mask in a buffer of its own, sized to their bounds and
// placed by x and y in the outlines' coordinates. Gives nothing when the bounds have no area, the
// mask would exceed maxPixels, or cairo fails.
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
  // With no usable contour the bounds are still the starting infinities, crossed, and fail here
  // along with shapes of no width or height.
  if (!(x1 > x0) || !(y1 > y0)) return std::nullopt;
  Coverage out;
  // One empty pixel is kept on each side: a shape from 2.3 to 5.6 touches pixels 2 to 5, so x
  // becomes 1 and the width 6, covering pixels 1 to 6.
  out.x = static_cast<int>(std::floor(x0)) - 1;
  out.y = static_cast<int>(std::floor(y0)) - 1;
  out.width = static_cast<int>(std::ceil(x1)) + 1 - out.x;
  out.height = static_cast<int>(std::ceil(y1)) + 1 - out.y;
  // The product is taken in 64 bits, as two large sides would overflow an int, and is checked
  // before anything is allocated.
  if (static_cast<std::int64_t>(out.width) * out.height > maxPixels) return std::nullopt;
  // cairo accepts only strides that suit its own row alignment, so rows can be longer than the
  // width.
  out.stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, out.width);
  if (out.stride <= 0) return std::nullopt;
  out.alpha.assign(static_cast<std::size_t>(out.stride) * out.height, 0);
  // The surface draws straight into out.alpha, so the vector must keep its size until the surface
  // is destroyed.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(out.alpha.data(), CAIRO_FORMAT_A8, out.width,
                                                                 out.height, out.stride);
  cairo_t* cr = cairo_create(surface);
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    // Moves the box's corner to the mask's pixel 0, 0, so the outlines keep their own coordinates.
    cairo_translate(cr, -out.x, -out.y);
    setOutlines(cr, contours, rule, edges_);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_surface_flush(surface);
  }
  // Destroyed on failure too: cairo_create returns an object even then, one that carries the
  // error.
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  if (!ok) return std::nullopt;
  return out;
}

namespace {

// The image as a pixman image over its own pixels (a8b8g8r8: R, G, B, A bytes).
struct PixmanImage {
  pixman_image_t* image = nullptr;
  // pixman takes a non-const pointer whether it reads or writes, so the const is cast away; the
  // same constructor serves sources and targets.
  explicit PixmanImage(const Image& from)
      : image(pixman_image_create_bits(PIXMAN_a8b8g8r8, from.width(), from.height(),
                                       reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(from.data())),
                                       from.stride())) {}
  explicit PixmanImage(pixman_image_t* made) : image(made) {}
  ~PixmanImage() {
    if (image) pixman_image_unref(image);
  }
  // A copy would drop the same reference twice.
  PixmanImage(const PixmanImage&) = delete;
  PixmanImage& operator=(const PixmanImage&) = delete;
};

// A premultiplied colour with 16 bits a channel, as pixman wants it. Multiplying by 257 stretches
// 0..255 to exactly 0..65535, so 255 at alpha 0.5 becomes 32767.5, rounded to 32768.
pixman_color_t pixmanColour(std::uint32_t rgb, double alpha) {
  const double a = std::clamp(alpha, 0.0, 1.0);
  auto ch = [a](std::uint32_t v) { return static_cast<std::uint16_t>(std::lround((v & 0xFF) * 257 * a)); };
  return pixman_color_t{ch(rgb >> 16), ch(rgb >> 8), ch(rgb), static_cast<std::uint16_t>(std::lround(a * 65535))};
}

}  // namespace

// Overwrites the area, alpha included, with no blending; the colour must already be premultiplied.
void fillRect(Image& target, const PixelClip& areaIn, Rgba colour) {
  PixelClip area = areaIn.intersected(PixelClip::of(target));
  if (area.empty()) return;
  // The C library's wide memset stores as fast as memset does (large runs
  // without reading the lines first), which pixman_fill does not.
  static_assert(sizeof(wchar_t) == 4);
  const wchar_t value = std::bit_cast<wchar_t>(pack(colour));
  // When the area spans whole rows, these follow one another without a gap and are written as a
  // single run.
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
  // An opaque colour hides what is below it, so storing it gives the same result as blending
  // without reading the target.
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

// Paints tint through the part of the mask inside srcArea, with mask pixel 0, 0 landing on target
// pixel dx, dy. There is no scaling, so each mask pixel meets exactly one target pixel.
void drawMask(Image& target, const MaskView& mask, int dx, int dy, const PixelClip& srcArea, std::uint32_t tint,
              double alpha, const PixelClip& clipIn) {
  // pixman reads rows as 32-bit words, so a stride that is not a multiple of 4 is refused.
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
  // The mask is read from where the clipped area begins: with dx = 100 and a clip starting at x =
  // 110, reading starts at mask column 10.
  pixman_image_composite32(PIXMAN_OP_OVER, solid.image, m.image, dst.image, 0, 0, area.x0 - dx, area.y0 - dy,
                           area.x0, area.y0, area.width(), area.height());
}

// Draws the part of a bitmap or mask inside srcClipIn through the matrix m. The part is copied
// out, the matrix is inverted to lead from target pixels back into that copy, and pixman samples
// it for each pixel of the area.
void drawImage(Image& target, const ImageSource& src, const rt::Matrix& m, const rt::Rect& srcClipIn, double alpha,
               std::uint32_t tint, bool smooth, const PixelClip& clipIn) {
  if (!src.pixels || src.width <= 0 || src.height <= 0 || !(alpha > 0)) return;
  const bool mask = src.kind == ImageSource::Kind::Mask;
  if (src.stride < (mask ? src.width : src.width * 4)) return;
  PixelClip clip = clipIn.intersected(PixelClip::of(target));
  if (clip.empty()) return;
  // The source pixels that may be read: those the clip touches.
  if (!std::isfinite(srcClipIn.x) || !std::isfinite(srcClipIn.y) || !std::isfinite(srcClipIn.width) ||
      !std::isfinite(srcClipIn.height))
    return;
  // The clip is widened to whole source pixels and kept inside the source, which bounds the reads
  // of the copy loop below.
  const PixelClip part = PixelClip::around(srcClipIn, 0).intersected(PixelClip{0, 0, src.width, src.height});
  if (part.empty()) return;
  // Target pixels back to the part's pixels, as pixman's 16.16 fixed point holds them.
  const rt::Matrix fromPart = m * rt::Matrix{1, 0, 0, 1, static_cast<double>(part.x0), static_cast<double>(part.y0)};
  auto inv = fromPart.inverted();
  // A matrix that squashes the image to a line or a point has no inverse and draws nothing.
  if (!inv) return;
  // 16.16 fixed point holds values below 32768, so larger ones could not be stored in the
  // transform; the negated test turns away NaN as well.
  for (double v : {inv->a, inv->b, inv->c, inv->d, inv->tx, inv->ty})
    if (!(std::fabs(v) < 30000)) return;
  const PixelClip area =
      PixelClip::around(m.mapRect(rt::Rect{static_cast<double>(part.x0), static_cast<double>(part.y0),
                                           static_cast<double>(part.width()), static_cast<double>(part.height())}),
                        1)
          .intersected(clip);
  if (area.empty()) return;

  // The part in a buffer of its own (pixman reads rows from a four-byte
  // boundary and premultiplied colour): a mask's rows, or the bitmap's
  // pixels premultiplied.
  const int w = part.width(), h = part.height();
  // Mask rows are padded to a multiple of four bytes: 5 pixels take 8.
  const int stride = mask ? (w + 3) / 4 * 4 : w * 4;
  // A vector of 32-bit words gives the alignment pixman needs. It is declared before the image
  // that borrows it, and so is freed after it.
  std::vector<std::uint32_t> copy(static_cast<std::size_t>(stride) / 4 * h);
  auto* out = reinterpret_cast<std::uint8_t*>(copy.data());
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = src.pixels + static_cast<std::size_t>(part.y0 + y) * src.stride;
    std::uint8_t* o = out + static_cast<std::size_t>(y) * stride;
    if (mask || src.kind == ImageSource::Kind::PremultipliedRgba) {
      std::memcpy(o, row + (mask ? part.x0 : part.x0 * 4), static_cast<std::size_t>(mask ? w : w * 4));
      continue;
    }
    // Straight colours are multiplied before sampling, so that bilinear filtering does not mix in
    // the colour of transparent neighbours.
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = row + (part.x0 + x) * 4;
      o[x * 4] = static_cast<std::uint8_t>(mul255(p[0], p[3]));
      o[x * 4 + 1] = static_cast<std::uint8_t>(mul255(p[1], p[3]));
      o[x * 4 + 2] = static_cast<std::uint8_t>(mul255(p[2], p[3]));
      o[x * 4 + 3] = p[3];
    }
  }
  PixmanImage image(pixman_image_create_bits(mask ? PIXMAN_a8 : PIXMAN_a8b8g8r8, w, h, copy.data(), stride));
  PixmanImage dst(target);
  if (!image.image || !dst.image) return;
  pixman_transform_t t;
  pixman_transform_init_identity(&t);
  // pixman's transform takes target positions to source positions, hence the inverse. Its rows are
  // a, c, tx and b, d, ty, so c and b change places against the order of the matrix's fields.
  t.matrix[0][0] = pixman_double_to_fixed(inv->a);
  t.matrix[0][1] = pixman_double_to_fixed(inv->c);
  t.matrix[0][2] = pixman_double_to_fixed(inv->tx);
  t.matrix[1][0] = pixman_double_to_fixed(inv->b);
  t.matrix[1][1] = pixman_double_to_fixed(inv->d);
  t.matrix[1][2] = pixman_double_to_fixed(inv->ty);
  if (!pixman_image_set_transform(image.image, &t)) return;
  pixman_image_set_filter(image.image, smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
  // Positions outside the copy read as transparent, so the extra pixel around the area does not
  // repeat the edge.
  pixman_image_set_repeat(image.image, PIXMAN_REPEAT_NONE);
  if (mask) {
    pixman_color_t c = pixmanColour(tint, alpha);
    PixmanImage solid(pixman_image_create_solid_fill(&c));
    if (!solid.image) return;
    // The area's corner is passed as the mask's origin because the transform expects target
    // coordinates; the solid colour is the same everywhere and starts at 0, 0.
    pixman_image_composite32(PIXMAN_OP_OVER, solid.image, image.image, dst.image, 0, 0, area.x0, area.y0, area.x0,
                             area.y0, area.width(), area.height());
    return;
  }
  // Below full alpha, a solid mask scales the bitmap's colour and alpha together. Only the mask's
  // alpha counts, so its white has no effect.
  std::optional<PixmanImage> fade;
  if (alpha < 1) {
    pixman_color_t c = pixmanColour(0xFFFFFF, alpha);
    fade.emplace(pixman_image_create_solid_fill(&c));
  }
  pixman_image_composite32(PIXMAN_OP_OVER, image.image, fade ? fade->image : nullptr, dst.image, area.x0, area.y0, 0,
                           0, area.x0, area.y0, area.width(), area.height());
}

// Blends a layer over the target without scaling, its top left corner at dx, dy. The layer's
// pixels are already premultiplied, so they are used in place with no copy.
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
  // The layer is read from the clipped corner less its offset, so clipping cuts the layer and does
  // not shift it.
  pixman_image_composite32(PIXMAN_OP_OVER, src.image, fade ? fade->image : nullptr, dst.image, area.x0 - dx,
                           area.y0 - dy, 0, 0, area.x0, area.y0, area.width(), area.height());
}

namespace {

// One pass of a box 2r+1 wide along a line of n values read and written with a stride.
void boxLine(float* data, int n, std::size_t stride, int r, float outside, std::vector<double>& prefix) {
  // prefix[i] = sum of the padded line's first i values; the padded line has r
  // outside values on each side.
  const int padded = n + 2 * r;
  // The vector belongs to the caller and keeps its memory from line to line. Sums are kept as
  // doubles because each output is a small difference between two running totals, where floats
  // would lose precision.
  prefix.resize(static_cast<std::size_t>(padded) + 1);
  prefix[0] = 0;
  // The sums are complete before anything is written back, which is what lets the line be blurred
  // in place.
  for (int i = 0; i < padded; ++i) {
    int j = i - r;
    double v = (j < 0 || j >= n) ? outside : data[static_cast<std::size_t>(j) * stride];
    prefix[static_cast<std::size_t>(i) + 1] = prefix[static_cast<std::size_t>(i)] + v;
  }
  // Each output is one difference of sums, however wide the box. With r = 1, outside 0 and the
  // values 0, 3, 0, the sums are 0, 0, 0, 3, 3, 3, and each output is 3 / 3 = 1.
  const double norm = 1.0 / (2 * r + 1);
  for (int x = 0; x < n; ++x)
    data[static_cast<std::size_t>(x) * stride] =
        static_cast<float>((prefix[static_cast<std::size_t>(x) + 2 * r + 1] - prefix[static_cast<std::size_t>(x)]) * norm);
}

}  // namespace

// Blurs the plane in place, rows and then columns in each pass, which equals a two-dimensional box
// at far less cost. Repeated passes bring the box closer to a Gaussian. Every pass takes values
// beyond the edges to be outside.
void boxBlur(std::vector<float>& plane, int w, int h, int rx, int ry, int passes, float outside) {
  // A plane with fewer than w * h values is left untouched, as the loops below would run past its
  // end.
  if (w <= 0 || h <= 0 || plane.size() < static_cast<std::size_t>(w) * h) return;
  rx = std::clamp(rx, 0, 1024);
  ry = std::clamp(ry, 0, 1024);
  // A count of zero or less still makes one pass; to leave the plane unchanged, both radii must be
  // 0.
  passes = std::clamp(passes, 1, 3);
  std::vector<double> prefix;
  for (int p = 0; p < passes; ++p) {
    if (rx > 0)
      for (int y = 0; y < h; ++y) boxLine(plane.data() + static_cast<std::size_t>(y) * w, w, 1, rx, outside, prefix);
    // A column starts at offset x and steps by w, so the same line routine serves both directions.
    if (ry > 0)
      for (int x = 0; x < w; ++x) boxLine(plane.data() + x, h, static_cast<std::size_t>(w), ry, outside, prefix);
  }
}

}  // namespace plat
