// Level 1's rooms 2 and 3 in a test: a close-up opened as its room opens it,
// through the room's hotspot `mov<K>` or at once (as at the end of its
// zoom-in), for tests of the close-ups and props of those rooms.
#pragma once

#include <memory>
#include <string>

#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/shape.h"

namespace test_support {

// Room hotspot `mov<K>` of the room shown: the timeline's own when it has
// one, else a stand-in of that name (a 160 by 120 box at x, y, shown or
// hidden as asked) that opens close-up K as a hotspot does.
inline std::shared_ptr<rt::DisplayObject> roomHotspot(level1::Rgamecontainer1& l, int k, double x, double y,
                                                      bool shown = true) {
  const std::string name = "mov" + std::to_string(k);
  if (auto own = rt::partOf(l.gameMc, name)) return own;
  auto spot = std::make_shared<rt::MovieClip>();
  spot->setName(name);
  auto box = std::make_shared<rt::Shape>();
  box->addRect(0, 0, 160, 120, 0xC9A45C);
  spot->addChild(box);
  spot->setX(x);
  spot->setY(y);
  spot->setVisible(shown);
  spot->addEventListener(rt::events::press,
                         rt::DisplayObject::Listener::method(static_cast<level::GameContainer*>(&l),
                                                             &level::GameContainer::phitfun));
  l.gameMc->addChild(spot);
  return spot;
}

// Close-up K shown at once, its clips made afresh, with its set-up run
// twice, as the start and the end of its zoom-in run it.
inline void showCloseUp(level1::Rgamecontainer1& l, int k) {
  auto panel = rt::partOf(l.gameMc, "panell");
  auto clip = std::dynamic_pointer_cast<rt::MovieClip>(panel);
  if (!clip) return;
  clip->setVisible(true);
  clip->gotoAndStop(k == 1 ? 2 : 1);
  clip->gotoAndStop(k);
  l.str = std::to_string(k);
  l.moviefun();
  rt::show(rt::partOf(panel, "but"), true);
  l.moviefun();
}

}  // namespace test_support
