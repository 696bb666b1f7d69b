// Reads a PNG file (a screenshot, a reference picture) into an image.
#pragma once

#include <png.h>

#include <filesystem>

#include "platform/render/image.h"

namespace test_support {

inline bool readPng(const std::filesystem::path& file, plat::Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.c_str())) return false;
  png.format = PNG_FORMAT_RGBA;
  image.reset(static_cast<int>(png.width), static_cast<int>(png.height));
  if (image.empty()) {
    png_image_free(&png);
    return false;
  }
  return png_image_finish_read(&png, nullptr, image.data(), image.stride(), nullptr) != 0;
}

}  // namespace test_support
