// Level 1's room rules and silver markers (levels/level1/room_rules.cpp), as
// tables the rooms' refresh `updatecheckFun` applies.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace level1 {

class Rgamecontainer1;

// A silver marker `sl<number>` of a room: shown (its press the silver
// pick-up) unless the pick-up was paid, and hidden as well after the level's
// first clear when so marked.
struct RoomMarker {
  int room;
  int number;
  bool hiddenAfterFirstClear;
};
std::span<const RoomMarker> roomMarkers();

// A part of a room the rules touch: its path in the level timeline, and the
// label it is sent to (null: shown, hidden or wired).
struct RoomRulePart {
  int room;
  std::string path;
  const char* label;
};
std::vector<RoomRulePart> roomRuleParts();

// The rule table's rows of the room, top to bottom.
void applyRoomRules(Rgamecontainer1& level, int room);

}  // namespace level1
