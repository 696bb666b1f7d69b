// A pixel buffer the renderer draws into, and PNG output of it.
//
// Pixels are RGBA, 8 bits a channel, premultiplied by alpha, stored row by
// row in the byte order R, G, B, A (width * 4 bytes a row, no padding). The
// stage image is opaque (it starts from the background colour), so for it the
// premultiplied and the straight colour are the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// An opaque colour from 0xRRGGBB.
inline Rgba opaque(std::uint32_t rgb) {
  return Rgba{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
              255};
}

// 0xRRGGBB at an alpha of 0..1, premultiplied.
Rgba premultiplied(std::uint32_t rgb, double alpha);

class Image {
 public:
  // Larger sides are refused (the image stays empty): no screen needs them,
  // and a corrupt size must not allocate gigabytes.
  static constexpr int kMaxSide = 16384;

  Image() = default;
  // Transparent black; a size that is negative or above kMaxSide gives an empty image.
  Image(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  // Resizes to transparent black (same rules as the constructor).
  void reset(int width, int height);

  std::uint8_t* data() { return pixels_.data(); }
  const std::uint8_t* data() const { return pixels_.data(); }
  std::uint8_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_ * 4; }
  const std::uint8_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_ * 4; }
  int stride() const { return width_ * 4; }

  // Every pixel set to a premultiplied colour.
  void fill(Rgba colour);
  // The premultiplied pixel; transparent outside the image.
  Rgba pixel(int x, int y) const;
  // The pixel with its colour divided back by its alpha.
  Rgba straight(int x, int y) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

// Writes the image as an 8-bit RGBA PNG. False (with a reason in error when
// given) when the image is empty or the file cannot be written.
bool writePng(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace plat
