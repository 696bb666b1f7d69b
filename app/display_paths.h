// Paths of display objects as the headless driver writes and reads them.
//
// A path is a list of segments separated by dots, followed down from the main
// timeline; "." is the main timeline itself, "stage" the stage, and a path
// that starts with "stage." is followed down from the stage (for what lies
// outside the main timeline, such as the start-up error screen). A segment
// selects one child of the container reached so far:
//
//   NAME        the lowest child with that instance name
//   NAME[K]     the K-th child (from 0, bottom first) with that instance name
//   @CLASS      the lowest child of that class (its linkage or registered
//               class name, as `get` answers it in `class`)
//   @CLASS[K]   the K-th child of that class
//   #N          the child at index N (from 0, bottom first)
//
// so "Lmc.#0.@LanguageButton[2]" is the third LanguageButton of the first
// child of Lmc. The paths written (pathOf) use the instance name where it is
// one that a segment can hold, NAME[K] when lower siblings have it too, and
// #N for an object without one (or with a name a segment cannot hold: one
// with a blank, a dot or a bracket, or that starts with # or @); a path
// written reads back to the same object as long as the display list is
// unchanged.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/display/container.h"
#include "runtime/display/display_object.h"
#include "runtime/display/stage.h"

namespace app {

// The path of an object on the stage; the empty string when it is not on one.
std::string pathOf(const rt::DisplayObject& object);

// The segment that selects child among the children of parent.
std::string segmentOf(const rt::DisplayObject& child, const rt::Container& parent);

struct PathLookup {
  std::shared_ptr<rt::DisplayObject> object;  // null when not found
  std::string error;                          // why, when not found
};

// Follows path from the stage and its main timeline (main may be null: the
// main movie is not loaded, and only "stage" paths lead anywhere).
PathLookup findByPath(const std::string& path, rt::Stage& stage, rt::DisplayObject* main);

// True when the object and every one of its ancestors is visible.
bool shownOnScreen(const rt::DisplayObject& object);

// Where a touch of the object lands: the centre of the part of its bounds
// that lies on the stage's area; none when no part does (or it has no size).
std::optional<rt::Point> pressPoint(const rt::DisplayObject& object, rt::Stage& stage);

}  // namespace app
