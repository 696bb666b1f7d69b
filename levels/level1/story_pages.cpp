// Level 1's story pages: pages 2 to 9 tell the intro (the cut-scene clip
// `zm1` plays on from "a" + the page), 10 to 12 the ending (`zm2`), and 13 is
// read in close-up panel 9; closing page 9 also starts the music again.
#include "level/game_container.h"
#include "levels/level1/rgamecontainer1.h"

namespace level1 {

namespace {

constexpr level::StoryPage kPages[] = {
    {2, "L1_starttext_1", "L1_starttextname_1", "zm1", "a2", false},
    {3, "L1_starttext_2", "L1_starttextname_1", "zm1", "a3", false},
    {4, "L1_starttext_3", "L1_starttextname_1", "zm1", "a4", false},
    {5, "L1_starttext_4", "L1_starttextname_1", "zm1", "a5", false},
    {6, "L1_starttext_5", "L1_starttextname_1", "zm1", "a6", false},
    {7, "L1_starttext_6", "L1_starttextname_1", "zm1", "a7", false},
    {8, "L1_starttext_7", "L1_starttextname_1", "zm1", "a8", false},
    {9, "L1_starttext_8", "L1_starttextname_2", "zm1", "a9", true},
    {10, "L1_starttext_9", "L1_starttextname_2", "zm2", "a2", false},
    {11, "L1_starttext_10", "L1_starttextname_1", "zm2", "a3", false},
    {12, "L1_starttext_11", "L1_starttextname_4", "zm2", "a4", false},
    {13, "L1_starttext_12", "L1_starttextname_2", nullptr, nullptr, false},
};

}  // namespace

std::span<const level::StoryPage> Rgamecontainer1::storyPages() const { return kPages; }

}  // namespace level1
