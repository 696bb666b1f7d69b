// The areas of the stage whose picture may have changed: a short list of
// rectangles in stage coordinates, which the display list marks and a
// renderer takes to draw again only there.
//
// A rectangle added is merged with one already held when the two overlap or
// when one rectangle around both is no larger than the two apart; beyond
// kMaxRects rectangles the two whose merge grows the area least are merged,
// so that the list stays short whatever changed.
#pragma once

#include <cstddef>
#include <vector>

#include "runtime/display/geometry.h"

namespace rt {

class Damage {
 public:
  static constexpr std::size_t kMaxRects = 8;

  // Empty rectangles add nothing.
  void add(const Rect& r);
  void add(const Damage& other);
  // Every rectangle cut to within, dropping those outside it.
  void clipTo(const Rect& within);
  void clear() { rects_.clear(); }

  bool empty() const { return rects_.empty(); }
  const std::vector<Rect>& rects() const { return rects_; }
  // The sum of the rectangles' areas (they may overlap a little).
  double area() const;

 private:
  std::vector<Rect> rects_;
};

}  // namespace rt
