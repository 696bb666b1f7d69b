/*
 * Measures and hit-tests vector items and bitmaps in their own local coordinates. Shape puts its
 * questions to its items: contentRect joins the boxes from itemBounds, and hitContent stops at the
 * first item that itemHit accepts. Both helpers take the stroke's reach from halfStroke, so bounds
 * and hits agree on how far a stroke extends. Bitmap answers both questions from its pixel size.
 * Methods that alter content after construction finish with changed().
 */
#include "runtime/display/shape.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

using Item = content::ShapeItem;


// Points are a flat run of x, y pairs, and an odd trailing number is ignored. For example {10, 5,
// 40, 25} gives x 10, y 5, width 30, height 20.
Rect pointsBox(const std::vector<double>& pts) {
  if (pts.size() < 2) return Rect{};
  double l = pts[0], t = pts[1], r = pts[0], b = pts[1];
  for (std::size_t i = 0; i + 1 < pts.size(); i += 2) {
    l = std::min(l, pts[i]);
    r = std::max(r, pts[i]);
    t = std::min(t, pts[i + 1]);
    b = std::max(b, pts[i + 1]);
  }
  return Rect{l, t, r - l, b - t};
}

Rect grow(const Rect& r, double by) { return Rect{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// All four edges count as inside, so a zero-size box still contains its one point. A negative size
// contains nothing.
bool inBox(const Rect& r, double px, double py) {
  return r.width >= 0 && r.height >= 0 && px >= r.x && px <= r.right() && py >= r.y && py <= r.bottom();
}

bool inEllipse(const Rect& r, double px, double py) {
  // Written as a negated comparison so that NaN sizes are refused too; the divisions below need
  // positive radii.
  if (!(r.width > 0) || !(r.height > 0)) return false;
  double rx = r.width / 2, ry = r.height / 2;
  double dx = (px - (r.x + rx)) / rx, dy = (py - (r.y + ry)) / ry;
  return dx * dx + dy * dy <= 1.0;
}

bool inRoundRect(const Rect& r, double radius, double px, double py) {
  if (!inBox(r, px, py)) return false;
  // The radius is capped at half the shorter side: 30 on a 100 by 40 box becomes 20.
  double rad = std::clamp(radius, 0.0, std::min(r.width, r.height) / 2);
  if (rad <= 0) return true;
  // Only the four corner squares can lie outside the rounded outline.
  double cx = std::clamp(px, r.x + rad, r.right() - rad);
  double cy = std::clamp(py, r.y + rad, r.bottom() - rad);
  // Elsewhere in the box one difference is zero and the other at most rad, so the same test passes
  // there.
  double dx = px - cx, dy = py - cy;
  return dx * dx + dy * dy <= rad * rad;
}

double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  double vx = bx - ax, vy = by - ay;
  double len2 = vx * vx + vy * vy;
  // Clamping t keeps the nearest point on the segment. From (0, 0) to (10, 0), the point (13, 4)
  // gives t = 1.3, cut to 1, and a distance of 5. A zero-length segment measures to its start.
  double t = len2 > 0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.0, 1.0) : 0.0;
  double qx = ax + t * vx - px, qy = ay + t * vy - py;
  return std::sqrt(qx * qx + qy * qy);
}

bool nearPolyline(const std::vector<double>& pts, bool closed, double reach, double px, double py) {
  std::size_t n = pts.size() / 2;
  if (n == 0) return false;
  if (n == 1) return segmentDistance(px, py, pts[0], pts[1], pts[0], pts[1]) <= reach;
  for (std::size_t i = 0; i + 1 < n; ++i)
    if (segmentDistance(px, py, pts[2 * i], pts[2 * i + 1], pts[2 * i + 2], pts[2 * i + 3]) <= reach) return true;
  // With two points the closing edge would only repeat the one already tested.
  if (closed && n > 2)
    return segmentDistance(px, py, pts[2 * (n - 1)], pts[2 * (n - 1) + 1], pts[0], pts[1]) <= reach;
  return false;
}

// Even-odd rule.
bool inPolygon(const std::vector<double>& pts, double px, double py) {
  std::size_t n = pts.size() / 2;
  if (n < 3) return false;
  bool inside = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    double xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
    // The first test holds only when the ends lie on different sides of py, so yj - yi is never
    // zero here, and a vertex exactly at py counts with one side only. In a square from 0 to 10,
    // the point (5, 5) crosses just the edge at x = 10 and ends up inside.
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// Strokes count as at least 1 wide: width 0 reaches 0.5 to each side, width 6 reaches 3.
double halfStroke(const Item& item) { return item.stroke ? std::max(item.strokeWidth, 1.0) / 2 : 0.0; }

bool itemHit(const Item& item, double px, double py) {
  double hs = halfStroke(item);
  switch (item.kind) {
    case Item::Kind::Rect: {
      Rect r = rt::Rect::normalised(item.x, item.y, item.w, item.h);
      if (item.fill && inBox(r, px, py)) return true;
      if (!item.stroke) return false;
      // On the stroke: inside the outer edge and not strictly inside the inner one.
      bool inner = px > r.x + hs && px < r.right() - hs && py > r.y + hs && py < r.bottom() - hs;
      // A 10 by 10 rectangle at 0, 0 with stroke width 4 hits from -2 to 12, except strictly
      // between 2 and 8.
      return inBox(grow(r, hs), px, py) && !inner;
    }
    case Item::Kind::RoundRect: {
      Rect r = rt::Rect::normalised(item.x, item.y, item.w, item.h);
      if (item.fill && inRoundRect(r, item.radius, px, py)) return true;
      if (!item.stroke) return false;
      // The radius grows and shrinks with the box, which keeps both edges of the stroke concentric
      // with the outline.
      bool outer = inRoundRect(grow(r, hs), item.radius + hs, px, py);
      // Without the size tests, an inner box shrunk to zero width would still cut its centre line
      // out of the stroke.
      bool inner = r.width > 2 * hs && r.height > 2 * hs && inRoundRect(grow(r, -hs), item.radius - hs, px, py);
      return outer && !inner;
    }
    case Item::Kind::Ellipse: {
      Rect r = rt::Rect::normalised(item.x, item.y, item.w, item.h);
      if (item.fill && inEllipse(r, px, py)) return true;
      if (!item.stroke) return false;
      bool inner = r.width > 2 * hs && r.height > 2 * hs && inEllipse(grow(r, -hs), px, py);
      return inEllipse(grow(r, hs), px, py) && !inner;
    }
    case Item::Kind::Polygon:
      if (item.fill && inPolygon(item.points, px, py)) return true;
      return item.stroke && nearPolyline(item.points, true, hs, px, py);
    case Item::Kind::Line:
      return item.stroke && nearPolyline(item.points, false, hs, px, py);
  }
  return false;
}

std::optional<Rect> itemBounds(const Item& item) {
  // A line has no inside to fill, so one without a stroke has no bounds, just as itemHit never
  // reports it.
  bool drawn = item.stroke || (item.fill && item.kind != Item::Kind::Line);
  if (!drawn) return std::nullopt;
  Rect r = (item.kind == Item::Kind::Polygon || item.kind == Item::Kind::Line)
               ? pointsBox(item.points)
               : rt::Rect::normalised(item.x, item.y, item.w, item.h);
  return grow(r, halfStroke(item));
}

}  // namespace

Shape::Shape() { setClassName("Shape"); }

Shape::Shape(content::ShapeDef def) : Shape() { items_ = std::move(def.items); }

void Shape::setDef(content::ShapeDef def) {
  items_ = std::move(def.items);
  changed();
}

void Shape::addItem(content::ShapeItem item) {
  items_.push_back(std::move(item));
  changed();
}

void Shape::clear() {
  // Emptying an empty shape is no change, so nothing is marked.
  if (items_.empty()) return;
  items_.clear();
  changed();
}

void Shape::addRect(double x, double y, double w, double h, std::uint32_t rgb, double alpha) {
  Item item;
  item.kind = Item::Kind::Rect;
  item.x = x;
  item.y = y;
  item.w = w;
  item.h = h;
  item.fill = content::Paint{rgb, alpha};
  items_.push_back(std::move(item));
  changed();
}

std::optional<Rect> Shape::contentRect() const {
  std::optional<Rect> out;
  for (const auto& item : items_) {
    auto b = itemBounds(item);
    if (!b) continue;
    if (!out) {
      out = *b;
    } else {
      // Joined by edges, not sizes: boxes 0, 0, 10, 10 and 20, 5, 10, 10 give 0, 0, 30, 15.
      double l = std::min(out->x, b->x), t = std::min(out->y, b->y);
      double r = std::max(out->right(), b->right()), bt = std::max(out->bottom(), b->bottom());
      out = Rect{l, t, r - l, bt - t};
    }
  }
  return out;
}

bool Shape::hitContent(double lx, double ly) const {
  for (const auto& item : items_)
    if (itemHit(item, lx, ly)) return true;
  return false;
}

Bitmap::Bitmap() { setClassName("Bitmap"); }

Bitmap::Bitmap(std::shared_ptr<const content::BitmapDef> data) : Bitmap() { data_ = std::move(data); }

void Bitmap::setData(std::shared_ptr<const content::BitmapDef> data) {
  data_ = std::move(data);
  changed();
}

void Bitmap::setSmoothing(bool v) {
  if (v == smoothing_) return;
  smoothing_ = v;
  changed();
}

std::optional<Rect> Bitmap::contentRect() const {
  // Missing data or an empty size gives no rectangle, which hitContent in turn reads as a miss.
  if (!data_ || data_->width <= 0 || data_->height <= 0) return std::nullopt;
  return Rect{0, 0, static_cast<double>(data_->width), static_cast<double>(data_->height)};
}

bool Bitmap::hitContent(double lx, double ly) const {
  auto r = contentRect();
  return r && inBox(*r, lx, ly);
}

}  // namespace rt
