// The player-type pop-up `playerpopup` (expert p1, beginner p2), asked once
// before the first level, and the beginner's free timed offer `offermc`,
// claimed once for 30 minutes of free help.
#include <memory>
#include <string>

#include "economy/economy_part.h"
#include "economy/panel_support.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"

namespace economy {

namespace {

using shell::saved::Key;

constexpr int kOfferFrame = 2;

// The type chosen at a press: its analytics item and whether it is the
// beginner's.
struct PlayerType {
  const char* item;
  bool beginner;
};
constexpr PlayerType kExpert{"EXPERT_PLAYER", false};
constexpr PlayerType kBeginner{"BIGINNER_PLAYER", true};

// The offer's claims: the analytics item and the booster each grants.
struct OfferClaim {
  const char* item;
  void (*grant)(shell::GameShell&);
};
const OfferClaim kClaim30Minutes{"EXPERT_PLAYER_OFFERCLAIMED", [](shell::GameShell& g) { g.up30minsuccess(); }};
const OfferClaim kClaimOneHour{"BIGINNER_PLAYER_OFFERCLAIMED", [](shell::GameShell& g) { g.up1hrsuccess(); }};

void claimOffer(shell::GameShell& g, const OfferClaim& claim) {
  g.logPlayerTypeEvent(claim.item);
  g.btnSoundFun();
  g.OfferPopUpShow = true;
  g.keep<Key::OfferPopUpShow>();
  auto offer = g.getChildByName("offermc");
  rt::stopAt(offer, 1);
  rt::hide(offer);
  claim.grant(g);
}

}  // namespace

void EconomyPart::playerfun() {
  shell::GameShell& g = shell();
  if (g.playertype) return;
  auto popup = g.getChildByName("playerpopup");
  if (!popup) {
    rt::log::warn("the main movie has no player-type pop-up playerpopup on this frame");
    return;
  }
  popup->setVisible(true);
  showLanguage(popup, {"txt", "txt1", "txt2"}, g.Language);
  // On the click, so that the release does not fall through to the title
  // below the closed pop-up.
  for (const char* button : {"p1", "p2"})
    if (auto b = rt::partOf(popup, button))
      b->addEventListener(rt::events::click, g.handler(&EconomyPart::Selecttypefun));
}

void EconomyPart::Selecttypefun(rt::Event& event) {
  shell::GameShell& g = shell();
  const std::string name = event.currentTarget() ? event.currentTarget()->name() : "";
  const PlayerType& type = name == "p1" ? kExpert : kBeginner;
  g.logPlayerTypeEvent(type.item);
  g.btnSoundFun();
  g.ExpertPlayer = !type.beginner;
  g.BiginnerPlayer = type.beginner;
  g.playertype = true;
  g.keep<Key::ExpertPlayer>();
  g.keep<Key::BiginnerPlayer>();
  g.keep<Key::playertype>();
  rt::hide(g.getChildByName("playerpopup"));
  const std::string label = g.currentLabel();
  if (label == "Title" || label == "chapterselects") g.splpurchasefun();
}

void EconomyPart::Freeofferfun() {
  shell::GameShell& g = shell();
  auto offer = std::dynamic_pointer_cast<rt::MovieClip>(g.getChildByName("offermc"));
  if (!offer) {
    rt::log::warn("the main movie has no free offer offermc on this frame");
    return;
  }
  offer->setVisible(true);
  offer->gotoAndStop(kOfferFrame);
  showLanguage(offer, {"txt1", "txt2", "txt3", "txt4", "txt5", "txt6", "claim1"}, g.Language);
  if (auto claim = rt::partOf(offer, "claim1"))
    claim->addEventListener(rt::events::click, g.handler(&EconomyPart::claimfunn1));
}

void EconomyPart::claimfunn1(rt::Event&) { claimOffer(shell(), kClaim30Minutes); }

void EconomyPart::claimfunn2(rt::Event&) { claimOffer(shell(), kClaimOneHour); }

}  // namespace economy
