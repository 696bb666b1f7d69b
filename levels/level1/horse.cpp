// The horse of room 3: it plays its animation once, with input off, when the
// item of its close-up (close-up 19) has been taken, and stands at its end
// from then on.
#include "levels/level1/rgamecontainer1.h"

#include "runtime/display/lookup.h"

namespace level1 {

void Rgamecontainer1::horsefun1() {
  auto horse = partOfLevelAs<rt::MovieClip>("horse");
  if (!horse) return;
  horse->stop();
  if (puzzle19a >= 1) {
    horse->gotoAndStop(std::string("a2"));
  } else if (puzzle19 >= 1) {
    enablefalse();
    horse->gotoAndPlay(std::string("a1"));
  }
}

void Rgamecontainer1::horsefun2() {
  auto horse = partOfLevelAs<rt::MovieClip>("horse");
  if (!horse) return;
  horse->stop();
  if (puzzle19a < 1 && horse->currentLabel() == "a2") {
    enabletrue();
    puzzle19a = 1;
    keepProgress(key::puzzle19a);
    hide(partOfLevel("mov19"));
  }
}

}  // namespace level1
