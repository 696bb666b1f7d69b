// What level 1's full-screen puzzle scenes (the quiz, the knight relay) do
// as they are entered.
#pragma once

#include <memory>

namespace rt {
class DisplayObject;
}

namespace level1 {

class Rgamecontainer1;

// The scene on the timeline becomes the resume point (currentlabel, the
// saved labelname and "saved"), the back button leads to `backTo`, input is
// on, and the HUD, the inventory strip and the close-up panel are out of
// sight (the panel at its frame 1).
void enterPuzzleScene(Rgamecontainer1& level, const char* backTo);

// The scene's clip goes below every named part of the level timeline (its
// holders and overlays: the text card, the puzzle frame, the settings
// panel), just above the scene's background and caption, so that what the
// level shows over a scene is not covered by it.
void underTheLevelsParts(Rgamecontainer1& level, const std::shared_ptr<rt::DisplayObject>& sceneClip);

// A button that takes presses as a whole: a press on its label is a press
// on it (the scene navigation acts by the name of what was pressed).
void pressedAsAWhole(const std::shared_ptr<rt::DisplayObject>& button);

}  // namespace level1
