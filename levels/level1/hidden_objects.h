// Level 1's two hidden-object pictures, "zoom3" (room 1's attic) and "zoom5"
// (the cellar of room 3): one routine over one table of what differs between
// them (levels/level1/hidden_objects.cpp).
//
// The scene clip (`zm3`, `zm5`, a child of the level timeline) holds the
// background `touch`, the objects `q<n>`, the list `objframe` (frame 1 the
// first page's pictures `i<n>`, frame 2 the second's), the budget text `txt`,
// the tip `tt` (labels "a1" at rest and "a2" at the end of its animation, its
// language clip `txt1`), the hint button `fhint`, the skip button `skipbtn`
// and the reward panel `hidenpanel` (`panel`, `collect`, the reward clip `obj`
// with "a1" and "a2", and `obj1`). zoom3 adds the stand-in pictures `p1`, `p3`,
// `p7` that fly in place of objects 1, 3 and 7, the waypoint `mc` and the
// landing marks `k1`..`k8` over its list. The back button `downbtn` lies on
// the timeline beside the scene; the level's press listener takes it back to
// `backFrame`.
//
// Every find, page turn, reward state and zoom5 miss is written as it
// happens; the scene is rebuilt from them at each arrival.
#pragma once

#include <cstdint>
#include <span>

#include "level/level_progress.h"

namespace rt {
class Event;
}

namespace level1 {

class Rgamecontainer1;

// One object of a picture: its counter, the stand-in picture that flies in
// its place (zoom3's objects 1, 3 and 7; null: the object itself flies) and,
// in zoom5, the fixed point of the scene clip where it lands.
struct HiddenObject {
  level::IntKey counter;
  const char* standIn = nullptr;
  double landX = 0;
  double landY = 0;
};

// What a background tap does.
enum class BackgroundTaps {
  Watch,   // feeds the rapid-tap watch (zoom3)
  Budget,  // spends one of the misses (zoom5)
};

// Everything in which the two pictures differ.
struct HiddenScene {
  const char* label;                       // the timeline's label
  const char* clip;                        // the scene clip
  std::span<const HiddenObject> objects;   // object n is q<n>, its list picture i<n>
  std::size_t pageOne;                     // how many of them the first page lists
  level::IntKey page;                      // 0 page 1, 1 page 2, 2 all found
  level::IntKey reward;                    // 0 open, 1 waiting, 2 collected
  level::IntKey budget;                    // the budget value shown in `txt`
  const char* room;                        // where the back button and the reward lead
  std::int32_t item;                       // the reward item
  BackgroundTaps taps;
  bool viaWaypoint;                        // the flight: raised, via `mc` to the mark k<n>, taking
                                           // the list picture's size (else one leg to the point)
  bool hideAfterFind5;                     // object 5 is hidden after its find (else alpha 0)
  bool secondPageDeaf;                     // the second page's objects take no presses on page 1
  const char* languageText;                // the button text set to the language at entry
  bool tipRestartsTick;                    // the end of the tip starts the watch's tick again
  void (Rgamecontainer1::*collect)(rt::Event&);
};

const HiddenScene& zoom3Scene();
const HiddenScene& zoom5Scene();

// The operations of a picture, by the names its listeners and labels use:
// the set-up (zoom3Handler, zoom5Handler) is in levels/level1/scenes.h.
namespace hidden {
// rodclick1..8, rodclick51..512: a press on object n (1-based).
void objectPressed(Rgamecontainer1& level, const HiddenScene& scene, std::size_t n);
// twnend3a..l, twnend5a..h: the end of object n's flight.
void found(Rgamecontainer1& level, const HiddenScene& scene, std::size_t n);
// checkfunn, checkfunn5: the page turn and the completion.
void checkPages(Rgamecontainer1& level, const HiddenScene& scene);
// colfun, colfun5.
void collect(Rgamecontainer1& level, const HiddenScene& scene);
// touchclick9 with zoomtimefun9, touchclick5.
void backgroundPressed(Rgamecontainer1& level, const HiddenScene& scene);
}  // namespace hidden

}  // namespace level1
