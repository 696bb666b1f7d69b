// Window iner6, the examine window of item 9: only its art, no steps. Each
// opening marks it seen (ipuzzle6 := 1, saved, whatever it was: any value of
// at least 1 counts as seen), which is the clue panel 24's lamp board waits
// for.
#include "levels/level1/panels.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/lookup.h"

namespace level1 {

void iner6Handler(Rgamecontainer1& l) {
  if (auto window = l.partOfLevelAs<rt::MovieClip>("panell.mc")) window->gotoAndStop(1);
  l.ipuzzle6 = 1;
  l.keepProgress(key::ipuzzle6);
}

}  // namespace level1
