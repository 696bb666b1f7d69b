// The root of the exit-promotion package: the one promotion root class a
// promotion package may name (besides its own data). The package places, as
// the root's children,
//   newGameName                          a text: the new-release game's name
//   RecomondedGame_Name, TrendingGameGame_Name, LatestGameGame_Name
//                                        containers of texts: the names, from 0
//   newrelease, recommended, trending, latest
//                                        the tiles, each holding a text `link`
// On content ready the root copies the names into its members (the text
// newGameName and the three lists) and wires each tile's press to its
// callback. Nothing of the shell is reachable from it but the callback set
// that getAccessToPromotion hands it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/display/movie_clip.h"

namespace menus {

struct ExitPromotionAccess {
  std::function<void(const std::string&)> newRelease, recommended, trending, latest;
  // The five counters, read and written by name: promocategory,
  // Recomanded_promo_count, Trending_promo_count, Latest_promo_count,
  // newrelease_promo_count (an unknown name reads 0 and writes nothing).
  std::function<std::int32_t(const std::string&)> counter;
  std::function<void(const std::string&, std::int32_t)> setCounter;
  std::function<void()> promo_variable_save;
};

class ExitPromotionRoot : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "ExitPromotionRoot";

  void getAccessToPromotion(ExitPromotionAccess access, std::string packageId);
  const std::string& packageId() const { return packageId_; }
  bool hasAccess() const { return static_cast<bool>(access_.newRelease); }

 protected:
  void onContentReady() override;

 private:
  void tilePressed(const char* tile, const std::function<void(const std::string&)>& callback);

  ExitPromotionAccess access_;
  std::string packageId_;
};

}  // namespace menus
