// The full-screen new-release promotion: the slot pick, the file
// "NewReleaseAlert.xml", the stored movie's replacement and load into the
// layer FullMc, and its showing. Nothing in the game calls PromoteGameFull or
// ShowFullPromotion; they are offered to level movies.
#include <string>

#include "menus/menus_part.h"
#include "menus/promotions.h"
#include "platform/http/loader.h"
#include "platform/services/settings.h"
#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace menus {

namespace {

using Key = shell::saved::Key;
using ObjectPtr = std::shared_ptr<rt::DisplayObject>;

// Ends in "?" because PromoteGameFull appends the loop's timer value, which makes addresses differ
// between requests and keeps a cache from answering with an older file.
constexpr const char* kAlertFile = "externaloffers/multipleoffers/NewReleaseAlert.xml?";
constexpr double kWidth = 1280;
constexpr double kHeight = 630;

// Gives 2 for 1 and otherwise the slot below, so slots 1 to 4 stay in that range and never map to
// themselves.
double neighbour(double slot) { return slot == 1 ? 2 : slot - 1; }

// Slots are kept as double; without the cast, slot 3 would read "f3.000000" and not "f3".
std::string slotAttribute(double slot) { return "f" + std::to_string(static_cast<int>(slot)); }

}  // namespace

std::string MenusPart::fullMovieName() { return "NewlyReleased-FULL" + std::string(rt::kMovieExtension); }

// Picks a slot other than the last one with at most one redraw: if the last was 3 and both draws
// give 3, neighbour makes it 2. The result goes to PromNumFull and is saved as LastClickPromFull.
void MenusPart::CheckPromoNumFull() {
  shell::GameShell& g = shell();
  rt::Random& random = rt::Random::global();
  double slot = static_cast<double>(random.between(1, 4));
  if (slot == g.LastClickPromFull) {
    slot = static_cast<double>(random.between(1, 4));
    if (slot == g.LastClickPromFull) slot = neighbour(slot);
  }
  g.LastClickPromFull = slot;
  // The first pick ever is slot 1, whatever was drawn. The saved PromNumFullSD keeps later calls
  // from coming back here.
  if (g.PromNumFullSD < 1) {
    g.PromNumFullSD = 1;
    g.keep<Key::PromNumFullSD>();
    slot = 1;
    g.LastClickPromFull = 1;
  }
  g.keep<Key::LastClickPromFull>();
  PromNumFull = slot;
}

void MenusPart::PromoteGameFull() {
  shell::GameShell& g = shell();
  shell::Environment& env = shell::Environment::current();
  // The slot must be settled before the answer arrives, since PromoteXMLFull_Complete reads the
  // attributes of PromNumFull.
  CheckPromoNumFull();
  promo::fetchRemoteText(env.settings->promotionBucket() + kAlertFile + std::to_string(env.loop->getTimer()),
                         g.owner(*env.loop), [this](const std::string& text) { PromoteXMLFull_Complete(text); });
}

// Reads the link of the current slot and the change id, which is common to all slots. It must run
// again whenever PromNumFull moves, or the link would belong to the former slot.
void MenusPart::AssignmentsFull() {
  PromoURLFull = promo::remoteText(promo::attributeOf(PromoteXMLFull, "NewLink", slotAttribute(PromNumFull)));
  ChangeIDFull = promo::remoteText(promo::attributeOf(PromoteXMLFull, "ChangedF", "id"));
}

void MenusPart::PromoteXMLFull_Complete(const std::string& text) {
  shell::GameShell& g = shell();
  const std::optional<rt::Value> root = promo::remoteRoot(text);
  if (!root) return;
  // 2.
  PromoteXMLFull = *root;
  AssignmentsFull();
  const std::string promoId = promo::attributeOf(PromoteXMLFull, "PromoID", slotAttribute(PromNumFull));
  // 3.
  if (promo::attributeOf(PromoteXMLFull, "DisplayFullPromo", "id") != "YES") return;
  // 4. A slot promoting this game gives way to its neighbour.
  if (promoId == g.MyAirID) {
    // If slot 3 promotes this game, slot 2 is taken and recorded, and its link is read. If slot 2
    // promotes this game too, nothing is loaded.
    PromNumFull = neighbour(PromNumFull);
    g.LastClickPromFull = PromNumFull;
    g.keep<Key::LastClickPromFull>();
    AssignmentsFull();
    if (promo::attributeOf(PromoteXMLFull, "PromoID", slotAttribute(PromNumFull)) == g.MyAirID) return;
  }
  // 5. The change test, as numbers.
  if (promo::remoteCount(g.CurChangeFull) < promo::remoteCount(ChangeIDFull)) ChangePromoFull();
  else load_PromotionFull();
}

// Reached when the announced change id is the greater one, such as 5 against a recorded 4.
// Removing the stored movie is what forces the download, because load_PromotionFull fetches only
// when the file is missing.
void MenusPart::ChangePromoFull() {
  shell::GameShell& g = shell();
  plat::Storage& storage = *shell::Environment::current().storage;
  if (!storage.exists(fullMovieName())) {
    load_PromotionFull();
    return;
  }
  // A failed deletion leaves CurChangeFull as it was: the next preparation
  // tries again.
  if (!storage.remove(fullMovieName()).ok()) return;
  g.MainStorage();
  load_PromotionFull();
}

void MenusPart::load_PromotionFull() {
  shell::GameShell& g = shell();
  shell::Environment& env = shell::Environment::current();
  // 1. Recorded before a download completes.
  g.CurChangeFull = ChangeIDFull;
  // Saving the id this early does not lose a failed download: the movie is then still missing, and
  // the next preparation downloads it because of that, whatever the ids say.
  g.keep<Key::CurChangeFull>();
  g.MainStorage();
  // 2.
  if (env.storage->exists(fullMovieName())) {
    loadPromotionFull();
    return;
  }
  // A request still running is replaced, so that only the newest one may store a movie.
  if (fullRequest != 0) env.loader->cancel(fullRequest);
  plat::LoadCallbacks callbacks;
  std::weak_ptr<const bool> alive = alive_;
  // Filled in after load returns; a callback whose number differs from fullRequest comes from a
  // replaced request and is dropped.
  auto handle = std::make_shared<std::uint64_t>(0);
  callbacks.onComplete = [this, alive, handle](const plat::LoadedData& data) {
    if (alive.expired() || *handle != fullRequest) return;
    fullRequest = 0;
    if (data.bytes && promo::storePromotion(*data.bytes, fullMovieName())) loadPromotionFull();
  };
  callbacks.onError = [this, alive, handle](const std::string&) {
    if (!alive.expired() && *handle == fullRequest) fullRequest = 0;
  };
  plat::LoadRequest request{PromoFilePathFull, plat::LoadKind::Bytes};
  request.maxBytes = promo::kMaxPackageBytes;
  *handle = env.loader->load(request, std::move(callbacks), g.owner(*env.loop));
  fullRequest = *handle;
}

void MenusPart::loadPromotionFull() {
  // One loader: a later load replaces the movie of an earlier one, and a
  // pending earlier load is dropped.
  if (!fullLoader) fullLoader = promo::newPromotionLoader();
  fullLoader->addCompleteListener(rt::MovieLoader::CompleteListener::method(this, &MenusPart::Promo_READ_CompleteFull));
  (void)promo::loadStoredPromotion(*fullLoader, fullMovieName());
}

// Prepares the loaded movie on FullMc but leaves it hidden; ShowFullPromotion reveals it. Without
// a movie or a layer, isFullXmlComplete is not set.
void MenusPart::Promo_READ_CompleteFull(rt::MovieLoader& loader) {
  shell::GameShell& g = shell();
  const ObjectPtr movie = loader.content();
  auto layer = rt::pathAs<rt::Container>(&g, "FullMc");
  if (!movie || !layer) return;
  const ObjectPtr release = rt::partOf(movie, "newRelease");
  // The slot number is also the frame number of newRelease, so slot 2 shows frame 2.
  rt::stopAt(release, static_cast<int>(PromNumFull));
  isFullXmlComplete = true;
  const rt::Rect bounds = movie->getBounds(movie.get());
  // Guards the divisions against an empty movie. A movie of 640 by 315 is scaled by 2 both ways to
  // fill 1280 by 630.
  if (bounds.width > 0 && bounds.height > 0) {
    movie->setScaleX(kWidth / bounds.width);
    movie->setScaleY(kHeight / bounds.height);
  }
  // FullMc holds at most one promotion movie: the one loader's next load
  // takes the earlier movie off the layer.
  layer->addChild(movie);
  layer->setVisible(false);
  if (const ObjectPtr install = rt::partOf(release, "newReleaseButton"))
    install->addEventListener(rt::events::click, g.handler(&MenusPart::navToPromotionFull));
  if (const ObjectPtr close = rt::partOf(release, "cls"))
    close->addEventListener(rt::events::click, g.handler(&MenusPart::clsPromotion));
  rt::stopAt(rt::partOf(release, "txt"), g.Language);
  rt::stopAt(rt::pathOf(release, "newReleaseButton.txt"), g.Language);
}

void MenusPart::ShowFullPromotion() {
  shell::GameShell& g = shell();
  auto layer = rt::pathAs<rt::Container>(&g, "FullMc");
  const ObjectPtr movie = fullLoader ? fullLoader->content() : nullptr;
  // Before the movie is loaded and on the layer, the call does nothing and leaves onetime unset,
  // so the first showing is not used up.
  if (!isFullXmlComplete || !layer || !movie || movie->parent() != layer.get()) return;
  const ObjectPtr release = rt::partOf(movie, "newRelease");
  // 1.
  rt::stopAt(rt::partOf(release, "txt"), g.Language);
  rt::stopAt(rt::pathOf(release, "newReleaseButton.txt"), g.Language);
  // The first showing uses the slot and link prepared with the load. Later ones draw a new slot
  // and read its link from the kept PromoteXMLFull, without another fetch.
  if (!onetime) {
    // 2.
    onetime = true;
    layer->setVisible(true);
  } else {
    // 3.
    CheckPromoNumFull();
    PromoURLFull = promo::remoteText(promo::attributeOf(PromoteXMLFull, "NewLink", slotAttribute(PromNumFull)));
    // A slot that promotes this game is not shown: the frame and the layer's visibility stay as
    // they were.
    if (promo::attributeOf(PromoteXMLFull, "PromoID", slotAttribute(PromNumFull)) != g.MyAirID) {
      rt::stopAt(release, static_cast<int>(PromNumFull));
      layer->setVisible(true);
    }
  }
  // 4.
  if (const ObjectPtr close = rt::partOf(release, "cls"))
    close->addEventListener(rt::events::click, g.handler(&MenusPart::clsPromotion));
}

void MenusPart::navToPromotionFull(rt::Event&) {
  // The link leaves through the confirmation, and only to a web page.
  offerLink(PromoURLFull);
}

// Only hides the layer; the movie stays on it, so ShowFullPromotion can show it again without a
// load.
void MenusPart::clsPromotion(rt::Event&) { rt::hide(rt::partOf(&shell(), "FullMc")); }

}  // namespace menus
