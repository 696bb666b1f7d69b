// Rasterisation and compositing into an Image: filled outlines with
// anti-aliasing (cairo), solid rectangles, coverage masks, layers and images
// drawn through an affine transform (pixman), and box blur.
//
// Every operation composites "source over" in premultiplied colour and stays
// inside a pixel clip rectangle, which is itself cut to the target image.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/image.h"
#include "runtime/display/geometry.h"

namespace plat {

// Pixels [x0, x1) x [y0, y1).
struct PixelClip {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  static PixelClip of(const Image& image) { return PixelClip{0, 0, image.width(), image.height()}; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  PixelClip intersected(const PixelClip& o) const;
  // Whether every pixel of o is in this one.
  bool covers(const PixelClip& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
  // The pixels a rectangle touches, grown by margin on every side.
  static PixelClip around(const rt::Rect& r, double margin);
  bool operator==(const PixelClip&) const = default;
};

enum class FillRule { EvenOdd, NonZero };

// How edges are drawn: aliased (a pixel is in when its centre is), or
// anti-aliased by cairo's fast 4 x 4 sampling or by its finer sampling.
enum class Edges { Aliased, Fast, Fine };

// The coverage of filled outlines, one byte a pixel, its top left corner at
// pixel (x, y) of the outlines' space.
struct Coverage {
  std::vector<std::uint8_t> alpha;
  int x = 0, y = 0, width = 0, height = 0, stride = 0;
};

// Fills closed outlines given in target pixel coordinates, through cairo.
// The object keeps its cairo surface of the last target between calls.
class Rasterizer {
 public:
  using Contour = std::vector<rt::Point>;

  Rasterizer();
  ~Rasterizer();
  Rasterizer(const Rasterizer&) = delete;
  Rasterizer& operator=(const Rasterizer&) = delete;

  void setEdges(Edges e) { edges_ = e; }
  Edges edges() const { return edges_; }

  // Contours with fewer than three points or with a non-finite point add
  // nothing. The colour is straight 0xRRGGBB at alpha 0..1.
  void fill(Image& target, const std::vector<Contour>& contours, FillRule rule, std::uint32_t rgb, double alpha,
            const PixelClip& clip);
  // The coverage fill gives the outlines, as a mask over their bounds (and
  // a pixel round them); none when it would be empty or hold more than
  // maxPixels.
  std::optional<Coverage> coverage(const std::vector<Contour>& contours, FillRule rule, std::int64_t maxPixels) const;

 private:
  struct Surface;
  bool bind(Image& target);

  Edges edges_ = Edges::Fast;
  std::unique_ptr<Surface> surface_;
};

// Sets every pixel of area (cut to the target) to a premultiplied colour.
void fillRect(Image& target, const PixelClip& area, Rgba colour);
// Draws straight 0xRRGGBB at alpha over every pixel of area (cut to clip and the target).
void blendRect(Image& target, const PixelClip& area, std::uint32_t rgb, double alpha, const PixelClip& clip);

// A coverage mask, one byte a pixel; stride is a multiple of 4.
struct MaskView {
  const std::uint8_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
  static MaskView of(const Coverage& c) { return {c.alpha.data(), c.width, c.height, c.stride}; }
};

// Draws a mask with its top left corner at (dx, dy) in tint (straight
// 0xRRGGBB) at alpha, only within srcArea (mask pixels) and clip.
void drawMask(Image& target, const MaskView& mask, int dx, int dy, const PixelClip& srcArea, std::uint32_t tint,
              double alpha, const PixelClip& clip);

// A source of pixels for drawImage: straight RGBA (as bitmaps hold them) or
// a coverage mask (one byte a pixel) drawn in a tint colour.
struct ImageSource {
  enum class Kind { StraightRgba, PremultipliedRgba, Mask };
  const std::uint8_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
  Kind kind = Kind::StraightRgba;
};

// Draws the part srcClip (source pixel space) of src through srcToTarget.
// alpha scales the source; a mask is drawn in tint (straight 0xRRGGBB).
// smooth samples bilinearly, otherwise the nearest source pixel; beyond the
// source pixels that srcClip touches lies nothing.
void drawImage(Image& target, const ImageSource& src, const rt::Matrix& srcToTarget, const rt::Rect& srcClip,
               double alpha, std::uint32_t tint, bool smooth, const PixelClip& clip);

// Draws a premultiplied layer with its top left corner at (dx, dy), scaled by alpha.
void composite(Image& target, const Image& layer, int dx, int dy, double alpha, const PixelClip& clip);

// Box blur of a plane of w * h values, in place: passes passes of a box
// 2 * r + 1 wide in each direction. Values beyond the plane count as outside.
void boxBlur(std::vector<float>& plane, int w, int h, int rx, int ry, int passes, float outside);

}  // namespace plat
