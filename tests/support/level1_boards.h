// Level 1's close-ups with boards (panel 6's dial lock, panel 15's tiles,
// panel 24's lamps) in a headless run: opening a close-up as its room's
// hotspot does, and reading and playing its board by presses through the
// driver. Header-only, on the game.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "level/game_container.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"

namespace test_support::boards {

// The close-up K opened as a press on its room's hotspot mov<K> opens it
// (phitfun), from a stand-in hotspot of that name: the rooms' own hotspots
// are the rooms' concern. The zoom-in then takes the shell's ZoomSpeed.
inline void openCloseUp(level::GameContainer& level, int k) {
  auto hotspot = std::make_shared<rt::MovieClip>();
  hotspot->setName("mov" + std::to_string(k));
  rt::Event press(rt::events::press);
  hotspot->addEventListener(rt::events::press, rt::DisplayObject::Listener::method(&level, &level::GameContainer::phitfun));
  hotspot->dispatchEvent(press);
}

// The step clip of close-up K and, below it, its board's parts.
inline std::string stepPath(int k) {
  const std::string n = std::to_string(k);
  return "panell.n" + n + ".mc" + n + ".mc" + n + "a";
}

// The packaged level 1 movie's text.
inline std::string level1Movie(app::HeadlessDriver& d) {
  std::ifstream in(d.application()->dataDir() / "movies/DE_1.movie", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lock's solution, one winning frame per dial (dials 1, 6 and 10 also
// take frame 4), and its start (FinalArr1), both from dial 1.
inline constexpr std::array<int, 10> kDialsSolved = {2, 4, 3, 3, 1, 2, 2, 4, 2, 2};
inline constexpr std::array<int, 10> kDialsStart = {1, 2, 3, 1, 2, 3, 3, 4, 1, 1};
inline constexpr int kDialFrames = 4;

// The tile swaps that solve panel 15's board from its start, in order.
inline const std::vector<std::pair<int, int>> kTileSwaps = {{2, 6}, {7, 11}, {6, 7}, {5, 6}, {6, 10}, {8, 12}, {7, 8}};

// The lamp board's clicks that light lamp z1 from the start, then z2.
inline const std::vector<int> kLampClicksA = {1, 5, 6, 2, 3, 4, 8, 7, 6, 10, 11};
inline const std::vector<int> kLampClicksB = {10, 6, 2, 3, 4, 8, 12, 11};

}  // namespace test_support::boards
