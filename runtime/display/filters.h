// Glow filters: the only filter the game uses (item and hotspot highlights).
//
// A filter is a record shared by reference: the same record may sit in the
// filter list of several objects, and a change to it is seen by every object
// that holds it. An object's filters are cleared by setting an empty list.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

struct GlowFilter {
  std::uint32_t colour = 0xFF0000;  // 0xRRGGBB
  double alpha = 1.0;               // 0..1
  double blurX = 6, blurY = 6;      // pixels
  double strength = 2;
  int quality = 1;
  bool inner = false;
  bool knockout = false;

  bool operator==(const GlowFilter&) const = default;
};

using GlowFilterRef = std::shared_ptr<GlowFilter>;
using FilterList = std::vector<GlowFilterRef>;

inline GlowFilterRef makeGlow(std::uint32_t colour, double alpha = 1.0, double blurX = 6, double blurY = 6,
                              double strength = 2, int quality = 1, bool inner = false, bool knockout = false) {
  return std::make_shared<GlowFilter>(GlowFilter{colour, alpha, blurX, blurY, strength, quality, inner, knockout});
}

}  // namespace rt
