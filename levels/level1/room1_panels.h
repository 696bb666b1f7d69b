// Room 1's close-up panels (levels/level1/room1_panels.cpp): the tables of
// their step chains, and the move from one open panel to another.
#pragma once

#include <span>
#include <vector>

#include "level/step_chain.h"

namespace level1 {

class Rgamecontainer1;
using L1 = Rgamecontainer1;

// A panel's step chain: its rows on the step clip n<K>.mc<K>.mc<K>a.
struct PanelChain {
  int panel;
  std::span<const level::StepRow> rows;
};
const std::vector<PanelChain>& room1PanelChains();

// The open panel becomes panel k: the open-panel number, the panel clip at
// its label and its set-up.
void moveToPanel(Rgamecontainer1& level, int k);

}  // namespace level1
