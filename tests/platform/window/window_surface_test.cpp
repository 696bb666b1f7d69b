// Copying frame rectangles into a window surface: a surface updated only
// where a change reaches ends up exactly as one copied whole.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/window_surface.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// An SDL failure leaves the pointer null, for which unique_ptr calls no deleter; callers assert
// the surface before they use it.
Surface makeSurface(int w, int h, Uint32 format) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format), &SDL_FreeSurface);
}

// An opaque frame of pseudo-random colours (seeded), so that every sample
// a stretch takes shows.
void scribble(plat::Image& frame, const plat::PixelClip& where, std::uint32_t seed) {
  // x1 and y1 lie outside the rectangle, so {40, 20, 47, 26} writes 7 x 6 pixels.
  for (int y = where.y0; y < where.y1; ++y)
    for (int x = where.x0; x < where.x1; ++x) {
      // Unsigned arithmetic wraps at 32 bits, and the colour bytes come from bits 8 to 31, since
      // the lowest bits of such a generator repeat soon.
      seed = seed * 1664525u + 1013904223u;
      std::uint8_t* p = frame.row(y) + x * 4;
      p[0] = static_cast<std::uint8_t>(seed >> 24);
      p[1] = static_cast<std::uint8_t>(seed >> 16);
      p[2] = static_cast<std::uint8_t>(seed >> 8);
      p[3] = 255;
    }
}

TEST(WindowSurface, ACopyOfWhatAChangeReachesEqualsAWholeCopy) {
  struct Case {
    const char* name;
    int frameW, frameH, surfaceW, surfaceH;
    Uint32 format;
    bool smooth;
  };
  const Case cases[] = {
      {"same size", 96, 55, 96, 55, SDL_PIXELFORMAT_XRGB8888, true},
      {"stretched, smooth", 96, 55, 251, 133, SDL_PIXELFORMAT_XRGB8888, true},
      {"stretched, nearest", 96, 55, 251, 133, SDL_PIXELFORMAT_ARGB8888, false},
      {"wider, lower", 96, 55, 300, 40, SDL_PIXELFORMAT_XRGB8888, true},
      {"a format pixman has not", 96, 55, 251, 133, SDL_PIXELFORMAT_RGB24, true},
      {"sixteen bits", 96, 55, 251, 133, SDL_PIXELFORMAT_RGB565, true},
  };
  // In a 96 x 55 frame these are an inner block, the two corners where the reach meets an edge,
  // and a one-pixel column of full height.
  const plat::PixelClip changes[] = {{40, 20, 47, 26}, {0, 0, 3, 2}, {90, 50, 96, 55}, {13, 0, 14, 55}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::Image frame(c.frameW, c.frameH);
    scribble(frame, plat::PixelClip::of(frame), 1);
    Surface updated = makeSurface(c.surfaceW, c.surfaceH, c.format);
    Surface whole = makeSurface(c.surfaceW, c.surfaceH, c.format);
    ASSERT_TRUE(updated && whole) << SDL_GetError();
    const std::vector<plat::PixelClip> all = {plat::PixelClip{0, 0, c.surfaceW, c.surfaceH}};
    // The first copy is whole, so that a later difference can come only from a rectangle that
    // reached too little.
    ASSERT_TRUE(plat::copyToSurface(frame, *updated, all, c.smooth));
    std::uint32_t seed = 2;
    for (const plat::PixelClip& change : changes) {
      SCOPED_TRACE(std::to_string(change.x0) + "," + std::to_string(change.y0));
      // The seed is raised before use: the changes take 3 to 6 and do not repeat the first fill's
      // 1. They stay in the frame, so pixels missed by one change can still show after the next.
      scribble(frame, change, ++seed);
      const plat::PixelClip reached =
          plat::surfaceRectOf(change, c.frameW, c.frameH, c.surfaceW, c.surfaceH);
      ASSERT_TRUE(plat::copyToSurface(frame, *updated, {reached}, c.smooth));
      ASSERT_TRUE(plat::copyToSurface(frame, *whole, all, c.smooth));
      plat::Image a, b;
      // Both surfaces are read back the same way, so what a 16-bit format rounds off is lost on
      // both sides and does not count as a difference.
      ASSERT_TRUE(plat::readSurface(*updated, a));
      ASSERT_TRUE(plat::readSurface(*whole, b));
      int differing = 0;
      for (int y = 0; y < c.surfaceH; ++y)
        for (int x = 0; x < c.surfaceW; ++x) differing += !(a.pixel(x, y) == b.pixel(x, y));
      EXPECT_EQ(differing, 0);
      // And no more than a pixel's reach around the change is copied.
      if (c.frameW == c.surfaceW) {
        // In the table an equal width goes with an equal height, so comparing the widths is enough
        // here.
        EXPECT_EQ(reached, change);
      } else {
        // For 7 pixels from 96 to 251 wide: (7 + 2) * 251 / 96 is 23 in whole numbers, and 2 for
        // rounding outwards gives at most 25.
        EXPECT_LE(reached.width(), (change.width() + 2) * c.surfaceW / c.frameW + 2);
        EXPECT_LE(reached.height(), (change.height() + 2) * c.surfaceH / c.frameH + 2);
      }
    }
  }
}

TEST(WindowSurface, TheSameSizeCopiesTheFrameAsItIs) {
  plat::Image frame(8, 4);
  frame.fill(plat::Rgba{10, 20, 30, 255});
  Surface s = makeSurface(8, 4, SDL_PIXELFORMAT_XRGB8888);
  ASSERT_TRUE(s);
  // Clipped to the surface, the second rectangle keeps the single pixel (0, 0).
  ASSERT_TRUE(plat::copyToSurface(frame, *s, {plat::PixelClip{2, 1, 5, 3}, plat::PixelClip{-4, -4, 1, 1}}, true));
  const auto* px = static_cast<const std::uint32_t*>(s->pixels);
  // The pitch counts bytes and may include padding, so rows are stepped by it and not by the
  // width.
  const int perRow = s->pitch / 4;
  // The mask drops the byte XRGB8888 leaves unused; 10, 20, 30 are 0A, 14, 1E.
  EXPECT_EQ(px[1 * perRow + 2] & 0xFFFFFF, 0x0A141Eu);
  EXPECT_EQ(px[0] & 0xFFFFFF, 0x0A141Eu) << "a rectangle reaching out of the surface is clipped to it";
  // SDL clears the pixels of a new surface, so 0 means untouched.
  EXPECT_EQ(px[3 * perRow + 7] & 0xFFFFFF, 0u) << "outside the rectangles nothing is written";
}

}  // namespace
