// Building display trees and probing rendered pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "runtime/display/display.h"
#include "runtime/loop/event_loop.h"

namespace plat {
// Declared in plat so that argument-dependent lookup finds it when gtest prints a failed probe.
// The int casts make byte-sized channels print as numbers, not characters.
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace plat

namespace render_test {

using Item = rt::content::ShapeItem;
using Kind = rt::content::ShapeItem::Kind;

inline Item rectItem(double x, double y, double w, double h, std::uint32_t fill) {
  Item i;
  i.kind = Kind::Rect;
  i.x = x;
  i.y = y;
  i.w = w;
  i.h = h;
  i.fill = rt::content::Paint{fill, 1.0};
  return i;
}

// An empty fill or stroke leaves that paint unset, which differs from painting with alpha 0. Note
// the order at the end: strokeWidth comes before radius.
inline Item boxItem(Kind kind, double x, double y, double w, double h, std::optional<std::uint32_t> fill,
                    std::optional<std::uint32_t> stroke = std::nullopt, double strokeWidth = 1, double radius = 0) {
  Item i;
  i.kind = kind;
  i.x = x;
  i.y = y;
  i.w = w;
  i.h = h;
  i.radius = radius;
  if (fill) i.fill = rt::content::Paint{*fill, 1.0};
  if (stroke) i.stroke = rt::content::Paint{*stroke, 1.0};
  i.strokeWidth = strokeWidth;
  return i;
}

// Points are a flat list of x, y pairs: {100, 200, 300, 200} runs from (100, 200) to (300, 200).
inline Item pathItem(Kind kind, std::vector<double> points, std::optional<std::uint32_t> fill,
                     std::optional<std::uint32_t> stroke = std::nullopt, double strokeWidth = 1) {
  Item i;
  i.kind = kind;
  i.points = std::move(points);
  if (fill) i.fill = rt::content::Paint{*fill, 1.0};
  if (stroke) i.stroke = rt::content::Paint{*stroke, 1.0};
  i.strokeWidth = strokeWidth;
  return i;
}

// The offset moves the whole shape and adds to the coordinates inside its items: a rect at 10 in a
// shape at 100 starts at 110.
inline std::shared_ptr<rt::Shape> shapeOf(std::vector<Item> items, double x = 0, double y = 0) {
  auto s = std::make_shared<rt::Shape>();
  for (auto& i : items) s->addItem(std::move(i));
  s->setX(x);
  s->setY(y);
  return s;
}

inline std::shared_ptr<rt::TextField> textOf(const std::string& text, double size, std::uint32_t colour, double x,
                                             double y, double w, double h, const std::string& align = "left") {
  auto t = std::make_shared<rt::TextField>();
  rt::TextFormat f;
  f.size = size;
  f.colour = colour;
  f.align = align;
  t->setFormat(f);
  t->setWidth(w);
  t->setHeight(h);
  t->setText(text);
  t->setX(x);
  t->setY(y);
  return t;
}

// Whether a pixel is the colour, each channel within tol.
inline bool near(const plat::Rgba& p, std::uint32_t rgb, int tol = 3) {
  // Shifts of 16, 8 and 0 pick red, green and blue: 0xFF8080 gives 255, 128, 128. Alpha is not
  // compared.
  auto ch = [](std::uint32_t v, int s) { return static_cast<int>((v >> s) & 0xFF); };
  return std::abs(p.r - ch(rgb, 16)) <= tol && std::abs(p.g - ch(rgb, 8)) <= tol && std::abs(p.b - ch(rgb, 0)) <= tol;
}

// Pixels in [x0, x1) x [y0, y1) that differ from the colour by more than tol in some channel.
inline int countNot(const plat::Image& img, std::uint32_t rgb, int x0, int y0, int x1, int y1, int tol = 8) {
  // The upper bounds are exclusive, so an empty or reversed range counts 0. Callers keep the range
  // within the image.
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!near(img.pixel(x, y), rgb, tol)) ++n;
  return n;
}

// A folder for files a person may want to look at after the run.
inline std::string outputPath(const std::string& name) {
  // A variable set to an empty string counts as unset and the next choice is tried. The folder is
  // not created here.
  const char* dir = std::getenv("DH_TEST_OUTPUT_DIR");
  if (!dir || !*dir) dir = std::getenv("TMPDIR");
  if (!dir || !*dir) dir = "/tmp";
  return std::string(dir) + "/" + name;
}

// A stage on a virtual loop, drawn headless at the stage's size.
class StageFixture : public ::testing::Test {
 protected:
  StageFixture() : stage(std::make_shared<rt::Stage>(loop)) {}
  const plat::Image& render() { return headless.render(*stage); }
  // Reads the image of the latest render(), so changes to the stage show only after another call.
  plat::Rgba at(int x, int y) { return headless.image().pixel(x, y); }

  // Must stay declared before stage: members are built in this order and the stage is constructed
  // on the loop. Destruction runs in reverse, so the fixture's stage pointer goes first.
  rt::EventLoop loop;
  std::shared_ptr<rt::Stage> stage;
  plat::HeadlessRenderer headless;
};

}  // namespace render_test
