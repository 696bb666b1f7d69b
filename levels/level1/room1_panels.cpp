// The set-ups of close-up panels 1 and 2 of room 1: each registers its
// pick-up unless the item has been taken; panel 1 also holds silver pick-up 1.
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"

namespace level1 {

namespace {

void pickUpPanel(Rgamecontainer1& level, int k, level::IntKey counter) {
  level.preparePanel(k, 1);
  auto pickUp = level.partOfLevel("panell.n" + std::to_string(k) + ".obj" + std::to_string(k));
  if (level.progress.value(counter) >= 1) rt::hide(pickUp);
  else if (pickUp) level.object_takenfun(pickUp, k, std::string(counter.name));
}

}  // namespace

void panelln1fun2(Rgamecontainer1& level) {
  pickUpPanel(level, 1, key::puzzle1);
  level.showSilverMarker(level.partOfLevel("panell.n1.mc1.mc1a.sl1"), 1);
}
void panelln2fun2(Rgamecontainer1& level) { pickUpPanel(level, 2, key::puzzle2); }

}  // namespace level1
