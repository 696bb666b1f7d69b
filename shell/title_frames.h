// The title screen: frame 10 "Title" (entered from the start-up and from most
// places) and frame 19 "chapterselects" (the same screen entered from the
// level selection's home button, with a lighter set-up), and frame 16 (the
// label "profilepanel"), which wires its two buttons and passes on to the
// level selection.
//
// The frames' scripts run on every entry and set the screen up again: they
// show, hide and fill the controls the main movie places on frames 10 and 19
// and wire them to their operations (registering an operation again on a
// later entry has no further effect).
#pragma once

#include "shell/part.h"

namespace shell {

class TitleFramesPart : public ShellPart<TitleFramesPart> {
 public:
  static constexpr const char* kPartName = "shell::TitleFramesPart";

#define DH_PART_TABLE "shell/title_frames_fields.def"
#include "shell/part_members.inc"

  // News controls show from this many completed levels on.
  static constexpr int kNewsFromLevels = 3;
  // The silver-key counter and its convertor button show from this many
  // silver keys on.
  static constexpr double kSilverKeysShownFrom = 10;
  // The player name given when there is none.
  static constexpr const char* kDefaultPlayerName = "Player0001";
  // The store pages of the maker's other games in the settings.
  static constexpr const char* kSiblingGamesSetting = "promotion.siblingGames";

  // The frame scripts (GameShell registers them on its frames).
  void titleFrame();           // frame 10, "Title"
  void chapterselectsFrame();  // frame 19, "chapterselects"
  void profileFrame();         // frame 16, "profilepanel"

  // Gives the player name nameStr its default when it is empty.
  void FFun();

 private:
  // The controls both title frames wire and show alike.
  void showNewsControls();
  void wireCounterControls();
  void showCurrencies(bool withSilver);
  void wireAchievements();
  void reopenSettingsAfterLanguage();
  void openDailyRewardWhenDue();
  void setPromotionLinks();
  void makeWheels();
};

}  // namespace shell
