// Level 1's rooms: one row each of the room entry template (its number, the
// overlays its entry resets, its close-up panels, the panel whose `b1` hides
// as it zooms out there, and its own entry steps), and the rooms its
// full-screen puzzle scenes return to.
#include "level/game_container.h"
#include "levels/level1/rgamecontainer1.h"

namespace level1 {

namespace {

using level::Room;

Rgamecontainer1& level1Of(level::GameContainer& c) { return static_cast<Rgamecontainer1&>(c); }

void main1After(level::GameContainer& c) {
  Rgamecontainer1& l = level1Of(c);
  if (l.puzzle91 >= 1 && l.puzzle7 < 2) l.visibletrue(26);
  if (l.task1 < 1 && l.puzzle91 >= 2) l.taskappearfun();
  l.taskRule(1);
}

void main2Before(level::GameContainer& c) {
  Rgamecontainer1& l = level1Of(c);
  l.taskRule(2);
  l.taskRule(3);
}

void main3Before(level::GameContainer& c) {
  Rgamecontainer1& l = level1Of(c);
  if (l.ipuzzle1c < 1 && l.puzzle52 >= 1) l.showChoicePanel();
}

void main4Before(level::GameContainer& c) {
  Rgamecontainer1& l = level1Of(c);
  if (l.tasvar2 < 2) {
    l.tasvar2 = 1;
    l.keepProgress(level::key::tasvar2);
    l.taskappearfun();
  }
}

constexpr unsigned kRoomOverlays = level::kBgfade | level::kBag | level::kHandmc | level::kFailpanel;
constexpr level::PanelRange kNoPanels{};

constexpr Room kRooms[] = {
    {1, kRoomOverlays, {1, 10}, nullptr, nullptr, &main1After},
    {2, kRoomOverlays, {11, 17}, nullptr, &main2Before, nullptr},
    {3, kRoomOverlays | level::kAtxt, {18, 24}, nullptr, &main3Before, nullptr},
    {4, level::kBgfade | level::kBag, {12, 14}, "a12", &main4Before, nullptr},
    {5, level::kBgfade | level::kBag | level::kTut2, {15, 18}, "a17", nullptr, nullptr},
    {6, 0, kNoPanels, nullptr, nullptr, nullptr},
    {7, 0, kNoPanels, nullptr, nullptr, nullptr},
    {8, 0, kNoPanels, nullptr, nullptr, nullptr},
};

constexpr level::SceneReturn kPuzzleReturns[] = {{"zoom51", "main2"}, {"zoom52", "main5"}, {"zoom53", "main5"}};

}  // namespace

std::span<const Room> Rgamecontainer1::rooms() const { return kRooms; }
std::span<const level::SceneReturn> Rgamecontainer1::puzzleReturns() const { return kPuzzleReturns; }

}  // namespace level1
