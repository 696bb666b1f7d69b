// Drawn content: vector shapes and bitmaps. Neither takes pointer input
// itself: a press on one goes to its nearest interactive ancestor.
#pragma once

#include <memory>
#include <vector>

#include "runtime/content/symbols.h"
#include "runtime/display/display_object.h"

namespace rt {

// A vector drawing of rectangles, rounded rectangles, ellipses, closed
// polygons and open lines, each filled and/or stroked. Hits follow the drawn
// outline: a filled item hits inside it (polygons by the even-odd rule), a
// stroke hits within half its width of the line. Alpha does not matter: a
// fully transparent fill still hits.
class Shape : public DisplayObject {
 public:
  Shape();
  explicit Shape(content::ShapeDef def);

  void setDef(content::ShapeDef def);
  const std::vector<content::ShapeItem>& items() const { return items_; }
  void addItem(content::ShapeItem item);
  void clear();
  // A filled rectangle, for code that draws simple areas.
  void addRect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1.0);

  bool interactive() const override { return false; }
  std::optional<Rect> contentRect() const override;
  bool hitContent(double lx, double ly) const override;

 private:
  std::vector<content::ShapeItem> items_;
};

// Pixels (RGBA, row by row), shown at the object's origin, hit by their box.
class Bitmap : public DisplayObject {
 public:
  Bitmap();
  explicit Bitmap(std::shared_ptr<const content::BitmapDef> data);

  void setData(std::shared_ptr<const content::BitmapDef> data);
  const std::shared_ptr<const content::BitmapDef>& data() const { return data_; }
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool v);

  bool interactive() const override { return false; }
  std::optional<Rect> contentRect() const override;
  bool hitContent(double lx, double ly) const override;

 private:
  std::shared_ptr<const content::BitmapDef> data_;
  bool smoothing_ = false;
};

}  // namespace rt
