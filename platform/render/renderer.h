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
// Outlines are filled by cairo; the background, text masks and layers are
// composited by pixman (see raster.h). A shape item drawn again at the same
// size and fraction of a pixel is not filled again: cairo's coverage of it,
// kept from its second drawing on, is composited by pixman.
//
// The same code draws the window's frames and headless screenshots, so a
// screenshot shows what the window shows: both bring their image up to date
// with update, which takes the stage's damage (the rectangles whose picture
// changed, marked by the display list) and draws only there. Each area is
// drawn from the last opaque rectangle that covers it whole: what lies below
// it is neither drawn nor cleared.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/lifecycle/lifecycle.h"
#include "platform/render/fonts.h"
#include "platform/render/image.h"
#include "platform/render/raster.h"
#include <vector>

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
  int masksMade = 0;  // shape items' coverage masks made
  int areas = 0;    // pixel rectangles drawn
  std::int64_t pixels = 0;  // their pixels
};

class Renderer {
 public:
  // The background every frame starts from: white, as an empty stage shows.
  static constexpr std::uint32_t kDefaultBackground = 0xFFFFFF;

  explicit Renderer(std::shared_ptr<FontLibrary> fonts = FontLibrary::shared());

  void setQuality(Quality q);
  Quality quality() const { return quality_; }
  void setBackground(std::uint32_t rgb);
  std::uint32_t background() const { return background_; }
  const std::shared_ptr<FontLibrary>& fonts() const { return fonts_; }

  // Clears the target to the background and draws root (with its own
  // transform) through toTarget, which maps root's parent space to target pixels.
  void render(const rt::DisplayObject& root, Image& target, const rt::Matrix& toTarget);
  // The stage's 1920 x 1100 stretched over the whole target (exact fit).
  void renderStage(const rt::DisplayObject& stage, Image& target);
  // Brings target up to date with the stage (stretched over it, as
  // renderStage): drawn whole the first time, and after the target, the
  // quality or the background changed or invalidate was called; after that
  // only the stage's damaged rectangles are drawn again, none when nothing
  // changed. drawn() lists the pixel rectangles drawn.
  void update(rt::Stage& stage, Image& target);
  const std::vector<PixelClip>& drawn() const { return drawn_; }
  // The next update draws the whole target.
  void invalidate() { stale_ = true; }
  // Draws object over what the target holds.
  void draw(const rt::DisplayObject& object, Image& target, const rt::Matrix& parentToTarget, double parentAlpha = 1.0);

  // The memory the kept masks of shapes may take (32 MiB unless set); over
  // it, each drawing drops the masks it did not use.
  void setMaskBudget(std::size_t bytes) { maskBudget_ = bytes; }

  // What the last render or draw did.
  const RenderStats& stats() const { return stats_; }

  // The stage-to-target transform of renderStage.
  static rt::Matrix stageFit(int targetWidth, int targetHeight);

 private:
  // Draws root over the background in each area.
  void redraw(const rt::DisplayObject& root, Image& target, const rt::Matrix& toTarget,
              const std::vector<PixelClip>& areas);
  // The drawing steps of an object's own content: one a shape item, one a
  // text field or bitmap. The cover search and the drawing count them alike.
  static int steps(const rt::DisplayObject& o);
  // Sets cover_ to the last step that is an opaque rectangle over the whole area.
  // Inside a clip rectangle nothing covers (mayCover false).
  void findCover(const rt::DisplayObject& o, const rt::Matrix& parent, double parentAlpha, const PixelClip& area,
                 int depth, bool mayCover = true);
  void drawObject(const rt::DisplayObject& o, const rt::Matrix& parent, double parentAlpha, Image& target,
                  const PixelClip& clip, int depth);
  // drawObject's steps once the object's own clip rectangle narrowed the clip.
  void drawInside(const rt::DisplayObject& o, const rt::Matrix& m, double alpha, Image& target, const PixelClip& clip,
                  int depth);
  void drawContent(const rt::DisplayObject& o, const rt::Matrix& m, double alpha, Image& target, const PixelClip& clip,
                   int firstItem);
  void drawShape(const rt::Shape& shape, const rt::Matrix& m, double alpha, Image& target, const PixelClip& clip,
                 int firstItem);
  // An item's fill or stroke, through its kept mask when it has one.
  void drawOutline(const rt::content::ShapeItem& item, bool stroke, const rt::Matrix& m, double scale,
                   std::uint32_t rgb, double alpha, Image& target, const PixelClip& clip);
  // Ends a drawing: masks beyond the budget that it did not use are dropped.
  void trimMasks();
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
  std::vector<Rasterizer::Contour> contours_;
  // The walk's step count, and the step of the cover (-1: none); steps
  // before it are not drawn.
  int step_ = 0;
  int cover_ = -1;
  // What update last brought up to date.
  const rt::Stage* shownStage_ = nullptr;
  const std::uint8_t* shownData_ = nullptr;
  int shownWidth_ = 0, shownHeight_ = 0;
  bool stale_ = true;
  std::vector<PixelClip> drawn_;
  // The coverage masks of shape items drawn before, by the item's outline,
  // its part (fill or stroke), the edges, and the transform but for its
  // whole pixels. An outline is kept from its second drawing on (one drawn
  // only once, such as a moving one, costs no mask).
  struct MaskEntry {
    std::optional<Coverage> mask;
    bool tried = false;
    std::uint64_t used = 0;  // the drawing that last used it
  };
  std::unordered_map<std::string, MaskEntry> masks_;
  std::string maskKey_;
  std::size_t maskBytes_ = 0;
  std::size_t maskBudget_ = std::size_t{32} << 20;
  std::uint64_t generation_ = 0;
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
  // Draws any root, as the stage, stretched over the image, whole.
  const Image& render(const rt::DisplayObject& root);
  // Brings the image up to date with the stage through its damage (Renderer::update).
  const Image& render(rt::Stage& stage);
  // Renders and writes the image as a PNG file.
  bool screenshot(const rt::DisplayObject& root, const std::string& path, std::string* error = nullptr);
  bool screenshot(rt::Stage& stage, const std::string& path, std::string* error = nullptr);

 private:
  Renderer renderer_;
  Image image_;
};

}  // namespace plat
