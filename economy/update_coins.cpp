// The counter refresh: every balance shown on whatever screen is up, then the
// balances written into the save record.
#include <string>
#include <string_view>

#include "economy/economy_part.h"
#include "level/level_container.h"
#include "runtime/display/container.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using ObjectPtr = std::shared_ptr<rt::DisplayObject>;

// Writes a balance into the text field at the dotted path, when there is one.
void show(const ObjectPtr& from, std::string_view path, double balance) {
  rt::setNumberText(rt::pathOf(from, path), balance);
}

bool shown(const ObjectPtr& clip) { return clip && clip->visible(); }

}  // namespace

void EconomyPart::updateCoins() {
  shell::GameShell& gs = shell();
  const ObjectPtr self = gs.self();

  // The mirror of the gold coins that the level container reads.
  gs.TotalHintCount = gs.NewTotalHintCount;
  gs.keep<shell::saved::Key::TotalHintCount>();

  gs.updateCoins1();

  // Panels that exist from the menu entry frame on, each only while shown.
  if (gs.currentFrame() >= 9) {
    if (ObjectPtr popup = rt::partOf(self, "slrewardadpopup"); shown(popup)) {
      show(popup, "slcoinsss", gs.TotalsilverkeyCount);
    }
    if (ObjectPtr page = rt::partOf(self, "minigametitle"); shown(page)) {
      show(page, "sctxt", gs.TotalsilvercoinCount);
      show(page, "sktxt", gs.TotalsilverkeyCount);
    }
    if (shown(mcEarnCoins)) {
      ObjectPtr inner = rt::partOf(mcEarnCoins, "mcEarnCoins");
      show(inner, "TtxtCoins1", gs.NewTotalHintCount);
      show(inner, "TtxtCoins2", gs.NewTotalKeyCount);
      show(inner, "TtxtCoins3", gs.TotalsilvercoinCount);
      show(inner, "TtxtCoins4", gs.TotalsilverkeyCount);
    }
  }

  // A level is loaded exactly when the level layer has a child.
  auto layer = std::dynamic_pointer_cast<rt::Container>(rt::partOf(self, "MC1"));
  if (layer && layer->numChildren() > 0) {
    ObjectPtr movie = gs.MainRefMc ? gs.MainRefMc : layer->getChildAt(0);
    ObjectPtr container = rt::partOf(movie, "gamecontainer");
    auto timeline = std::dynamic_pointer_cast<rt::MovieClip>(rt::partOf(container, "gameMc"));
    if (timeline) {
      const std::string label = timeline->currentLabel();
      auto* level = dynamic_cast<level::LevelContainer*>(container.get());
      // Out of play the level shows no play HUD.
      if (!level::isOutOfPlayLabel(label)) {
        if (level) level->SupFun();
        // The container holds its HUD in the interface's member; the HUD
        // itself lies in the level timeline's holder, not below the container.
        ObjectPtr hud =
            level && level->mcGamePlayUI ? ObjectPtr(level->mcGamePlayUI) : rt::partOf(container, "mcGamePlayUI");
        show(hud, "store1.tCoin_txt", gs.TotalGemCount);
        show(hud, "hcount.tCoin_txt", gs.NewTotalHintCount);
        show(hud, "Scount.SCoin_txt", gs.silvercoin);
        show(hud, "scount.tCoin_txt", gs.NewTotalSkipCount);
        show(hud, "vcount.tCoin_txt", gs.TotalGemCount);
        show(hud, "slivercount.silverc_txt", gs.TotalsilvercoinCount);
        show(hud, "sliverkcount.silverk_txt", gs.TotalsilverkeyCount);
        if (level) level->updateCoins();
      } else if (label == "cong") {
        ObjectPtr panel =
            level && level->mcGameCong ? ObjectPtr(level->mcGameCong) : rt::partOf(container, "mcGameCong");
        show(panel, "starText", gs.NewTotalHintCount);
        show(panel, "starTextkey", gs.NewTotalKeyCount);
        show(panel, "silverc_txt", gs.TotalsilvercoinCount);
        show(panel, "congslkvalue.silverk_txt", gs.TotalsilverkeyCount);
      }
    }
  }

  const std::string screen = gs.currentLabel();
  if (screen == "Title" || screen == "chapterselects") {
    show(self, "coins_mc.txtCoins", gs.NewTotalHintCount);
    show(self, "coins_mc3.txtCoins", gs.NewTotalKeyCount);
    show(self, "starTextslc", gs.TotalsilvercoinCount);
    show(self, "keyvaluet.starTextslk", gs.TotalsilverkeyCount);
  }

  // The counters' keys; MainStorage adds tcoin.
  using shell::saved::Key;
  gs.keep<Key::TotalHintCount>();
  gs.keep<Key::NewTotalHintCount>();
  gs.keep<Key::TotalGemCount>();
  gs.keep<Key::NewTotalSkipCount>();
  gs.keep<Key::NewTotalKeyCount>();
  gs.keep<Key::TotalsilvercoinCount>();
  gs.keep<Key::TotalsilverkeyCount>();
  gs.MainStorage();
}

}  // namespace economy
