#include "runtime/display/damage.h"

#include <limits>

namespace rt {

namespace {

double areaOf(const Rect& r) { return r.empty() ? 0 : r.width * r.height; }

// Whether one rectangle around a and b is worth it: they overlap, or the
// rectangle around them is no larger than the two apart.
bool worthMerging(const Rect& a, const Rect& b) {
  return a.intersects(b) || areaOf(a.united(b)) <= areaOf(a) + areaOf(b);
}

}  // namespace

void Damage::add(const Rect& in) {
  if (in.empty() || !std::isfinite(in.x) || !std::isfinite(in.y) || !std::isfinite(in.width) ||
      !std::isfinite(in.height))
    return;
  Rect r = in;
  // Merging may make the new rectangle reach others: go round until none is.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
      if (!worthMerging(rects_[i], r)) continue;
      r = r.united(rects_[i]);
      rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
      merged = true;
      break;
    }
  }
  rects_.push_back(r);
  while (rects_.size() > kMaxRects) {
    std::size_t bi = 0, bj = 1;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < rects_.size(); ++i)
      for (std::size_t j = i + 1; j < rects_.size(); ++j) {
        double growth = areaOf(rects_[i].united(rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
        if (growth < best) {
          best = growth;
          bi = i;
          bj = j;
        }
      }
    Rect u = rects_[bi].united(rects_[bj]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bi));
    add(u);
  }
}

void Damage::add(const Damage& other) {
  for (const Rect& r : other.rects_) add(r);
}

void Damage::clipTo(const Rect& within) {
  std::vector<Rect> kept;
  for (const Rect& r : rects_) {
    double l = std::max(r.x, within.x), t = std::max(r.y, within.y);
    double rr = std::min(r.right(), within.right()), b = std::min(r.bottom(), within.bottom());
    Rect c{l, t, rr - l, b - t};
    if (!c.empty()) kept.push_back(c);
  }
  rects_ = std::move(kept);
}

double Damage::area() const {
  double a = 0;
  for (const Rect& r : rects_) a += areaOf(r);
  return a;
}

}  // namespace rt
