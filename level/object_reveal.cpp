// The special object of a level's hidden-box trial: the fail panel's text,
// the failures counted, the tray's markers of the pieces not dropped yet
// (shown from the second failure on), the request to the shell's
// special-object panel and its answer, which removes the markers for good.
#include <algorithm>
#include <string>

#include "level/game_container.h"
#include "level/level_texts.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"

namespace level {

namespace {

using Listener = rt::DisplayObject::Listener;

constexpr std::int32_t kMostCountedFrom = 5;  // failures are counted while at most this
constexpr std::int32_t kMarkersFrom = 2;      // failures from which the markers show
constexpr double kAskDelayMs = 100;
constexpr double kGrantDelayMs = 200;

// The fail panel's text box: "left" auto-size, no Vietnamese frame, its
// bottom edge kept.
const LanguageBoxLayout kFailText{LanguageBoxLayout::Fit::Left, false, false, "Txtbox1", true};

std::string marker(std::size_t k) { return "hiddenbox.m" + std::to_string(k); }
std::string piece(std::size_t k) { return "hiddenbox.i" + std::to_string(k); }

}  // namespace

void GameContainer::FailLanguagecontrol() {
  // The text of the panel's frame.
  auto panel = partOfLevelAs<rt::MovieClip>("failpanel");
  const std::span<const char* const> texts = failPanelTexts();
  if (panel && !texts.empty()) {
    const std::size_t frame = static_cast<std::size_t>(std::max(1, panel->currentFrame()));
    const char* key = texts[std::min(frame, texts.size()) - 1];
    if (auto box = panel->child<rt::MovieClip>("lang_box"))
      showInLanguageBox(*box, language(), sheetText(csvDatafinal, key, col), kFailText);
  }
  // The count.
  const std::span<const IntKey> pieces = trialPieces();
  bool wrongDropped = false;
  for (std::size_t k = 1; k < pieces.size(); ++k) wrongDropped = wrongDropped || progress.value(pieces[k]) >= 1;
  if (!wrongDropped || failedcount > kMostCountedFrom) return;
  failedcount += 1;
  keepProgress(key::failedcount);
  // The markers.
  if (failedcount < kMarkersFrom) return;
  for (std::size_t k = 1; k <= pieces.size(); ++k) {
    auto m = partOfLevel(marker(k));
    if (specialobjectsucess1 >= 1) {
      hide(m);
      continue;
    }
    show(m, progress.value(pieces[k - 1]) < 1);
    if (m) m->addEventListener(rt::events::press, Listener::method(this, &GameContainer::specialobjectcoindeduct));
  }
}

void GameContainer::specialobjectcoindeduct(rt::Event&) {
  after(kAskDelayMs, [this] { parentContainer->deductspecialobjectCoins(); });
}

void GameContainer::spclose(rt::Event&) {
  hide(partOfLevel("failpanel"));
  if (specialobjectsucess1 >= 1)
    for (std::size_t k = 1; k <= trialPieces().size(); ++k) hide(partOfLevel(marker(k)));
  if (failedcount >= kMarkersFrom && specialobjectsucess1 < 1)
    after(kAskDelayMs, [this] { parentContainer->deductspecialobjectCoins(); });
}

void GameContainer::specialobjectsucees() {
  after(kGrantDelayMs, [this] {
    specialobjectsucess1 = 1;
    keepProgress(key::specialobjectsucess1);
    for (std::size_t k = 1; k <= trialPieces().size(); ++k) {
      hide(partOfLevel(marker(k)));
      if (auto p = partOfLevel(piece(k))) p->setFilters({});
    }
  });
}

}  // namespace level
