// Software rasterisation into an Image: filled outlines with anti-aliasing,
// images drawn through an affine transform, layer compositing and box blur.
//
// Every operation composites "source over" in premultiplied colour and stays
// inside a pixel clip rectangle, which is itself cut to the target image.
#pragma once

#include <cstdint>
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
  // The pixels a rectangle touches, grown by margin on every side.
  static PixelClip around(const rt::Rect& r, double margin);
  bool operator==(const PixelClip&) const = default;
};

enum class FillRule { EvenOdd, NonZero };

// Fills closed outlines given in target pixel coordinates. Samples is the
// number of sub-scanlines a pixel row is sampled at: 1 draws aliased (a pixel
// is in when its centre is), more give anti-aliased edges with exact
// horizontal coverage. The object keeps its scratch buffers between calls.
class Rasterizer {
 public:
  using Contour = std::vector<rt::Point>;

  void setSamples(int samples);
  int samples() const { return samples_; }

  // Contours with fewer than three points or with a non-finite point add nothing.
  void fill(Image& target, const std::vector<Contour>& contours, FillRule rule, Rgba colour, const PixelClip& clip);

 private:
  struct Edge {
    double x0, y0, x1, y1, dxdy;
    int dir;
  };
  struct Crossing {
    double x;
    int dir;
  };
  void addSpan(double xa, double xb, float weight, int left, int right);

  int samples_ = 4;
  std::vector<Edge> edges_;
  std::vector<int> active_;
  std::vector<Crossing> crossings_;
  std::vector<float> cover_;
  std::vector<float> delta_;
  int touchedLo_ = 0, touchedHi_ = 0;
};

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
// smooth samples bilinearly, otherwise the nearest source pixel.
void drawImage(Image& target, const ImageSource& src, const rt::Matrix& srcToTarget, const rt::Rect& srcClip,
               double alpha, std::uint32_t tint, bool smooth, const PixelClip& clip);

// Draws a premultiplied layer with its top left corner at (dx, dy), scaled by alpha.
void composite(Image& target, const Image& layer, int dx, int dy, double alpha, const PixelClip& clip);

// Box blur of a plane of w * h values, in place: passes passes of a box
// 2 * r + 1 wide in each direction. Values beyond the plane count as outside.
void boxBlur(std::vector<float>& plane, int w, int h, int rx, int ry, int passes, float outside);

}  // namespace plat
