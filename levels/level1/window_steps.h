// What the item windows with puzzles (iner3, iner4, iner5) share: the
// window clip, a need spot that asks for a clue, and the level's hint button
// placed into the window or taken out of it.
#pragma once

#include <memory>

#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/movie_clip.h"

namespace level1 {

// The window clip `mc` of the close-up panel.
std::shared_ptr<rt::MovieClip> windowClip(Rgamecontainer1& level);

// A puzzle's clue gate: while closed, the window's `objtext` stays shown and
// its press gives the need message; once open, `objtext` hides and the
// level's hint button goes into the window's `hintUI2`, a press asking for a
// hint.
void clueGate(Rgamecontainer1& level, const std::shared_ptr<rt::MovieClip>& window, bool open);

// The level's hint button out of the window's `hintUI2`, when it is there.
void hintButtonOut(Rgamecontainer1& level, const std::shared_ptr<rt::MovieClip>& window);

// A text-hint card of the window: shown while its flag is 1 and its puzzle
// unsolved.
void showCard(const std::shared_ptr<rt::MovieClip>& window, const char* card, bool shown);

}  // namespace level1
