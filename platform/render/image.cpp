/*
 * Keeps an image's sides and its byte vector in step, and converts between the premultiplied
 * pixels held in memory and the straight ones a PNG wants. The vector holds width * height * 4
 * bytes, or none when a size is refused, and row addresses are worked out from the width, so both
 * change together in reset(). The PNG writer reads through straight() into a buffer of its own and
 * leaves the image as it was.
 */
#include "platform/render/image.h"

#include <pixman.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

Rgba premultiplied(std::uint32_t rgb, double alpha) {
  // The negated test also sends a NaN alpha to transparent black.
  if (!(alpha > 0)) return Rgba{};
  double a = std::min(alpha, 1.0);
  auto ch = [a](std::uint32_t v) { return static_cast<std::uint8_t>(std::lround((v & 0xFF) * a)); };
  return Rgba{ch(rgb >> 16), ch(rgb >> 8), ch(rgb), static_cast<std::uint8_t>(std::lround(a * 255))};
}

Image::Image(int width, int height) { reset(width, height); }

void Image::reset(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    width_ = height_ = 0;
    pixels_.clear();
    return;
  }
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

void Image::fill(Rgba c) {
  if (empty()) return;
  const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
  std::uint32_t word;
  std::memcpy(&word, bytes, 4);
  // pixman_fill counts its stride in 32-bit words, not bytes, hence the plain width.
  pixman_fill(reinterpret_cast<std::uint32_t*>(pixels_.data()), width_, 32, 0, 0, width_, height_, word);
}

Rgba Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba{};
  const std::uint8_t* p = row(y) + x * 4;
  return Rgba{p[0], p[1], p[2], p[3]};
}

Rgba Image::straight(int x, int y) const {
  Rgba p = pixel(x, y);
  if (p.a == 0 || p.a == 255) return p;
  // Adding half the alpha rounds to nearest: 64 stored at alpha 128 gives (16320 + 64) / 128 =
  // 128. The cap is for a channel larger than its alpha.
  auto un = [&](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, (v * 255 + p.a / 2) / p.a)); };
  return Rgba{un(p.r), un(p.g), un(p.b), p.a};
}

bool writePng(const Image& image, const std::string& path, std::string* error) {
  if (image.empty()) {
    if (error) *error = "empty image";
    return false;
  }
  // The PNG holds straight alpha.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(image.width()) * image.height() * 4);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      Rgba p = image.straight(x, y);
      std::uint8_t* o = out.data() + (static_cast<std::size_t>(y) * image.width() + x) * 4;
      o[0] = p.r;
      o[1] = p.g;
      o[2] = p.b;
      o[3] = p.a;
    }
  }
  png_image png;
  // libpng's simplified API wants the struct zeroed and its version set before the write.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width());
  png.height = static_cast<png_uint_32>(image.height());
  png.format = PNG_FORMAT_RGBA;
  int ok = png_image_write_to_file(&png, path.c_str(), 0, out.data(), image.width() * 4, nullptr);
  if (!ok) {
    if (error) *error = std::string("cannot write ") + path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

}  // namespace plat
