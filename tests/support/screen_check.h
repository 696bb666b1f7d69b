// The screen check: on a screen reached through the headless driver, every
// visible control with a press handler is hit by a press at its centre, and
// no text runs outside its box.
//
// A screen is a row of a table: its name, the road to it (driver commands,
// one a line, each of which must succeed, from a first launch on a fresh
// storage) and the part of the display list whose controls are checked ("."
// for the whole game; a modal layer, such as a pop-up, checks only its own
// controls, since covering what lies below is its purpose). A later screen
// joins the check by adding a row; the roads below are the common starts.
//
// The press test is the one the driver's `press` makes before it sends an
// event: the object hit at the control's centre (of its part on the stage's
// area, app::pressPoint) must be the control or lie inside it. It sends nothing, so one visit of a screen checks all of its
// controls.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/display_paths.h"
#include "app/headless_driver.h"
#include "runtime/display/container.h"
#include "runtime/display/display_object.h"
#include "runtime/display/event.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"

namespace test_support {

// The roads from a first launch (the driver's commands, one a line).
namespace roads {
inline const std::string languagePanel = "advance 10000\n";
// The language confirmed: the player-type question over the title.
inline const std::string playerType = languagePanel + "click Lmc.#0.Titlecontinue\nadvance 1000\n";
// The title with the expert type chosen.
inline const std::string title = playerType + "click playerpopup.p1\nadvance 500\n";
inline const std::string levelSelection = title +
                                          "press game_select1.game_select.game1.levelse1\n"
                                          "release game_select1.game_select.game1.levelse1\n"
                                          "advance 1000\n";
inline const std::string playScreen = levelSelection + "click mMc2.levePanel.TotalLevel.L1\nadvance 3000\n";
}  // namespace roads

struct Screen {
  const char* name;
  std::string road;
  // The path of the layer whose controls are checked.
  const char* layer = ".";
  // A step the driver's commands cannot make (a report that only a level's
  // content sends, an operation whose caller is on no road yet), run after
  // the road, and the commands that follow it.
  std::function<void(app::HeadlessDriver&)> step = nullptr;
  std::string afterStep = "advance 100\n";
};

// Runs the road's commands; returns the first that failed, with its answer,
// or the empty text.
inline std::string walk(app::HeadlessDriver& d, const std::string& road) {
  std::istringstream lines(road);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    const std::string answer = d.execute(line);
    if (answer.rfind("{\"ok\":true", 0) != 0) return line + " -> " + answer;
  }
  return "";
}

namespace screen_detail {

inline bool hasPressHandler(const rt::DisplayObject& o) {
  return o.hasEventListener(rt::events::press) || o.hasEventListener(rt::events::release) ||
         o.hasEventListener(rt::events::click);
}

// Whether a press can reach the object or its children at all: no ancestor
// keeps its children from input, and the object itself takes input or has
// children that do.
inline bool takesInput(const rt::DisplayObject& o) {
  for (const rt::DisplayObject* a = o.parent(); a; a = a->parent())
    if (const auto* box = dynamic_cast<const rt::Container*>(a); box && !box->mouseChildren()) return false;
  if (o.mouseEnabled()) return true;
  const auto* box = dynamic_cast<const rt::Container*>(&o);
  return box && box->mouseChildren();
}

inline bool inside(const rt::DisplayObject* hit, const rt::DisplayObject* object) {
  for (const rt::DisplayObject* o = hit; o; o = o->parent())
    if (o == object) return true;
  return false;
}

inline std::string nameOf(const rt::DisplayObject& o) {
  const std::string p = app::pathOf(o);
  return p.empty() ? "stage" : p;
}

template <class Visit>
void eachShown(const rt::DisplayObject& o, const Visit& visit) {
  if (!o.visible()) return;
  visit(o);
  if (const auto* kids = o.childList())
    for (const auto& c : *kids) eachShown(*c, visit);
}

inline const rt::DisplayObject* layerOf(app::HeadlessDriver& d, const std::string& path, std::string* error) {
  app::Application& a = *d.application();
  app::PathLookup found = app::findByPath(path, a.stage(), a.mainTimeline());
  if (!found.object) *error = "no layer '" + path + "': " + found.error;
  return found.object.get();
}

}  // namespace screen_detail

// "PATH is covered by COVER" for every shown control of the layer with a
// press handler that a press at its centre would not reach.
inline std::vector<std::string> coveredControls(app::HeadlessDriver& d, const std::string& layerPath = ".") {
  using namespace screen_detail;
  std::vector<std::string> faults;
  std::string error;
  const rt::DisplayObject* layer = layerOf(d, layerPath, &error);
  if (!layer) return {error};
  if (!app::shownOnScreen(*layer)) return {"the layer '" + layerPath + "' is not shown"};
  rt::Stage& stage = d.application()->stage();
  eachShown(*layer, [&](const rt::DisplayObject& o) {
    if (&o == &stage || !hasPressHandler(o) || !takesInput(o)) return;
    const std::optional<rt::Point> at = app::pressPoint(o, stage);
    if (!at) {
      faults.push_back(nameOf(o) + " has no part on the stage's area to press");
      return;
    }
    auto hit = stage.targetAt(at->x, at->y);
    if (!inside(hit.get(), &o)) faults.push_back(nameOf(o) + " is covered by " + (hit ? nameOf(*hit) : "nothing"));
  });
  return faults;
}

// "PATH: TEXT runs outside its box" for every shown text field of the layer
// whose laid-out text is wider than its box, or has more lines than its box
// holds.
inline std::vector<std::string> overflowingTexts(app::HeadlessDriver& d, const std::string& layerPath = ".") {
  using namespace screen_detail;
  std::vector<std::string> faults;
  std::string error;
  const rt::DisplayObject* layer = layerOf(d, layerPath, &error);
  if (!layer) return {error};
  eachShown(*layer, [&](const rt::DisplayObject& o) {
    const auto* t = dynamic_cast<const rt::TextField*>(&o);
    if (!t || t->text().empty()) return;
    // The box is measured unscaled, as the text is laid out.
    const double sx = std::fabs(t->scaleX()), sy = std::fabs(t->scaleY());
    if (sx == 0 || sy == 0) return;
    const double boxW = t->width() / sx - 2 * rt::TextField::kGutter;
    const double boxH = t->height() / sy - 2 * rt::TextField::kGutter;
    // A single line's height is its font's line height, with room above
    // and below the letters: only more than one line can run out at the
    // bottom.
    constexpr double kSlack = 0.5;
    if (t->textWidth() > boxW + kSlack || (t->numLines() > 1 && t->textHeight() > boxH + kSlack)) {
      std::ostringstream what;
      what << nameOf(o) << ": '" << t->text() << "' (" << t->textWidth() << " x " << t->textHeight()
           << ") runs outside its box (" << boxW << " x " << boxH << ")";
      faults.push_back(what.str());
    }
  });
  return faults;
}

}  // namespace test_support
