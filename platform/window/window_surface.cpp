/*
 * Moves pixels between the renderer's frame and an SDL surface. A changed frame rectangle is first
 * mapped by surfaceRectOf to the surface pixels it can affect, and copyToSurface then fills such
 * rectangles, writing straight into the surface when pixman can address it and through a converted
 * buffer otherwise. readSurface goes the other way. Small owning structs release the pixman images
 * and the lock on every return path.
 */
#include "platform/window/window_surface.h"

#include <SDL2/SDL.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>

namespace plat {

namespace {

// pixman's format for an SDL surface format; 0 for those it has not. Both
// name packed formats by the bits of one native-endian pixel.
pixman_format_code_t pixmanFormat(Uint32 sdl) {
  switch (sdl) {
    case SDL_PIXELFORMAT_ARGB8888:
      return PIXMAN_a8r8g8b8;
    case SDL_PIXELFORMAT_XRGB8888:
      return PIXMAN_x8r8g8b8;
    case SDL_PIXELFORMAT_ABGR8888:
      return PIXMAN_a8b8g8r8;
    case SDL_PIXELFORMAT_XBGR8888:
      return PIXMAN_x8b8g8r8;
    case SDL_PIXELFORMAT_RGBA8888:
      return PIXMAN_r8g8b8a8;
    case SDL_PIXELFORMAT_RGBX8888:
      return PIXMAN_r8g8b8x8;
    case SDL_PIXELFORMAT_BGRA8888:
      return PIXMAN_b8g8r8a8;
    case SDL_PIXELFORMAT_BGRX8888:
      return PIXMAN_b8g8r8x8;
    case SDL_PIXELFORMAT_RGB565:
      return PIXMAN_r5g6b5;
    case SDL_PIXELFORMAT_BGR565:
      return PIXMAN_b5g6r5;
    default:
      return static_cast<pixman_format_code_t>(0);
  }
}

// Owns one reference to a pixman image and may hold null when creation failed. Copying is
// forbidden because two owners would drop the same reference twice. The pixels stay the caller's
// and must outlive it.
struct PixmanImage {
  pixman_image_t* image = nullptr;
  explicit PixmanImage(pixman_image_t* made) : image(made) {}
  ~PixmanImage() {
    if (image) pixman_image_unref(image);
  }
  PixmanImage(const PixmanImage&) = delete;
  PixmanImage& operator=(const PixmanImage&) = delete;
};

// Locks the surface while it is written, when it must be.
struct SurfaceLock {
  SDL_Surface& surface;
  bool locked;
  // locked means that the pixels may be accessed, so it is also true for a surface that needs no
  // lock. That is why the destructor asks SDL_MUSTLOCK again before unlocking.
  explicit SurfaceLock(SDL_Surface& s) : surface(s), locked(!SDL_MUSTLOCK(&s) || SDL_LockSurface(&s) == 0) {}
  ~SurfaceLock() {
    if (locked && SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
  }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;
};

}  // namespace

PixelClip surfaceRectOf(const PixelClip& r, int fw, int fh, int sw, int sh) {
  const PixelClip surface{0, 0, sw, sh};
  if (fw == sw && fh == sh) return r.intersected(surface);
  if (fw <= 0 || fh <= 0) return PixelClip{};
  // Surface pixel x reads the frame around (x + 0.5) * fw / sw, and its
  // neighbour on each side: the pixels reached are those whose place lies
  // within the rectangle grown by one.
  const PixelClip grown = PixelClip{r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1}.intersected(PixelClip{0, 0, fw, fh});
  if (grown.empty()) return PixelClip{};
  // Left and top edges round down and the others up, so a partly reached pixel is included. With a
  // frame 1920 wide on a surface of 2560, columns 101 to 111 grow to 100 to 112 and become 133 to
  // 150. The products are 64-bit to avoid overflow.
  auto down = [](int v, int to, int from) { return static_cast<int>(std::int64_t{v} * to / from); };
  auto up = [](int v, int to, int from) { return static_cast<int>((std::int64_t{v} * to + from - 1) / from); };
  return PixelClip{down(grown.x0, sw, fw), down(grown.y0, sh, fh), up(grown.x1, sw, fw), up(grown.y1, sh, fh)}
      .intersected(surface);
}

bool copyToSurface(const Image& frame, SDL_Surface& surface, const std::vector<PixelClip>& rects, bool smooth) {
  if (frame.empty() || !surface.pixels || surface.w <= 0 || surface.h <= 0) return false;
  SurfaceLock lock(surface);
  if (!lock.locked) return false;
  // pixman only reads the frame.
  PixmanImage src(pixman_image_create_bits(PIXMAN_a8b8g8r8, frame.width(), frame.height(),
                                           reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(frame.data())),
                                           frame.stride()));
  if (!src.image) return false;
  if (frame.width() != surface.w || frame.height() != surface.h) {
    pixman_transform_t scale;
    // A pixman transform leads from destination to source, so the factor is frame over surface:
    // 1920 / 2560 = 0.75 for a frame that is enlarged.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(static_cast<double>(frame.width()) / surface.w),
                                pixman_double_to_fixed(static_cast<double>(frame.height()) / surface.h));
    pixman_image_set_transform(src.image, &scale);
    pixman_image_set_filter(src.image, smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
    // Smoothing at the border reads past the frame; repeating the edge pixel keeps transparent
    // black from blending into the outer rows and columns.
    pixman_image_set_repeat(src.image, PIXMAN_REPEAT_PAD);
  }
  const PixelClip whole{0, 0, surface.w, surface.h};
  const pixman_format_code_t format = pixmanFormat(surface.format->format);
  // pixman needs rows that are a multiple of 4 bytes long, so a 16-bit surface with an odd number
  // of pixels per row may have to take the buffer path.
  if (format != 0 && surface.pitch % 4 == 0) {
    PixmanImage dst(pixman_image_create_bits(format, surface.w, surface.h, static_cast<std::uint32_t*>(surface.pixels),
                                             surface.pitch));
    if (!dst.image) return false;
    for (const PixelClip& given : rects) {
      const PixelClip r = given.intersected(whole);
      if (r.empty()) continue;
      // Source and destination start at the same surface position, since the transform turns it
      // into a frame position. PIXMAN_OP_SRC overwrites the old pixels without blending.
      pixman_image_composite32(PIXMAN_OP_SRC, src.image, nullptr, dst.image, r.x0, r.y0, 0, 0, r.x0, r.y0, r.width(),
                               r.height());
    }
    return true;
  }
  // Another format: each rectangle through a buffer that SDL converts.
  Image buffer;
  for (const PixelClip& given : rects) {
    const PixelClip r = given.intersected(whole);
    if (r.empty()) continue;
    buffer.reset(r.width(), r.height());
    if (buffer.empty()) return false;
    PixmanImage dst(pixman_image_create_bits(PIXMAN_a8b8g8r8, r.width(), r.height(),
                                             reinterpret_cast<std::uint32_t*>(buffer.data()), buffer.stride()));
    if (!dst.image) return false;
    // The source still starts at the rectangle's place on the surface, but the buffer holds just
    // this rectangle and is filled from 0, 0.
    pixman_image_composite32(PIXMAN_OP_SRC, src.image, nullptr, dst.image, r.x0, r.y0, 0, 0, 0, 0, r.width(),
                             r.height());
    auto* at = static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(r.y0) * surface.pitch +
               static_cast<std::ptrdiff_t>(r.x0) * surface.format->BytesPerPixel;
    if (SDL_ConvertPixels(r.width(), r.height(), SDL_PIXELFORMAT_RGBA32, buffer.data(), buffer.stride(),
                          surface.format->format, at, surface.pitch) != 0)
      return false;
  }
  return true;
}

// out is resized before the lock and the conversion, so its earlier content is lost even when
// false is returned after that.
bool readSurface(SDL_Surface& surface, Image& out) {
  if (!surface.pixels) return false;
  out.reset(surface.w, surface.h);
  if (out.empty()) return false;
  SurfaceLock lock(surface);
  if (!lock.locked) return false;
  return SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                           SDL_PIXELFORMAT_RGBA32, out.data(), out.stride()) == 0;
}

}  // namespace plat
