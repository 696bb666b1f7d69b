// The chapter tiles of the title screens, the reward-multiplier badge beside
// them and the ad-free grant.
#include <string>
#include <string_view>

#include "level_road/level_road_part.h"
#include "platform/services/services.h"
#include "platform/services/settings.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace level_road {

namespace {

// The three tile methods below all reach the strip by this path from the shell, so renaming either
// clip in the movie breaks the set-up, the hiding and the counters together.
constexpr std::string_view kStripPath = "game_select1.game_select";
constexpr std::string_view kPressAreaPrefix = "levelse";
// The tiles whose name clips carry a frame per language.
constexpr bool kNamedByLanguage[LevelRoadPart::kChapterTiles + 1] = {false, true, true, true, false, false, true};

// Tile numbers start at 1: tileName(3) gives "game3". levelCompleted counts its chapters from 0
// and has to add 1 before it calls this.
std::string tileName(int k) { return "game" + std::to_string(k); }

// The chapter number in a press area's name ("levelse3" is 3); 0 when the
// name has no number after the prefix.
int chapterOf(const std::string& areaName) {
  // A search that may only start at position 0 works as a prefix test, so a name holding "levelse"
  // further on is refused.
  if (areaName.rfind(kPressAreaPrefix, 0) != 0) return 0;
  const std::string digits = areaName.substr(kPressAreaPrefix.size());
  // These tests keep std::stoi from throwing, as it is left with one to three digits. "levelse12"
  // gives 12, while "levelse", "levelse3a" and "levelse1234" give 0.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 3) return 0;
  return std::stoi(digits);
}

// A count of completed levels as the tiles show it: two digits at least.
std::string twoDigits(int count) { return (count < 10 ? "0" : "") + std::to_string(count); }

}  // namespace

// Puts each tile into its resting look and wires its press area to game_selection. That handler
// gets the tile number back from the area's name, so the name built here and the prefix that
// chapterOf strips must stay the same.
void LevelRoadPart::init_game_select() {
  shell::GameShell& g = shell();
  const auto strip = rt::pathOf(g.self(), kStripPath);
  // Counting from 1 means that slot 0 of kNamedByLanguage is padding and is not read.
  for (int k = 1; k <= kChapterTiles; ++k) {
    const auto tile = rt::partOf(strip, tileName(k));
    if (kNamedByLanguage[k]) {
      if (auto name = rt::pathAs<rt::MovieClip>(tile, "txt1")) name->gotoAndStop(g.Language);
    }
    rt::stopAt(tile, 1);
    rt::hide(rt::partOf(tile, "sel"));
    if (auto area = rt::partOf(tile, std::string(kPressAreaPrefix) + std::to_string(k)))
      area->addEventListener(rt::events::release, g.handler(&LevelRoadPart::game_selection));
  }
}

// One handler serves all the tiles. A chapter number leads to the level selection and the last
// tile opens the store page. A name without a usable number gives 0, which does neither, though
// gameno has been overwritten by then.
void LevelRoadPart::game_selection(rt::Event& event) {
  shell::GameShell& g = shell();
  g.btnSoundFun();
  rt::DisplayObject* area = event.currentTarget();
  if (!area) return;
  gameno = chapterOf(area->name());
  if (auto clip = dynamic_cast<rt::MovieClip*>(area)) clip->gotoAndStop(2);
  if (gameno >= 1 && gameno <= kChapters) {
    rt::hide(rt::pathOf(g.self(), kStripPath));
    g.gotoAndStop(std::string("selectionLevel"));
    return;
  }
  if (gameno == kChapterTiles) {
    const shell::Environment& env = shell::Environment::current();
    const std::optional<std::string> page = env.settings->text(kStoreTileSetting);
    // A missing setting and an empty one are treated alike: a warning is logged and no link is
    // opened.
    if (!page || page->empty()) {
      rt::log::warn(std::string("the settings give no store page for the last chapter tile (") + kStoreTileSetting +
                    ")");
      return;
    }
    env.services->links().open(*page);
  }
}

// Recounts each chapter from the completion map instead of adding to the stored numbers, so a
// repeated call with the same map gives the same counts.
void LevelRoadPart::levelCompleted() {
  shell::GameShell& g = shell();
  using shell::saved::Key;
  std::int32_t* const counts[kChapters] = {&g.ct1, &g.ct2, &g.ct3, &g.ct4, &g.ct5};
  const auto keepCount = [&g](int chapter) {
    switch (chapter) {
      case 0: g.keep<Key::ct1>(); break;
      case 1: g.keep<Key::ct2>(); break;
      case 2: g.keep<Key::ct3>(); break;
      case 3: g.keep<Key::ct4>(); break;
      default: g.keep<Key::ct5>(); break;
    }
  };
  const rt::ObjectRef completion = g.sharedobj ? g.sharedobj->getObject("data") : nullptr;
  const auto strip = rt::pathOf(g.self(), kStripPath);
  for (int c = 0; c < kChapters; ++c) {
    std::int32_t& count = *counts[c];
    count = 0;
    // Without a completion map the loop ends before its first pass, so the count stays 0 and the
    // tile shows "00".
    for (int n = kChapterRanges[c].first; n <= kChapterRanges[c].last && completion; ++n) {
      if (completion->getBool("Game" + std::to_string(n)).value_or(false)) {
        ++count;
        // Saved at each step up, so the last save carries the full count: three completed levels
        // save 1, 2 and 3.
        keepCount(c);
      }
    }
    if (auto text = rt::pathAs<rt::TextField>(strip, tileName(c + 1) + ".ltxt1")) text->setText(twoDigits(count));
  }
}

// The tests run from 4X down, so the highest multiplier wins when several flags are set. The badge
// frame is the multiplier less one, and frame 4 stands for no multiplier.
void LevelRoadPart::rwdbtfun() {
  shell::GameShell& g = shell();
  auto badge = rt::pathAs<rt::MovieClip>(g.self(), "rwdbtn");
  if (!badge) return;
  if (g.rewards4X) badge->gotoAndStop(3);
  else if (g.rewards3X) badge->gotoAndStop(2);
  else if (g.rewards2X) badge->gotoAndStop(1);
  else badge->gotoAndStop(4);
}

void LevelRoadPart::AdsFreeFin() {
  shell::GameShell& g = shell();
  using shell::saved::Key;
  if (g.adsFreed) {
    g.entry3 = g.CurrentDayDate;
    g.keep<Key::entry3>();
  }
  g.Dayvalue2 = false;
  g.adsFreed = true;
  g.keep<Key::Dayvalue2>();
  g.keep<Key::adsFreed>();
  g.MainStorage();
  // The clip is tested last and moved only while the shell stands on the game page.
  if (g.currentFrame() >= 9 && g.currentLabel() == "game page" && g.mcEarnCoins) g.mcEarnCoins->setY(0);
}

}  // namespace level_road
