// What level 1's three close-ups with a board share (panel 6's dial lock,
// panel 15's tile swap, panel 24's lamp board; levels/level1/dial_lock.cpp,
// tile_swap.cpp, lamp_board.cpp): the step clip, the solve bar and hint
// button placed over the board, the copy of the panel's text hint card, and
// what a board solved by play takes away.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "level/step_chain.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/display/movie_clip.h"

namespace level1::boards {

// The boards' grid: twelve cells a1..a12 in 4 columns and 3 rows, numbered
// row by row from the top left. Each cell's orthogonal neighbours in the
// order they are searched, 0 ending a shorter list (entry 0 unused). The
// tile swap's `puz15adjarr` and the lamp board's `cArrz21` are this table.
constexpr int kCells = 12;
using Neighbours = std::array<int, 4>;
inline constexpr std::array<Neighbours, kCells + 1> puz15adjarr = {{
    {},
    {2, 5},
    {1, 3, 6},
    {2, 7, 4},
    {8, 3},
    {1, 9, 6},
    {2, 10, 5, 7},
    {3, 11, 6, 8},
    {4, 12, 7},
    {5, 10},
    {6, 9, 11},
    {7, 10, 12},
    {8, 11},
}};
inline constexpr const auto& cArrz21 = puz15adjarr;

// The close-up K's panel clip path ("panell.n<K>"), its step clip's path
// (n<K>.mc<K>.mc<K>a) and that clip, or null.
std::string panelPath(int k);
std::string stepPath(int k);
std::shared_ptr<rt::MovieClip> stepClip(Rgamecontainer1& l, int k);

// The set-up of close-up K: its panel prepared, its text card's copy shown
// or hidden (see showCardCopy), its step rows bound and its chain started.
void setUpPanel(Rgamecontainer1& l, int k, const char* slide, std::int32_t read, bool unsolved,
                std::span<const level::StepRow> steps);

// Step "a1" of a board's close-up while the board is unsolved: once
// `unlocked`, the need spot over the board hidden and the solve bar placed;
// the board set up (`setUp`) in any case.
void boardStep(Rgamecontainer1& l, int k, const std::shared_ptr<rt::MovieClip>& clip, bool unlocked,
               void (Rgamecontainer1::*setUp)());

// The solve bar into n<K>'s holder solveUI2, its presses to the solve bar's
// handler, and the hint button into hintUI2, its presses to the hint script.
void placeSolveBar(Rgamecontainer1& l, int k);

// The small copy of the text hint card `slide` of n<K>: shown only when its
// card has been read (`read` >= 1), the board is unsolved and the panel's
// close button shows (the zoom-in has ended); else hidden.
void showCardCopy(Rgamecontainer1& l, int k, const char* slide, std::int32_t read, bool unsolved);

// A board solved by play: its card copy hidden, the hint button taken out of
// hintUI2 and the solve bar's holder solveUI2 hidden.
void takeBoardHelpAway(Rgamecontainer1& l, int k, const char* slide);

// A board's goal met by play: the cue "complete" and input off; `delayMs`
// later, once only (while the counter is below 1), the counter 1 (saved),
// the help taken away, and the step clip playing on from "a1" to the
// panel's next step, which turns input on.
void boardSolved(Rgamecontainer1& l, int k, const char* slide, level::IntKey counter, double delayMs);

// Cell n (a<n>) of a board, and the filters of all twelve removed.
std::shared_ptr<rt::MovieClip> cell(const std::shared_ptr<rt::MovieClip>& board, int n);
void clearCells(const std::shared_ptr<rt::MovieClip>& board);
// The number of a board cell or dial from its name without its first letter
// ("a7" and "n7" are 7); 0 for none.
int cellNumber(const rt::DisplayObject* cell);

}  // namespace level1::boards
