// Level 1's three tasks: when each counts as achieved, and the rule that the
// rooms and the steps test at their places. The pop-up, the tick and the
// completion hand-shake are the level framework's (level/task_list.cpp).
#include "levels/level1/rgamecontainer1.h"

namespace level1 {

namespace {

struct Task {
  std::int32_t Rgamecontainer1::*state;
  level::IntKey key;
  bool (*achieved)(const Rgamecontainer1&);
};

const Task kTasks[] = {
    {&Rgamecontainer1::tasvar1, level::key::tasvar1, [](const Rgamecontainer1& l) { return l.puzzle7 >= 2; }},
    {&Rgamecontainer1::tasvar2, level::key::tasvar2, [](const Rgamecontainer1& l) { return l.puzzle13 >= 1; }},
    {&Rgamecontainer1::tasvar3, level::key::tasvar3,
     [](const Rgamecontainer1& l) {
       return l.puzzle17 >= 2 && l.puzzle33 >= 2 && l.puzzle32 >= 3 && l.puzzle31a >= 1;
     }},
};

// The six hidden-box tray pieces, each in once its counter is at least 1.
constexpr std::int32_t Rgamecontainer1::*kTrayPieces[] = {
    &Rgamecontainer1::puzzle51,  &Rgamecontainer1::puzzle11b, &Rgamecontainer1::puzzle11c,
    &Rgamecontainer1::puzzle16b, &Rgamecontainer1::puzzle22a, &Rgamecontainer1::puzzle15b,
};

}  // namespace

void Rgamecontainer1::taskRule(int k) {
  if (k < 1 || k > static_cast<int>(std::size(kTasks))) return;
  const Task& task = kTasks[k - 1];
  if (this->*task.state >= 2 || !task.achieved(*this)) return;
  this->*task.state = 1;
  keepProgress(task.key);
  taskappearfun();
}

void Rgamecontainer1::checkBagPieces() {
  for (auto piece : kTrayPieces)
    if (this->*piece < 1) return;
  HidPuzvar1 = 1;
  keepProgress(key::HidPuzvar1);
}

}  // namespace level1
