// Draws the display list into an Image: shapes, text, bitmaps and glows.
//
// The walk follows the display list: children in order (the last on top),
// invisible objects and their children skipped, alpha multiplied down the
// tree, transforms concatenated. Shapes are filled and stroked from their
// items (fill first, then stroke; polygons by the even-odd rule, strokes with
// round joins and caps). Text fields draw their laid-out lines with real
// fonts, clipped to their box. An object with glow filters is drawn into a
// layer first; an outer glow is a blurred, coloured copy of the layer's
// silhouette behind it, an inner one the same inside its edge; the layer is
// then composited with the object's alpha.
//
// The same code draws the window's frames and headless screenshots, so a
// screenshot shows what the window shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/lifecycle/lifecycle.h"
#include "platform/render/fonts.h"
#include "platform/render/image.h"
#include "platform/render/raster.h"
#include "runtime/display/display.h"

namespace plat {

// The render quality (plat::Quality, with the application's display
// settings): low draws without anti-aliasing and never smooths bitmaps;
// medium and high anti-alias edges (high finer).

struct RenderStats {
  int objects = 0;  // display objects visited and drawn
  int shapeItems = 0;
  int textRuns = 0;
  int bitmaps = 0;
  int layers = 0;  // objects drawn through a filter layer
};

class Renderer {
 public:
  // The background every frame starts from: white, as an empty stage shows.
  static constexpr std::uint32_t kDefaultBackground = 0xFFFFFF;

  explicit Renderer(std::shared_ptr<FontLibrary> fonts = FontLibrary::shared());

  void setQuality(Quality q);
  Quality quality() const { return quality_; }
  void setBackground(std::uint32_t rgb) { background_ = rgb; }
  std::uint32_t background() const { return background_; }
  const std::shared_ptr<FontLibrary>& fonts() const { return fonts_; }

  // Clears the target to the background and draws root (with its own
  // transform) through toTarget, which maps root's parent space to target pixels.
  void render(const rt::DisplayObject& root, Image& target, const rt::Matrix& toTarget);
  // The stage's 1920 x 1100 stretched over the whole target (exact fit).
  void renderStage(const rt::DisplayObject& stage, Image& target);
  // Draws object over what the target holds.
  void draw(const rt::DisplayObject& object, Image& target, const rt::Matrix& parentToTarget, double parentAlpha = 1.0);

  // What the last render or draw did.
  const RenderStats& stats() const { return stats_; }

  // The stage-to-target transform of renderStage.
  static rt::Matrix stageFit(int targetWidth, int targetHeight);

 private:
  void drawObject(const rt::DisplayObject& o, const rt::Matrix& parent, double parentAlpha, Image& target,
                  const PixelClip& clip, int depth);
  void drawContent(const rt::DisplayObject& o, const rt::Matrix& m, double alpha, Image& target, const PixelClip& clip);
  void drawShape(const rt::Shape& shape, const rt::Matrix& m, double alpha, Image& target, const PixelClip& clip);
  void drawText(const rt::TextField& field, const rt::Matrix& m, double alpha, Image& target, const PixelClip& clip);
  void drawBitmap(const rt::Bitmap& bitmap, const rt::Matrix& m, double alpha, Image& target, const PixelClip& clip);
  bool drawFiltered(const rt::DisplayObject& o, const rt::Matrix& m, double alpha, Image& target,
                    const PixelClip& clip, int depth);

  std::shared_ptr<FontLibrary> fonts_;
  Quality quality_ = Quality::Medium;
  std::uint32_t background_ = kDefaultBackground;
  Rasterizer raster_;
  // Output pixels per stage pixel: filters blur in stage pixels.
  double outputScale_ = 1;
  RenderStats stats_;
};

// Draws into an image of its own, by default the stage's 1920 x 1100, with
// no display: for tests, tools and the headless driver's screenshots. Like
// the window, it installs its fonts' text measurer for the whole runtime, so
// that text is laid out alike in both (fields laid out before keep their
// layout until relayoutText).
class HeadlessRenderer {
 public:
  explicit HeadlessRenderer(int width = 1920, int height = 1100,
                            std::shared_ptr<FontLibrary> fonts = FontLibrary::shared());

  Renderer& renderer() { return renderer_; }
  const Image& image() const { return image_; }
  // Draws the stage (or any root, as the stage) stretched over the image.
  const Image& render(const rt::DisplayObject& stage);
  // Renders and writes the image as a PNG file.
  bool screenshot(const rt::DisplayObject& stage, const std::string& path, std::string* error = nullptr);

 private:
  Renderer renderer_;
  Image image_;
};

}  // namespace plat
