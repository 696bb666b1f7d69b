// Promotion packages the tests serve or store (data only, placeholder art):
// the new-game movie with its icon class "newgame1", the full-screen
// new-release movie and the exit movie with its promotion root.
#pragma once

#include <string>

namespace test_support {

// The new-game movie: txt, the intro newReleaseButton_mc (frame 1 stops;
// frames 2 to 6 play) holding the install button, remind_mc, close_mc,
// dont_mc; and the icon class newgame1 (unless withoutIcon).
inline std::string newGamePackage(bool withoutIcon = false) {
  std::string text = R"(duskhollow-movie 1
movie newGamepromotionsize3new
root promoRoot
shape promoBack
  round-rect 0 0 1000 600 24 fill #203040 stroke #E0C070 stroke-width 3
end
shape promoButtonBack
  round-rect 0 0 220 72 16 fill #3A4F6A stroke #E0C070 stroke-width 2
end
text promoLine
  size 220 60
  font-size 24
  colour #FFFFFF
  align center
end
text promoHeadline
  size 640 60
  font-size 34
  colour #E8DDB5
  align center
end
clip promoText behaviour LanguageFrames
  place promoHeadline x 0 y 0 text "a new adventure awaits"
end
clip promoInstall behaviour LanguageFrames
  place promoButtonBack
  place promoLine y 6 text "install"
end
clip promoRemind behaviour LanguageFrames
  place promoButtonBack
  place promoLine y 6 text "later"
end
clip promoClose behaviour LanguageFrames
  place promoButtonBack
  place promoLine y 6 text "close"
end
clip promoNever behaviour LanguageFrames
  place promoButtonBack
  place promoLine y 6 text "never"
end
clip promoIntro
  frames 6
  action 1 stop
  place promoInstall name newReleaseButton
end
clip promoRoot
  place promoBack x 460 y 250
  place promoText name txt x 640 y 300
  place promoIntro name newReleaseButton_mc x 850 y 450
  place promoRemind name remind_mc x 560 y 700
  place promoClose name close_mc x 560 y 700
  place promoNever name dont_mc x 1140 y 700
end
)";
  if (!withoutIcon)
    text += R"(shape iconBack
  round-rect 0 0 80 80 12 fill #C04040
end
clip iconClip class newgame1
  place iconBack
end
)";
  return text + "end-movie\n";
}

// The full-screen movie: newRelease shows slot n at frame n.
inline std::string fullPackage() {
  return R"(duskhollow-movie 1
movie NewlyReleasedFull
root fullRoot
shape fullBack
  rect 0 0 1280 630 fill #302040
end
shape fullButton
  round-rect 0 0 220 72 16 fill #3A4F6A
end
text fullLine
  size 220 60
  font-size 28
  colour #FFFFFF
  align center
end
clip fullText behaviour LanguageFrames
  place fullLine text "just released"
end
clip fullInstall
  place fullButton
  place fullText name txt
end
clip release
  frames 4
  action 1 stop
  action 2 stop
  action 3 stop
  action 4 stop
  place fullText name txt x 530 y 100
  place fullInstall name newReleaseButton x 530 y 400
  place fullButton name cls x 1040 y 20
end
clip fullRoot
  place fullBack
  place release name newRelease
end
end-movie
)";
}

// The exit movie: its root is the promotion root, with the new release's
// name, the three name lists and the four tiles, each with its link.
inline std::string exitPackage(const std::string& link) {
  return R"(duskhollow-movie 1
movie Exit_promo
root exitRoot
shape tileBack
  round-rect 0 0 200 200 16 fill #405060
end
text nameText
  size 200 40
  font-size 24
  colour #FFFFFF
end
container recommendedNames
  place nameText text "Ember Road"
end
container trendingNames
  place nameText text "Ash Hollow"
  place nameText text "Cinder Gate"
end
container latestNames
  place nameText text "Lantern Keep"
end
clip tile
  place tileBack
  place nameText name link hidden text ")" + link + R"("
end
clip exitRoot behaviour ExitPromotionRoot
  place nameText name newGameName text "Moth Tower"
  place recommendedNames name RecomondedGame_Name hidden
  place trendingNames name TrendingGameGame_Name hidden
  place latestNames name LatestGameGame_Name hidden
  place tile name newrelease x 100 y 100
  place tile name recommended x 400 y 100
  place tile name trending x 700 y 100
  place tile name latest x 1000 y 100
end
end-movie
)";
}

// An announcement of another game (the fields the show rules read).
inline std::string announcement(const std::string& changeId = "1", const std::string& promoId = "com.example.moth",
                                const std::string& link = "https://store.example.com/apps/details?id=com.example.moth",
                                int maxSessions = 0, int movieVersion = 1) {
  return "<promo><NewGameLaunch id=\"YES\"/><NewGamelink id=\"" + link + "\"/><ChangeId id=\"" + changeId +
         "\"/><MaxsessionId id=\"" + std::to_string(maxSessions) + "\"/><NewGameName id=\"moth\"/><duskhollow id=\"" +
         std::to_string(movieVersion) + "\"/><PromoID id=\"" + promoId + "\"/></promo>";
}

}  // namespace test_support
