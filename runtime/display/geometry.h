// Points, rectangles and 2D affine matrices of the display list.
//
// Coordinates are stage pixels, y pointing down. A matrix maps a point of an
// object's own space into its parent's space:
//   x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace rt {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// An axis-aligned rectangle. A rectangle with zero width or height is empty:
// it contains no point and intersects nothing, but still has a position.
struct Rect {
  double x = 0, y = 0, width = 0, height = 0;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool empty() const { return !(width > 0) || !(height > 0); }

  // The rectangle of a box given by a corner and a size that may be negative
  // (a box drawn leftwards or upwards).
  static Rect normalised(double x, double y, double w, double h) {
    if (w < 0) {
      x += w;
      w = -w;
    }
    if (h < 0) {
      y += h;
      h = -h;
    }
    return Rect{x, y, w, h};
  }

  // Edges count as inside, so that a rectangle 0,0,10,10 contains 10,10.
  bool contains(double px, double py) const {
    return !empty() && px >= x && px <= right() && py >= y && py <= bottom();
  }
  // True when the two rectangles share an area of positive size; touching
  // edges do not intersect.
  bool intersects(const Rect& o) const {
    if (empty() || o.empty()) return false;
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  Rect united(const Rect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return Rect{l, t, r - l, b - t};
  }
  bool operator==(const Rect&) const = default;
};

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix identity() { return Matrix{}; }
  // Scale, then rotate (degrees, clockwise on screen), then translate: the
  // transform of a display object from its x, y, scale and rotation.
  static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    double s = 0, co = 1;
    // Quarter turns are exact, so that rotated rectangles keep exact bounds.
    double q = rotationDeg / 90.0;
    if (q == std::floor(q)) {
      int k = static_cast<int>(std::fmod(std::fmod(q, 4.0) + 4.0, 4.0));
      static constexpr double kCos[4] = {1, 0, -1, 0};
      static constexpr double kSin[4] = {0, 1, 0, -1};
      co = kCos[k];
      s = kSin[k];
    } else {
      double r = rotationDeg * 3.14159265358979323846 / 180.0;
      s = std::sin(r);
      co = std::cos(r);
    }
    return Matrix{co * scaleX, s * scaleX, -s * scaleY, co * scaleY, x, y};
  }

  Point apply(Point p) const { return Point{a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Point apply(double px, double py) const { return apply(Point{px, py}); }

  // this after other: (this * other).apply(p) == this.apply(other.apply(p)).
  Matrix operator*(const Matrix& o) const {
    return Matrix{a * o.a + c * o.b,      b * o.a + d * o.b,      a * o.c + c * o.d,
                  b * o.c + d * o.d,      a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  double determinant() const { return a * d - b * c; }
  // The inverse, or nothing when the matrix collapses space (a zero scale).
  std::optional<Matrix> inverted() const {
    double det = determinant();
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
  }

  // The axis-aligned bounds of a transformed rectangle.
  Rect mapRect(const Rect& r) const {
    Point p[4] = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()), apply(r.right(), r.bottom())};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return Rect{l, t, rr - l, bb - t};
  }
  bool operator==(const Matrix&) const = default;
};

}  // namespace rt
