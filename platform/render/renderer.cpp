/*
 * Draws a tree of display objects into an Image, either whole or just where a stage reports
 * damage. For each area a first walk, findCover, looks for the last opaque rectangle that hides
 * the area, and a second walk through drawObject and drawInside then skips what lies under it. The
 * two walks share the counter step_, so both must visit objects in the same order and count them
 * alike. Content goes on to shape, text or bitmap drawing, and objects with filters pass through a
 * layer of their own. Coverage of shapes is cached between drawings and trimmed after each one,
 * while stale_ and the shown fields decide whether update may redraw only a part.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

using Contour = Rasterizer::Contour;
using Item = rt::content::ShapeItem;

constexpr double kPi = 3.14159265358979323846;
// Largest distance, in output pixels, between a curve and its flattened polygon.
constexpr double kTolerance = 0.2;
// Layers above this many pixels are not made: the object is drawn without its filters.
constexpr std::int64_t kMaxLayerPixels = 4096LL * 4096LL;
// Items whose mask would hold more pixels than this are always drawn straight.
constexpr std::int64_t kMaxMaskPixels = 2048LL * 2048LL;
// Objects nested deeper than this are dropped. findCover and drawObject test the same limit,
// otherwise their step counts would drift apart.
constexpr int kMaxDepth = 256;

// Takes the longer of the two transformed axes, so a curve stretched in one direction gets enough
// segments for that direction. A result that is not finite becomes 0, at which drawShape draws
// nothing.
double deviceScale(const rt::Matrix& m) {
  double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  double s = std::max(sx, sy);
  return std::isfinite(s) ? s : 0;
}

// A chord over angle s strays from its arc by radius * (1 - cos(s / 2)); solving that for
// kTolerance gives the step. Radius 10 gives a step of about 0.40, so 16 segments for a full
// circle and 4 for a quarter. Tiny or NaN radii get 2, and a radius so large that the step rounds
// to 0 gets 256.
int arcSegments(double deviceRadius, double sweep) {
  if (!(deviceRadius > kTolerance)) return 2;
  double step = 2 * std::acos(std::max(-1.0, 1 - kTolerance / deviceRadius));
  if (!(step > 0)) return 256;
  return std::clamp(static_cast<int>(std::ceil(sweep / step)), 2, 256);
}


// The pixels whose centres lie in r (mask or image pixels).
PixelClip centresIn(const rt::Rect& r) {
  static constexpr double kFar = 1 << 24;
  // Pixel i has its centre at i + 0.5, so the same rounding serves the first pixel and the
  // excluded end: 0.4 to 3.6 gives 0 to 4, pixels 0 through 3. The clamp keeps the cast within
  // int.
  auto at = [](double v) { return static_cast<int>(std::clamp(std::ceil(v - 0.5), -kFar, kFar)); };
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) return {};
  return PixelClip{at(r.x), at(r.y), at(r.right()), at(r.bottom())};
}

// Half the width of an item's stroke, at least half a pixel of its own space.
double strokeHalf(const Item& item) {
  return std::max(std::isfinite(item.strokeWidth) ? item.strokeWidth : 1.0, 1.0) / 2;
}

// A negative amount shrinks the rectangle, and callers must first check that it is wider and
// higher than twice that amount.
rt::Rect grow(const rt::Rect& r, double by) { return rt::Rect{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// Sums twice the signed area and reverses the points when it is negative. A mirroring matrix flips
// the direction of a contour, so this has to run on points that are already transformed.
void orientPositive(Contour& c) {
  double area = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const rt::Point& a = c[i];
    const rt::Point& b = c[(i + 1) % c.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0) std::reverse(c.begin(), c.end());
}

// A zero, negative or NaN size adds nothing, so callers normalise the rectangle first.
void addRect(std::vector<Contour>& out, const rt::Rect& r, const rt::Matrix& m) {
  if (!(r.width > 0) || !(r.height > 0)) return;
  out.push_back(Contour{m.apply(r.x, r.y), m.apply(r.right(), r.y), m.apply(r.right(), r.bottom()), m.apply(r.x, r.bottom())});
}

// The radii are in local units and scale turns the larger one into pixels for the segment count.
// At least 8 points are used, and the first is not repeated at the end because contours close
// themselves.
void addEllipse(std::vector<Contour>& out, const rt::Rect& r, const rt::Matrix& m, double scale) {
  if (!(r.width > 0) || !(r.height > 0)) return;
  double rx = r.width / 2, ry = r.height / 2, cx = r.x + rx, cy = r.y + ry;
  int n = std::max(8, arcSegments(std::max(rx, ry) * scale, 2 * kPi));
  Contour c;
  c.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    double t = 2 * kPi * i / n;
    c.push_back(m.apply(cx + rx * std::cos(t), cy + ry * std::sin(t)));
  }
  out.push_back(std::move(c));
}

void addCircle(std::vector<Contour>& out, double cx, double cy, double radius, const rt::Matrix& m, double scale) {
  addEllipse(out, rt::Rect{cx - radius, cy - radius, 2 * radius, 2 * radius}, m, scale);
  // The last contour is the circle just added. If the radius was not positive it is an older one,
  // or there is none, hence the check.
  if (!out.empty()) orientPositive(out.back());
}

void addRoundRect(std::vector<Contour>& out, const rt::Rect& r, double radius, const rt::Matrix& m, double scale) {
  if (!(r.width > 0) || !(r.height > 0)) return;
  // The corners may not overlap, so the radius is held to half the shorter side: 30 on a 100 by 20
  // rectangle becomes 10. A radius that is not finite counts as 0 and gives a plain rectangle.
  double rad = std::clamp(std::isfinite(radius) ? radius : 0.0, 0.0, std::min(r.width, r.height) / 2);
  if (rad <= 0) {
    addRect(out, r, m);
    return;
  }
  int n = arcSegments(rad * scale, kPi / 2);
  // Corner centres in the order top right, bottom right, bottom left, top left. Each arc starts a
  // quarter turn after the one before, from straight up, so the straight sides arise from joining
  // the end of one arc to the start of the next.
  const double cx[4] = {r.right() - rad, r.right() - rad, r.x + rad, r.x + rad};
  const double cy[4] = {r.y + rad, r.bottom() - rad, r.bottom() - rad, r.y + rad};
  Contour c;
  c.reserve(static_cast<std::size_t>(4 * (n + 1)));
  for (int k = 0; k < 4; ++k) {
    double start = -kPi / 2 + k * kPi / 2;
    for (int i = 0; i <= n; ++i) {
      double t = start + (kPi / 2) * i / n;
      c.push_back(m.apply(cx[k] + rad * std::cos(t), cy[k] + rad * std::sin(t)));
    }
  }
  out.push_back(std::move(c));
}

// The outline of a stroked polyline: a band along every segment and a disc
// at every point (round joins and caps), all of one orientation so that the
// non-zero rule joins them.
void addPolylineStroke(std::vector<Contour>& out, const std::vector<double>& pts, bool closed, double half,
                       const rt::Matrix& m, double scale) {
  // Points are x, y pairs, and an odd value left at the end is ignored.
  std::size_t n = pts.size() / 2;
  if (n == 0) return;
  auto px = [&](std::size_t i) { return pts[2 * i]; };
  auto py = [&](std::size_t i) { return pts[2 * i + 1]; };
  // Only a closed line of three or more points gets a band from the last point back to the first;
  // with two points that band would repeat the first one. A single point has no band and becomes
  // just a disc.
  std::size_t segs = closed && n > 2 ? n : n - 1;
  for (std::size_t i = 0; i < segs; ++i) {
    std::size_t j = (i + 1) % n;
    double dx = px(j) - px(i), dy = py(j) - py(i);
    double len = std::hypot(dx, dy);
    // A segment without length has no direction to build a normal from. The discs at its ends
    // still mark the spot.
    if (!(len > 0) || !std::isfinite(len)) continue;
    double nx = -dy / len * half, ny = dx / len * half;
    Contour band{m.apply(px(i) + nx, py(i) + ny), m.apply(px(j) + nx, py(j) + ny), m.apply(px(j) - nx, py(j) - ny),
                 m.apply(px(i) - nx, py(i) - ny)};
    // Bands and discs overlap at each point. With opposite directions their windings would cancel
    // there and the non-zero rule would leave holes.
    orientPositive(band);
    out.push_back(std::move(band));
  }
  for (std::size_t i = 0; i < n; ++i) addCircle(out, px(i), py(i), half, m, scale);
}

}  // namespace

// setQuality also sets the rasterizer's edges, so both agree from the start. Without fonts the
// renderer still works, but drawText draws nothing.
Renderer::Renderer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) { setQuality(Quality::Medium); }

// Pixels already on the target were drawn with the former edges, so the next update has to redraw
// the whole of it.
void Renderer::setQuality(Quality q) {
  quality_ = q;
  raster_.setEdges(q == Quality::Low ? Edges::Aliased : q == Quality::Medium ? Edges::Fast : Edges::Fine);
  stale_ = true;
}

// Width and height are scaled independently, so a target of other proportions stretches the stage
// instead of leaving bars.
rt::Matrix Renderer::stageFit(int w, int h) {
  return rt::Matrix{w / rt::Stage::kWidth, 0, 0, h / rt::Stage::kHeight, 0, 0};
}

// Setting the colour it already has does not force a full redraw.
void Renderer::setBackground(std::uint32_t rgb) {
  if (rgb != background_) stale_ = true;
  background_ = rgb;
}

void Renderer::render(const rt::DisplayObject& root, Image& target, const rt::Matrix& toTarget) {
  // What update last brought up to date is no longer there.
  if (target.data() == shownData_) stale_ = true;
  redraw(root, target, toTarget, {PixelClip::of(target)});
}

void Renderer::update(rt::Stage& stage, Image& target) {
  const rt::Damage damage = stage.takeDamage();
  drawn_.clear();
  const rt::Matrix fit = stageFit(target.width(), target.height());
  // Redrawing only the damage is right only if the target still holds the last picture of this
  // same stage. The target is recognised by its pixel address and size, so another buffer or a
  // resize redraws everything.
  if (stale_ || shownStage_ != &stage || shownData_ != target.data() || shownWidth_ != target.width() ||
      shownHeight_ != target.height()) {
    drawn_.push_back(PixelClip::of(target));
  } else {
    // Edges are anti-aliased into the pixel around an object's bounds.
    for (const rt::Rect& r : damage.rects()) {
      // A damaged rectangle from 10 to 15 becomes pixels 8 to 17 before it is cut to the target.
      // Areas may overlap: each starts again from an opaque base, so drawing a pixel twice does
      // not build up colour.
      PixelClip area = PixelClip::around(fit.mapRect(r), 2).intersected(PixelClip::of(target));
      if (!area.empty()) drawn_.push_back(area);
    }
  }
  redraw(stage, target, fit, drawn_);
  stale_ = false;
  shownStage_ = &stage;
  shownData_ = target.data();
  shownWidth_ = target.width();
  shownHeight_ = target.height();
}

void Renderer::redraw(const rt::DisplayObject& root, Image& target, const rt::Matrix& toTarget,
                      const std::vector<PixelClip>& areas) {
  stats_ = RenderStats{};
  // The square root of the determinant is the mean scale of the output, 2 when both axes double.
  // Glow blur and layer margins are measured with it; a degenerate matrix falls back to 1.
  outputScale_ = std::sqrt(std::fabs(toTarget.determinant()));
  if (!std::isfinite(outputScale_) || outputScale_ <= 0) outputScale_ = 1;
  if (target.empty()) return;
  for (const PixelClip& in : areas) {
    const PixelClip area = in.intersected(PixelClip::of(target));
    if (area.empty()) continue;
    ++stats_.areas;
    // Widened before multiplying so that a large area does not overflow int.
    stats_.pixels += static_cast<std::int64_t>(area.width()) * area.height();
    // What an opaque rectangle covers whole is not drawn, nor the background.
    step_ = 0;
    cover_ = -1;
    findCover(root, toTarget, 1.0, area, 0);
    // With a cover the background would be painted over completely, since the covering item is
    // itself drawn first.
    if (cover_ < 0) fillRect(target, area, opaque(background_));
    step_ = 0;
    drawObject(root, toTarget, 1.0, target, area, 0);
  }
  cover_ = -1;
  trimMasks();
}

// The number of steps an object takes in both walks: one for each item of a shape, whether or not
// it shows, and one for other content. A container without content takes none.
int Renderer::steps(const rt::DisplayObject& o) {
  if (const auto* shape = dynamic_cast<const rt::Shape*>(&o)) return static_cast<int>(shape->items().size());
  return o.contentRect() ? 1 : 0;
}

// Leaves in cover_ the step of the last item that hides the whole area, or -1. It must skip
// invisible, transparent and too deeply nested objects exactly as drawObject does, or step numbers
// would point at other items in the second walk.
void Renderer::findCover(const rt::DisplayObject& o, const rt::Matrix& parent, double parentAlpha,
                         const PixelClip& area, int depth, bool mayCover) {
  if (!o.visible() || depth > kMaxDepth) return;
  double alpha = parentAlpha * o.alpha();
  if (!(alpha > 0)) return;
  bool filtered = std::any_of(o.filters().begin(), o.filters().end(), [](const rt::GlowFilterRef& f) { return f != nullptr; });
  if (filtered) {
    // Drawn through a layer as one step, which covers nothing.
    ++step_;
    return;
  }
  rt::Matrix m = parent * o.matrix();
  // Nothing inside a clip rectangle covers the area: the area may lie partly outside it.
  if (const auto* box = dynamic_cast<const rt::Container*>(&o); box && box->clipRect()) mayCover = false;
  const auto* shape = dynamic_cast<const rt::Shape*>(&o);
  // Only an upright, fully opaque rectangle is considered. Rotation, a skew or alpha below 1
  // anywhere above it would let something show through.
  if (mayCover && shape && alpha >= 1 && m.b == 0 && m.c == 0) {
    const auto& items = shape->items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Item& item = items[i];
      if (item.kind != Item::Kind::Rect || !item.fill || !(item.fill->alpha >= 1)) continue;
      rt::Rect r = m.mapRect(rt::Rect::normalised(item.x, item.y, item.w, item.h));
      if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) continue;
      // The pixels the rectangle covers whole.
      if (r.x <= area.x0 && r.y <= area.y0 && r.right() >= area.x1 && r.bottom() >= area.y1)
        cover_ = step_ + static_cast<int>(i);
    }
  }
  // Counted after the items were examined, since their numbers start at the old step_, and before
  // the children, which are drawn on top.
  step_ += steps(o);
  if (const auto* kids = o.childList()) {
    for (const auto& child : *kids)
      if (child) findCover(*child, m, alpha, area, depth + 1, mayCover);
  }
}

void Renderer::renderStage(const rt::DisplayObject& stage, Image& target) {
  render(stage, target, stageFit(target.width(), target.height()));
}

// Draws over what the target already holds, without background or cover. With cover_ at -1 no step
// counts as hidden, whatever step_ holds.
void Renderer::draw(const rt::DisplayObject& object, Image& target, const rt::Matrix& parentToTarget,
                    double parentAlpha) {
  stats_ = RenderStats{};
  cover_ = -1;
  if (target.data() == shownData_) stale_ = true;
  outputScale_ = std::sqrt(std::fabs(parentToTarget.determinant()));
  if (!std::isfinite(outputScale_) || outputScale_ <= 0) outputScale_ = 1;
  if (target.empty()) return;
  drawObject(object, parentToTarget, parentAlpha, target, PixelClip::of(target), 0);
  trimMasks();
}

// Multiplies alpha and matrix down the tree: 0.5 inside 0.5 draws at 0.25. The test is written so
// that a NaN alpha draws nothing either.
void Renderer::drawObject(const rt::DisplayObject& o, const rt::Matrix& parent, double parentAlpha, Image& target,
                          const PixelClip& clip, int depth) {
  if (!o.visible() || depth > kMaxDepth) return;
  double alpha = parentAlpha * o.alpha();
  if (!(alpha > 0)) return;
  rt::Matrix m = parent * o.matrix();
  ++stats_.objects;
  // A container's clip rectangle narrows what it and its children may draw.
  PixelClip inside = clip;
  // The clip is the upright rectangle that mapRect returns, widened to whole pixels, so a rotated
  // clip rectangle does not cut along its slanted edges.
  if (const auto* box = dynamic_cast<const rt::Container*>(&o); box && box->clipRect())
    inside = clip.intersected(PixelClip::around(m.mapRect(*box->clipRect()), 0));
  drawInside(o, m, alpha, target, inside, depth);
}

void Renderer::drawInside(const rt::DisplayObject& o, const rt::Matrix& m, double alpha, Image& target,
                          const PixelClip& clip, int depth) {
  bool filtered = std::any_of(o.filters().begin(), o.filters().end(), [](const rt::GlowFilterRef& f) { return f != nullptr; });
  if (filtered) {
    // Under the cover: neither the object nor its glow shows.
    if (step_++ < cover_) return;
    // When no layer could be made, the object is drawn below without its filters and counts
    // further steps that findCover did not. That does no harm: its own step already lies past
    // cover_, so later ones do too.
    if (drawFiltered(o, m, alpha, target, clip, depth)) return;
  }
  const int first = step_;
  const int count = steps(o);
  step_ += count;
  // The covering item itself is still drawn. A shape of 3 items starting at step 4 with cover_ at
  // 5 reaches 7, so it is drawn from item 1 on; with cover_ at 7 it would be skipped. Children are
  // visited either way, as they may lie above the cover.
  if (first + count > cover_) drawContent(o, m, alpha, target, clip, std::max(0, cover_ - first));
  if (const auto* kids = o.childList()) {
    for (const auto& child : *kids)
      if (child) drawObject(*child, m, alpha, target, clip, depth + 1);
  }
}

void Renderer::drawContent(const rt::DisplayObject& o, const rt::Matrix& m, double alpha, Image& target,
                           const PixelClip& clip, int firstItem) {
  auto content = o.contentRect();
  if (!content) return;
  // Nothing of it on the target.
  if (PixelClip::around(m.mapRect(*content), 2).intersected(clip).empty()) return;
  if (const auto* shape = dynamic_cast<const rt::Shape*>(&o)) {
    // Only a shape can be hidden in part; text and bitmaps take a single step and were skipped
    // whole if hidden.
    drawShape(*shape, m, alpha, target, clip, firstItem);
  } else if (const auto* text = dynamic_cast<const rt::TextField*>(&o)) {
    drawText(*text, m, alpha, target, clip);
  } else if (const auto* bitmap = dynamic_cast<const rt::Bitmap*>(&o)) {
    drawBitmap(*bitmap, m, alpha, target, clip);
  }
}

namespace {

// The outline of an item's fill (stroke false) or stroke through m, and the
// rule that fills it.
FillRule outline(const Item& item, bool stroke, const rt::Matrix& m, double scale, std::vector<Contour>& contours) {
  contours.clear();
  const rt::Rect r = rt::Rect::normalised(item.x, item.y, item.w, item.h);
  if (!stroke) {
    switch (item.kind) {
      case Item::Kind::Rect:
        addRect(contours, r, m);
        break;
      case Item::Kind::RoundRect:
        addRoundRect(contours, r, item.radius, m, scale);
        break;
      case Item::Kind::Ellipse:
        addEllipse(contours, r, m, scale);
        break;
      case Item::Kind::Polygon: {
        Contour c;
        // Points are transformed pair by pair. With fewer than three the contour is still handed
        // on, but the rasterizer fills nothing for it.
        for (std::size_t i = 0; i + 1 < item.points.size(); i += 2) c.push_back(m.apply(item.points[i], item.points[i + 1]));
        contours.push_back(std::move(c));
        break;
      }
      case Item::Kind::Line:
        break;
    }
    return FillRule::EvenOdd;
  }
  // Centred on the outline.
  const double half = strokeHalf(item);
  switch (item.kind) {
    case Item::Kind::Rect:
      // The stroke is a ring: under the even-odd rule the inner outline cuts a hole in the outer
      // one. A 100 by 50 rectangle with stroke 4 gives 104 by 54 around 96 by 46. A 3 by 3 one has
      // no room for a hole and is filled solid.
      addRect(contours, grow(r, half), m);
      if (r.width > 2 * half && r.height > 2 * half) addRect(contours, grow(r, -half), m);
      break;
    case Item::Kind::RoundRect:
      // The corner centres stay where they are, so the outer radius grows by half the stroke and
      // the inner one shrinks by it: radius 10 with stroke 4 gives 12 and 8.
      addRoundRect(contours, grow(r, half), item.radius + half, m, scale);
      if (r.width > 2 * half && r.height > 2 * half)
        addRoundRect(contours, grow(r, -half), std::max(0.0, item.radius - half), m, scale);
      break;
    case Item::Kind::Ellipse:
      addEllipse(contours, grow(r, half), m, scale);
      if (r.width > 2 * half && r.height > 2 * half) addEllipse(contours, grow(r, -half), m, scale);
      break;
    case Item::Kind::Polygon:
    case Item::Kind::Line:
      addPolylineStroke(contours, item.points, item.kind == Item::Kind::Polygon, half, m, scale);
      return FillRule::NonZero;
  }
  return FillRule::EvenOdd;
}

// Copies the raw bytes of a value, so use it only for types without padding; stray bytes would
// make equal values differ and the mask would not be found again.
template <class T>
void appendBytes(std::string& key, const T& v) {
  key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

void Renderer::drawShape(const rt::Shape& shape, const rt::Matrix& m, double alpha, Image& target,
                         const PixelClip& clip, int firstItem) {
  const double scale = deviceScale(m);
  if (!(scale > 0)) return;
  const auto& items = shape.items();
  for (std::size_t index = static_cast<std::size_t>(firstItem); index < items.size(); ++index) {
    const Item& item = items[index];
    ++stats_.shapeItems;
    // The fill comes before the stroke, so that the stroke's inner half lies on top of it.
    if (item.fill && item.kind != Item::Kind::Line)
      drawOutline(item, false, m, scale, item.fill->rgb, item.fill->alpha * alpha, target, clip);
    if (item.stroke) drawOutline(item, true, m, scale, item.stroke->rgb, item.stroke->alpha * alpha, target, clip);
  }
}

void Renderer::drawOutline(const Item& item, bool stroke, const rt::Matrix& m, double scale, std::uint32_t rgb,
                           double alpha, Image& target, const PixelClip& clip) {
  if (!(alpha > 0)) return;
  // An upright rectangle on whole pixels covers them whole: no edges to find.
  if (!stroke && item.kind == Item::Kind::Rect && m.b == 0 && m.c == 0) {
    const rt::Rect d = m.mapRect(rt::Rect::normalised(item.x, item.y, item.w, item.h));
    const double edges[4] = {d.x, d.y, d.right(), d.bottom()};
    // The bound of 1e8 keeps the casts below within int. It also turns away values that are not
    // finite, which then take the general way.
    if (std::all_of(std::begin(edges), std::end(edges), [](double v) { return std::fabs(v) < 1e8 && v == std::floor(v); })) {
      blendRect(target, PixelClip{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.right()),
                                  static_cast<int>(d.bottom())},
                rgb, alpha, clip);
      return;
    }
  }
  // The mask is made at the translation's fraction of a pixel and drawn at
  // its whole pixels, so that an item moved by whole pixels finds it too.
  const double wholeX = std::floor(m.tx), wholeY = std::floor(m.ty);
  // Offsets too large for the int positions of a mask, or NaN, skip the cache.
  if (!(std::fabs(wholeX) < 1e8) || !(std::fabs(wholeY) < 1e8)) {
    const FillRule rule = outline(item, stroke, m, scale, contours_);
    raster_.fill(target, contours_, rule, rgb, alpha, clip);
    return;
  }
  const rt::Matrix local{m.a, m.b, m.c, m.d, m.tx - wholeX, m.ty - wholeY};
  // The key must hold everything that shapes the coverage, or an item would be drawn with
  // another's mask. Colour and alpha stay out because they are applied when the mask is drawn, so
  // items that differ only in those share one. The points go last, being the only part of varying
  // length.
  std::string& key = maskKey_;
  key.clear();
  appendBytes(key, stroke);
  appendBytes(key, item.kind);
  appendBytes(key, raster_.edges());
  for (double v : {item.x, item.y, item.w, item.h, item.radius, stroke ? strokeHalf(item) : 0.0, local.a, local.b,
                   local.c, local.d, local.tx, local.ty})
    appendBytes(key, v);
  if (item.kind == Item::Kind::Polygon || item.kind == Item::Kind::Line)
    key.append(reinterpret_cast<const char*>(item.points.data()), item.points.size() * sizeof(double));
  auto [at, fresh] = masks_.try_emplace(key);
  MaskEntry& entry = at->second;
  entry.used = generation_;
  // The bytes added here and for the mask below must match what trimMasks takes off again, or the
  // budget would drift.
  if (fresh) maskBytes_ += key.size() + sizeof(MaskEntry);
  // Seen once: drawn straight; seen again, its coverage is kept.
  if (!entry.mask && !fresh && !entry.tried) {
    const FillRule rule = outline(item, stroke, local, scale, contours_);
    entry.mask = raster_.coverage(contours_, rule, kMaxMaskPixels);
    // Set even when no coverage came back, so that an empty or oversized outline is not tried
    // again on every drawing.
    entry.tried = true;
    if (entry.mask) {
      maskBytes_ += entry.mask->alpha.size();
      ++stats_.masksMade;
    }
  }
  if (entry.mask) {
    const Coverage& c = *entry.mask;
    // The mask's own corner is relative to the fractional position it was made at, so the whole
    // pixels are added back here.
    drawMask(target, MaskView::of(c), static_cast<int>(wholeX) + c.x, static_cast<int>(wholeY) + c.y,
             PixelClip{0, 0, c.width, c.height}, rgb, alpha, clip);
    return;
  }
  const FillRule rule = outline(item, stroke, m, scale, contours_);
  raster_.fill(target, contours_, rule, rgb, alpha, clip);
}

// Runs once at the end of each drawing. Entries used in it carry the generation just ended: after
// 7 becomes 8, those stamped 7 stay and older ones go. If the last drawing alone exceeds the
// budget, the cache stays above it.
void Renderer::trimMasks() {
  ++generation_;
  if (maskBytes_ <= maskBudget_) return;
  // Over the budget: what the last drawing did not use goes.
  const std::uint64_t last = generation_ - 1;
  for (auto it = masks_.begin(); it != masks_.end();) {
    if (it->second.used < last) {
      maskBytes_ -= it->first.size() + sizeof(MaskEntry) + (it->second.mask ? it->second.mask->alpha.size() : 0);
      it = masks_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::drawText(const rt::TextField& field, const rt::Matrix& m, double alpha, Image& target,
                        const PixelClip& clip) {
  if (!fonts_ || !fonts_->ok()) return;
  const rt::TextFormat& fmt = field.format();
  const double boxW = field.boxWidth(), boxH = field.boxHeight();
  if (!(boxW > 0) || !(boxH > 0) || !(fmt.size > 0) || !std::isfinite(fmt.size)) return;
  const double scale = std::sqrt(std::fabs(m.determinant()));
  if (!(scale > 1e-3) || !std::isfinite(scale)) return;
  const double lineH = fonts_->lineHeight(fmt);
  const double ascent = fonts_->ascent(fmt);
  // Drawn at the size the text has on the target, to a quarter pixel.
  const double pixelSize = std::clamp(fmt.size * scale, 1.0, 1024.0);
  // Size 12 at scale 1.3 is 15.6 pixels and is drawn at 15.5, the small rest being made up by
  // scaling the mask. At scale 1.25 it is exactly 15, so unit is 0.8 and the mask needs no
  // scaling. Beyond 1024 pixels the mask is enlarged.
  const double drawnSize = std::round(pixelSize * 4) / 4;
  const double unit = fmt.size / drawnSize;  // local units per mask pixel
  const bool smoothAllowed = quality_ != Quality::Low;

  const auto& lines = field.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double top = rt::TextField::kGutter + static_cast<double>(i) * lineH;
    // A line that starts inside the box is still drawn and cut at the edge; one that starts below
    // it ends the loop.
    if (top >= boxH) break;
    if (lines[i].text.empty()) continue;
    LineLayout layout = fonts_->layoutLine(lines[i].text, fmt);
    double start = rt::TextField::kGutter;
    if (fmt.align == "center") start = (boxW - layout.width) / 2;
    else if (fmt.align == "right") start = boxW - rt::TextField::kGutter - layout.width;
    for (const TextRun& run : layout.runs) {
      auto mask = fonts_->renderRun(run, fmt, drawnSize);
      if (!mask || mask->alpha.empty()) continue;
      ++stats_.textRuns;
      // The mask's top left corner in the field's units, placed so that its baseline, counted in
      // mask pixels, meets the line's baseline.
      const double ox = start + run.x, oy = top + ascent - mask->baseline * unit;
      rt::Matrix toDevice = m * rt::Matrix{unit, 0, 0, unit, ox, oy};
      bool smooth = smoothAllowed;
      // Upright text at its drawn size lands on whole pixels, sharp.
      if (std::fabs(toDevice.a - 1) < 1e-6 && std::fabs(toDevice.d - 1) < 1e-6 && std::fabs(toDevice.b) < 1e-9 &&
          std::fabs(toDevice.c) < 1e-9) {
        toDevice.tx = std::round(toDevice.tx);
        toDevice.ty = std::round(toDevice.ty);
        smooth = false;
      }
      // The field's box in the mask's pixels.
      rt::Rect box{(0 - ox) / unit, (0 - oy) / unit, boxW / unit, boxH / unit};
      // Here the scale must be exactly 1. One merely within the tolerance above goes through
      // drawImage instead, at the rounded position and without smoothing.
      if (toDevice.a == 1 && toDevice.d == 1 && toDevice.b == 0 && toDevice.c == 0 && std::fabs(toDevice.tx) < 1e8 &&
          std::fabs(toDevice.ty) < 1e8 && toDevice.tx == std::floor(toDevice.tx) &&
          toDevice.ty == std::floor(toDevice.ty)) {
        // Mask pixels on target pixels one to one: the pixels whose centres
        // lie in the box.
        drawMask(target, MaskView{mask->alpha.data(), mask->width, mask->height, mask->stride},
                 static_cast<int>(toDevice.tx), static_cast<int>(toDevice.ty), centresIn(box), fmt.colour, alpha, clip);
        continue;
      }
      ImageSource src{mask->alpha.data(), mask->width, mask->height, mask->stride, ImageSource::Kind::Mask};
      drawImage(target, src, toDevice, box, alpha, fmt.colour, smooth, clip);
    }
  }
}

void Renderer::drawBitmap(const rt::Bitmap& bitmap, const rt::Matrix& m, double alpha, Image& target,
                          const PixelClip& clip) {
  const auto& data = bitmap.data();
  if (!data || data->width <= 0 || data->height <= 0) return;
  // A short pixel buffer (corrupt content) is not drawn.
  if (data->rgba.size() < static_cast<std::size_t>(data->width) * static_cast<std::size_t>(data->height) * 4) return;
  ++stats_.bitmaps;
  ImageSource src{data->rgba.data(), data->width, data->height, data->width * 4, ImageSource::Kind::StraightRgba};
  // Low quality overrides the bitmap's own wish for smoothing.
  bool smooth = bitmap.smoothing() && quality_ != Quality::Low;
  drawImage(target, src, m, rt::Rect{0, 0, static_cast<double>(data->width), static_cast<double>(data->height)}, alpha,
            0, smooth, clip);
}

namespace {

// Applies one glow to a premultiplied layer, in place.
void applyGlow(Image& layer, const rt::GlowFilter& f, double outputScale) {
  const int w = layer.width(), h = layer.height();
  const std::size_t n = static_cast<std::size_t>(w) * h;
  const double strength = std::isfinite(f.strength) ? std::max(0.0, f.strength) : 0.0;
  const double glowAlpha = std::isfinite(f.alpha) ? std::clamp(f.alpha, 0.0, 1.0) : 0.0;
  auto radius = [&](double blur) {
    // Blur is a full width in stage units and the box is 2 * r + 1 wide, so half of it in output
    // pixels is the radius: blur 6 at output scale 2 gives radius 6, a box of 13. The object's own
    // scale plays no part.
    return std::isfinite(blur) ? std::clamp(static_cast<int>(std::lround(std::max(0.0, blur) * outputScale / 2)), 0, 255) : 0;
  };
  const int rx = radius(f.blurX), ry = radius(f.blurY);
  const int passes = std::clamp(f.quality, 1, 3);
  const double cr = ((f.colour >> 16) & 0xFF) / 255.0, cg = ((f.colour >> 8) & 0xFF) / 255.0, cb = (f.colour & 0xFF) / 255.0;

  std::vector<float> plane(n);
  std::uint8_t* px = layer.data();
  for (std::size_t i = 0; i < n; ++i) {
    float a = px[i * 4 + 3] / 255.f;
    // An outer glow spreads from the object's alpha, an inner one from the emptiness around it.
    // Beyond the layer counts as empty, hence 1 as the outside value for the inverted plane.
    plane[i] = f.inner ? 1.f - a : a;
  }
  boxBlur(plane, w, h, rx, ry, passes, f.inner ? 1.f : 0.f);

  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t* p = px + i * 4;
    double la = p[3] / 255.0;
    // Strength is capped before the glow's alpha applies: a blurred 0.3 at strength 4 becomes 1,
    // and with alpha 0.5 the glow is 0.5.
    double g = std::min(1.0, plane[i] * strength) * glowAlpha;
    double r = p[0] / 255.0, gr = p[1] / 255.0, b = p[2] / 255.0, a = la;
    if (!f.inner) {
      // Knockout leaves only the glow outside the object: where the object is opaque, k is 0 and
      // the pixel becomes empty.
      if (f.knockout) {
        double k = g * (1 - la);
        r = cr * k;
        gr = cg * k;
        b = cb * k;
        a = k;
      } else {
        // The object over its glow.
        r += cr * g * (1 - la);
        gr += cg * g * (1 - la);
        b += cb * g * (1 - la);
        a += g * (1 - la);
      }
    } else {
      // Inside, the glow is always scaled by the object's alpha, so it never leaves the shape.
      // Without knockout alpha needs no change, since g * la + la * (1 - g) is la again.
      if (f.knockout) {
        double k = g * la;
        r = cr * k;
        gr = cg * k;
        b = cb * k;
        a = k;
      } else {
        // The glow on top, inside the object only.
        r = cr * g * la + r * (1 - g);
        gr = cg * g * la + gr * (1 - g);
        b = cb * g * la + b * (1 - g);
      }
    }
    auto to8 = [](double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L)); };
    p[0] = to8(r);
    p[1] = to8(gr);
    p[2] = to8(b);
    p[3] = to8(a);
  }
}

}  // namespace

// Returns true when the object is dealt with, even if nothing was visible, and false when no layer
// could be made, so that the caller draws it without filters.
bool Renderer::drawFiltered(const rt::DisplayObject& o, const rt::Matrix& m, double alpha, Image& target,
                            const PixelClip& clip, int depth) {
  rt::Rect bounds = o.boundsThrough(m);
  if (bounds.empty()) return true;  // nothing drawn, so no glow either
  double margin = 2;
  for (const auto& f : o.filters()) {
    if (!f || f->inner) continue;
    double blur = std::max(std::isfinite(f->blurX) ? f->blurX : 0.0, std::isfinite(f->blurY) ? f->blurY : 0.0);
    // Each blur pass spreads the glow by another radius, and each filter works on the result of
    // the one before, so the margins add up. Blur 6 at output scale 2 and quality 2 gives 2 + 6 *
    // 2 = 14. Inner glows stay within the object and need none.
    margin += std::ceil(std::clamp(blur, 0.0, 510.0) * outputScale_ / 2) * std::clamp(f->quality, 1, 3);
  }
  // The layer holds the object and its glow, and what lies just off the
  // clip so that the blur there is right.
  PixelClip area = PixelClip::around(bounds, margin)
                       .intersected(PixelClip{clip.x0 - static_cast<int>(margin), clip.y0 - static_cast<int>(margin),
                                              clip.x1 + static_cast<int>(margin), clip.y1 + static_cast<int>(margin)});
  if (area.empty()) return true;
  if (static_cast<std::int64_t>(area.width()) * area.height() > kMaxLayerPixels) return false;
  Image layer(area.width(), area.height());
  if (layer.empty()) return false;
  ++stats_.layers;
  // Applied after m, this moves the area's top left corner to pixel (0, 0) of the layer.
  rt::Matrix shift = rt::Matrix{1, 0, 0, 1, static_cast<double>(-area.x0), static_cast<double>(-area.y0)} * m;
  PixelClip all = PixelClip::of(layer);
  // Calls drawContent directly, since drawInside would meet the filters again and never end. The
  // layer is drawn at alpha 1, so that overlapping parts and the glow fade together when the layer
  // is composited.
  drawContent(o, shift, 1.0, layer, all, 0);
  if (const auto* kids = o.childList()) {
    for (const auto& child : *kids)
      if (child) drawObject(*child, shift, 1.0, layer, all, depth + 1);
  }
  for (const auto& f : o.filters())
    if (f) applyGlow(layer, *f, outputScale_);
  // The clip applies only here, after the blur, so a container's clip rectangle cuts its glow as
  // well.
  composite(target, layer, area.x0, area.y0, alpha, clip);
  return true;
}

HeadlessRenderer::HeadlessRenderer(int width, int height, std::shared_ptr<FontLibrary> fonts)
    : renderer_(fonts), image_(width, height) {
  // Runs after renderer_ has taken its copy of the pointer, so text is measured and drawn with the
  // same font library.
  installTextMeasurer(std::move(fonts));
}

// Redraws the whole image. The reference returned is to the renderer's own image, which the next
// render overwrites.
const Image& HeadlessRenderer::render(const rt::DisplayObject& root) {
  renderer_.renderStage(root, image_);
  return image_;
}

// Chosen for a stage that may be changed, this redraws only its damage when it can. After the
// overload above has drawn, the next call here redraws the whole image.
const Image& HeadlessRenderer::render(rt::Stage& stage) {
  renderer_.update(stage, image_);
  return image_;
}

bool HeadlessRenderer::screenshot(rt::Stage& stage, const std::string& path, std::string* error) {
  render(stage);
  return writePng(image_, path, error);
}

// Takes the object as const and so always draws it whole, leaving a stage's damage for a later
// update.
bool HeadlessRenderer::screenshot(const rt::DisplayObject& stage, const std::string& path, std::string* error) {
  render(stage);
  return writePng(image_, path, error);
}

}  // namespace plat
