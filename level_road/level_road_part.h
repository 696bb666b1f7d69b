// The level road's part of the hub: chapters, level selection, level movies,
// completion. Its transient fields are in level_road/level_road_fields.def.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/value/value.h"
#include "shell/part.h"

namespace rt {
class ClassDomain;
class DisplayObject;
class Event;
}  // namespace rt

namespace level_road {

class LevelRoadPart : public shell::ShellPart<LevelRoadPart> {
 public:
  static constexpr const char* kPartName = "level_road::LevelRoadPart";

#define DH_PART_TABLE "level_road/level_road_fields.def"
#include "shell/part_members.inc"

  // ---- the chapter tiles of the title screens ----
  // The strip game_select1.game_select holds the tiles game1 ... game6: tiles
  // 1 to 5 choose a chapter, tile 6 opens the store page of another of the
  // maker's games.
  static constexpr int kChapterTiles = 6;
  static constexpr int kChapters = 5;
  // The first and the last level of each chapter.
  struct ChapterRange {
    int first;
    int last;
  };
  static constexpr ChapterRange kChapterRanges[kChapters] = {{1, 10}, {11, 30}, {31, 55}, {56, 75}, {76, 95}};
  // The settings key of the store page that tile 6 opens.
  static constexpr const char* kStoreTileSetting = "promotion.chapterTile";

  // Prepares the six tiles: the name clips of tiles 1, 2, 3 and 6 on the
  // frame of the current language, every tile on frame 1 with its selection
  // mark hidden, and the release of each press area levelse<k> wired to
  // game_selection.
  void init_game_select();
  // Release handler of the press areas: the click sound, gameno from the
  // area's name, the area on its pressed frame; a chapter (1 to 5) hides the
  // strip and goes to "selectionLevel", tile 6 opens its store page and stays.
  void game_selection(rt::Event& event);
  // Counts the completed levels of each chapter from the completion map into
  // ct1 ... ct5 (a key set each time a count rises) and shows each count on
  // its tile as two digits at least.
  void levelCompleted();
  // The reward-multiplier badge rwdbtn: frame 3 for 4x, 2 for 3x, 1 for 2x,
  // else 4; the highest multiplier wins.
  void rwdbtfun();
  // Grants seven days without adverts, counted by the economy's day check.
  void AdsFreeFin();

  // ---- not built yet ----
  // Refreshes the level selection screen's counters.
  void updateCoins1();
  // Loads the packaged level movie named in strUrl (not built yet).
  void Llod();
  // Loads the packaged mini-game movie named in strUrl3 (not built yet).
  void Llod3();

  // Frame 16's controls: back to the title with the click sound, and the
  // earn page.
  void onclcikHomebtn(rt::Event& event);
  void onclcikmcearn1(rt::Event& event);
  // ---- the return from the language panel (level_road/language_return.cpp) ----
  // Whether a level movie is loaded: the level layer MC1 holds it.
  bool levelLoaded();
  // The press of the language panel's continue button: the language is
  // confirmed (LangPanelSaw), the panels that show language texts are
  // prepared again, and the shell goes to "Title", or back into the running
  // level when one is loaded; then the automatic cloud save.
  void Titlecontinuefun1(rt::Event& event);
  // Not built yet: the running level handed over again in the new language.
  void continueIntoLevel();
};

}  // namespace level_road
