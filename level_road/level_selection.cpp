// The level selection screen, frame 17 "selectionLevel": the level panel with
// the chosen chapter's slots, one or two pages per chapter, the state picture
// of each slot, the slot press that starts a level or shows the locked-level
// panel, the counters and the side buttons.
#include <charconv>
#include <memory>
#include <string>
#include <string_view>

#include "level_road/level_road_part.h"
#include "level_road/unlock_lists.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "shell/game_shell.h"

namespace level_road {

namespace {

using ObjectPtr = std::shared_ptr<rt::DisplayObject>;
using rt::DisplayObject;
using shell::saved::Key;
using Table = LevelRoadPart::ChapterTable;

constexpr std::string_view kScreen = "selectionLevel";
// Highest level number counted over all chapters; it bounds both the number taken from a pressed
// slot and the loop that sets the state pictures.
constexpr int kLevels = 95;

// The rows of the slots, in panel coordinates: a ten-slot page in two rows
// of five, the fifteen-slot page in three.
constexpr int kSlotsPerRow = 5;
constexpr double kTenSlotRows[] = {-32, 326};
constexpr double kFifteenSlotRows[] = {-203, 155, 513};

// The x of contactbtn, setting_mc2, sharebtn and home, with the news button
// before them and without it (the row closes the gap).
constexpr const char* kRowButtons[] = {"contactbtn", "setting_mc2", "sharebtn", "home"};
// Same order as kRowButtons, because one index reads both. With news, contactbtn stands at 578;
// without it, at 670.
constexpr double kRowWithNews[] = {578, 793, 1007, 1203};
constexpr double kRowWithoutNews[] = {670, 885, 1100, 1295};

// The page shown per chapter, kept for the run only.
double LevelRoadPart::* const kPageOf[LevelRoadPart::kChapters] = {
    &LevelRoadPart::pageNumberc1, &LevelRoadPart::pageNumberc2, &LevelRoadPart::pageNumberc3,
    &LevelRoadPart::pageNumberc4, &LevelRoadPart::pageNumberc5};

// Guards the lookups in kPageOf, which are indexed with c - 1, so 0 or 6 must not get through.
bool isChapter(int c) { return c >= 1 && c <= LevelRoadPart::kChapters; }

// Slot names count from 1, so slot 1 is "L1".
std::string slotName(int k) { return "L" + std::to_string(k); }

// A control that was not found is skipped, so one absent button does not stop the others from
// being wired.
void on(const ObjectPtr& control, const char* type, const DisplayObject::Listener& listener) {
  if (control) control->addEventListener(type, listener);
}

void off(const ObjectPtr& control, const char* type, const DisplayObject::Listener& listener) {
  if (control) control->removeEventListener(type, listener);
}

// The last-entered field of chapter c, and its key.
std::int32_t& lastEntryOf(shell::GameShell& g, int c) {
  // The field names do not follow the chapter numbers: chapter 2 uses lastEntryNo1 and chapter 3
  // uses lastEntryNo3. The default serves chapter 5, so callers check the chapter first.
  switch (c) {
    case 1: return g.lastEntryNo;
    case 2: return g.lastEntryNo1;
    case 3: return g.lastEntryNo3;
    case 4: return g.lastEntryNo4;
    default: return g.lastEntryNo5;
  }
}

}  // namespace

// ---- the frame ----

void LevelRoadPart::selectionLevelFrame() {
  // Builds the screen in a fixed order: the panel, its listeners and lists, the looked-up parts,
  // then the grid, which needs all of them.
  shell::GameShell& g = shell();
  const ObjectPtr self = g.self();
  g.AdArea();
  g.isMiniGameSelect = false;
  g.earncoinvalue = 2;
  // Only the first key is tested; when it is absent, all three are written together.
  if (g.sharedobj3 && !g.sharedobj3->has("catlevlId1")) {
    g.keep<Key::catlevlId1>();
    g.keep<Key::catlevlId2>();
    g.keep<Key::catlevlId3>();
  }
  g.setMouseEnabled(true);
  g.setMouseChildren(true);
  // A daily-wheel opening that waited for the menus.
  g.spinopenwaiting();

  // Before any chapter tile (and after the sixth) no chapter is chosen: the
  // screen shows the first.
  if (!isChapter(gameno)) {
    rt::log::debug("the level selection opens with chapter " + std::to_string(gameno) + ": it shows chapter 1");
    gameno = 1;
  }

  // A new panel at every entry; its frame 1 reads the shell as the root of
  // its display tree, so it runs once the panel is in its holder.
  {
    rt::FirstFrameBatch batch;
    levePanel = std::dynamic_pointer_cast<DisplayObject>(g.getClass("level_mc"));
    if (!levePanel) {
      rt::log::warn("the level panel level_mc is defined by no loaded movie");
    } else if (auto holder = std::dynamic_pointer_cast<rt::Container>(rt::partOf(self, "mMc2"))) {
      levePanel->setName("levePanel");
      holder->addChild(levePanel);
    } else {
      rt::log::warn("the main movie has no holder mMc2 for the level panel");
    }
    // Reached in all three branches, so the batch is also finished when the panel or its holder
    // was not found.
    batch.finish();
  }
  updateCoins1();
  g.MainStorage();
  g.updateCoins();

  addListener_Levelselection();
  show(rt::partOf(self, "newsbtn"), g.LearderValue >= kNewsFromLevels);
  g.newssss();
  rt::stopAt(levePanel, 1);

  // The two lists do different work: RarrWaitingRemove gives a slot its unlocked picture, while
  // LevelOpenedArr lets a press start the level. A chapter's first level goes into both, so it
  // looks open and can be played.
  for (int c = 1; c <= kChapters; ++c) {
    addOnce(g.RarrWaitingRemove, ChapterTable::first(c));
    addOnce(g.LevelOpenedArr, ChapterTable::first(c));
  }
  g.keep<Key::RarrWaitingRemove>();
  g.keep<Key::LevelOpenedArr>();

  // These lookups must come before setLevelSelection, which shows and wires the arrows and fills
  // the slots through these fields.
  prevBtn = rt::partOf(levePanel, "prevBtn");
  nextBtn = rt::partOf(levePanel, "nextBtn");
  TotalLevel = rt::partOf(levePanel, "TotalLevel");
  countvalue = ChapterTable::kSlots;

  // Set before the grid is drawn, because levelState compares level numbers with it to choose the
  // last-entered picture.
  g.lastEntryNo_disp = lastEntryOf(g, gameno);
  g.keep<Key::lastEntryNo_disp>();

  setLevelSelection();

  // After a reset the screen is only passed through: the flag is cleared first, then GameLoadfun1
  // moves on to the game page.
  if (g.ResetClicked) {
    FromccodeNplayagnfn();
    g.ResetClicked = false;
    GameLoadfun1();
  }
}

// ---- the grid ----

void LevelRoadPart::setLevelSelection() {
  // Both arrows start hidden; setText then shows the one that fits the chapter and page.
  shell::GameShell& g = shell();
  show(levePanel, true);
  show(prevBtn, false);
  show(nextBtn, false);
  on(nextBtn, rt::events::click, g.handler(&LevelRoadPart::NextpageFun));
  on(prevBtn, rt::events::click, g.handler(&LevelRoadPart::prevpageFun));
  setText();
}

// Redraws the slots for the current chapter and page: labels, visibility, rows and arrows. It ends
// with levelState, since the pictures are first put back to locked here.
void LevelRoadPart::setText() {
  shell::GameShell& g = shell();
  if (!isChapter(gameno)) {
    levelState();
    return;
  }
  const int c = gameno;
  double& pageField = this->*kPageOf[c - 1];
  // The page is stored as a double. Anything but exactly 1 or 2 falls back to 1, and the next
  // check does the same for page 2 of a one-page chapter.
  if (pageField != 1 && pageField != 2) pageField = 1;
  if (pageField > ChapterTable::pages(c)) pageField = 1;
  const int page = static_cast<int>(pageField);
  const int shown = ChapterTable::slotsShown(c, page);
  const bool fifteen = shown > 10;
  for (int k = 1; k <= ChapterTable::kSlots; ++k) {
    const ObjectPtr slot = rt::partOf(TotalLevel, slotName(k));
    if (!slot) {
      rt::log::warn("the level panel has no slot " + slotName(k));
      continue;
    }
    if (auto number = rt::pathAs<rt::TextField>(slot, "Txt"))
      number->setText(std::to_string(ChapterTable::numberBase(c, page) + k));
    // Locked is the starting picture; levelState replaces it for the levels that belong to this
    // page.
    rt::stopAt(rt::pathOf(slot, "Mc"), static_cast<int>(LevelSlotState::locked));
    slot->addEventListener(rt::events::click, g.handler(&LevelRoadPart::selectLevelFun));
    slot->setVisible(k <= shown);
    // Integer division gives the row: slot 5 is in row 0, slot 6 in row 1 and slot 11 in row 2. On
    // a ten-slot page, slots from 11 on are hidden and keep their y, because kTenSlotRows has no
    // third entry.
    const int row = (k - 1) / kSlotsPerRow;
    if (fifteen) slot->setY(kFifteenSlotRows[row]);
    else if (row < 2) slot->setY(kTenSlotRows[row]);
  }
  const bool twoPages = ChapterTable::pages(c) == 2;
  show(nextBtn, twoPages && page == 1);
  show(prevBtn, twoPages && page == 2);
  levelState();
}

// Chooses a picture for the chapter's levels on the current page. Here n counts over all chapters,
// number counts within the chapter and k is the slot on the page.
void LevelRoadPart::levelState() {
  shell::GameShell& g = shell();
  if (!isChapter(gameno)) return;
  const int c = gameno;
  const int page = static_cast<int>(this->*kPageOf[c - 1]);
  // Stays null when there is no saved object; no level then counts as completed.
  const rt::ObjectRef completion = g.sharedobj ? g.sharedobj->getObject("data") : nullptr;
  for (int n = ChapterTable::first(c); n <= ChapterTable::last(c) && n <= kLevels; ++n) {
    // With an offset of 20, for instance, level 27 has number 7 in its chapter.
    const int number = n - ChapterTable::offset(c);
    const int pageOfN = number > ChapterTable::kPage1Slots[c - 1] ? 2 : 1;
    if (pageOfN != page) continue;
    // The reverse of the label in setText, which is numberBase plus k; both must use the same base
    // or a picture lands on the wrong slot.
    const int k = number - ChapterTable::numberBase(c, page);
    const ObjectPtr slot = rt::partOf(TotalLevel, slotName(k));
    auto state = rt::pathAs<rt::MovieClip>(slot, "Mc");
    if (!state) continue;
    // The rules in their order: a later one overrides an earlier one.
    LevelSlotState s = LevelSlotState::locked;
    if (listed(g.RarrWaitingRemove, n)) s = LevelSlotState::unlocked;
    if (listed(g.PlayingLevel, n)) s = LevelSlotState::started;
    // The flag for level 12 is "Game12"; an absent flag counts as not completed.
    if (completion && completion->getBool("Game" + std::to_string(n)).value_or(false)) s = LevelSlotState::completed;
    // Last, so the level entered most recently shows this picture even if it is also completed.
    if (n == g.lastEntryNo_disp) s = LevelSlotState::lastEntered;
    state->gotoAndStop(static_cast<int>(s));
  }
}

void LevelRoadPart::NextpageFun(rt::Event&) {
  shell::GameShell& g = shell();
  g.levelarrowSound();
  if (!isChapter(gameno) || ChapterTable::pages(gameno) < 2) return;
  // Must be stored before setText, which reads the page from this field.
  this->*kPageOf[gameno - 1] = 2;
  show(prevBtn, true);
  show(nextBtn, false);
  setText();
  levelState();
}

void LevelRoadPart::prevpageFun(rt::Event&) {
  shell::GameShell& g = shell();
  g.levelarrowSound();
  if (!isChapter(gameno)) return;
  this->*kPageOf[gameno - 1] = 1;
  rt::stopAt(levePanel, 1);
  show(prevBtn, false);
  // Provisional: setText decides the arrows again and hides this one if the chapter has a single
  // page.
  show(nextBtn, true);
  setText();
  levelState();
}

// ---- the slot press ----

void LevelRoadPart::selectLevelFun(rt::Event& event) {
  // The level is taken from the label that setText wrote on the slot, so that text is data as well
  // as display.
  DisplayObject* slot = event.currentTarget();
  auto number = slot ? rt::pathAs<rt::TextField>(slot, "Txt") : nullptr;
  if (!number) return;
  const std::string text = number->text();
  int shown = 0;
  // The whole text must be a number: for "12a" parsing stops at the a, end is not the end of the
  // text, and the press is dropped. Empty text and a value too large for int are refused too.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), shown);
  if (error != std::errc() || end != text.data() + text.size()) {
    rt::log::warn("a level slot shows no level number ('" + text + "')");
    return;
  }
  // Still the number within the chapter; LoadCheck1 adds the chapter's offset.
  st = shown;
  if (st >= 1 && st <= kLevels) LoadCheck1();
}

void LevelRoadPart::LoadCheck1() {
  shell::GameShell& g = shell();
  // Changes st in place, so this may run only once per press; a second run would add the offset
  // again.
  if (isChapter(gameno)) st += ChapterTable::offset(gameno);
  g.ssst = st;
  languagesheetlevelno = st;
  // Comes before the unlock test, so it runs for a locked level too.
  g.loadCSV(st);
  if (listed(g.LevelOpenedArr, g.ssst)) {
    LoadCheck2();
    return;
  }
  if (auto panel = rt::partOf(g.self(), "cantUse_Panel")) {
    panel->setVisible(true);
    rt::stopAt(panel, 3);
  } else {
    rt::log::warn("the main movie has no locked-level panel cantUse_Panel");
  }
  // Called even when the panel was not found.
  g.cantUsefun();
}

// Expects st to be the number over all chapters already. It records the level as opened and being
// played, stores both lists, and only then leaves for the game page.
void LevelRoadPart::LoadCheck2() {
  shell::GameShell& g = shell();
  g.ssst = st;
  g.keep<Key::ssst>();
  g.MainStorage();
  addOnce(g.LevelOpenedArr, st);
  addOnce(g.PlayingLevel, st);
  g.keep<Key::LevelOpenedArr>();
  g.keep<Key::PlayingLevel>();
  g.MainStorage();
  removeListener_Levelselection();
  GameLoadfun1();
}

// Shared by the slot press and the reset path. The completion flag is cleared and stored before
// the frame changes, so the game page does not start with the previous level's result.
void LevelRoadPart::GameLoadfun1() {
  shell::GameShell& g = shell();
  g.levelComplete = false;
  g.keep<Key::levelComplete>();
  g.MainStorage();
  g.gotoAndStop(std::string("game page"));
}

// ---- the side buttons and the counters ----

void LevelRoadPart::addListener_Levelselection() {
  shell::GameShell& g = shell();
  const ObjectPtr self = g.self();
  // coinpopup and keypopup take a pointer to the event, so they are wrapped in lambdas with a name
  // as key, while the other handlers are passed directly.
  menus::MenusPart* menusPart = &g;
  const bool news = g.LearderValue >= kNewsFromLevels;
  if (news) on(rt::partOf(self, "newsbtn"), rt::events::press, g.handler(&menus::MenusPart::onclicknews));
  on(rt::partOf(self, "setting_mc2"), rt::events::press, g.handler(&menus::MenusPart::onclicksetting));
  on(rt::partOf(self, "sharebtn"), rt::events::press, g.handler(&menus::MenusPart::shareGameFun));
  on(rt::partOf(self, "contactbtn"), rt::events::click, g.handler(&menus::MenusPart::ContactFun1));
  on(rt::partOf(self, "scmc"), rt::events::press,
     DisplayObject::Listener::keyed(menusPart, "coinpopup", [menusPart](rt::Event& e) { menusPart->coinpopup(&e); }));
  const ObjectPtr silverKeys = rt::partOf(self, "skmc");
  on(silverKeys, rt::events::press,
     DisplayObject::Listener::keyed(menusPart, "keypopup", [menusPart](rt::Event& e) { menusPart->keypopup(&e); }));
  show(silverKeys, g.TotalsilverkeyCount >= kSilverKeysShownFrom);
  on(rt::partOf(self, "stmc"), rt::events::press, g.handler(&menus::MenusPart::onEarnFun2));
  on(rt::partOf(self, "stmc311"), rt::events::press, g.handler(&menus::MenusPart::onEarnFun2));
  on(rt::partOf(self, "stmc3"), rt::events::press, g.handler(&LevelRoadPart::onclcikmcearn13));
  on(rt::partOf(self, "home"), rt::events::press, g.handler(&LevelRoadPart::onclcikHomebtn2));
  on(rt::partOf(self, "levelsearncoin"), rt::events::press, g.handler(&menus::MenusPart::sswd));
  // Uses the same news condition as the listener above, so the row leaves a gap only when the news
  // button is in use.
  const double* xs = news ? kRowWithNews : kRowWithoutNews;
  for (std::size_t i = 0; i < std::size(kRowButtons); ++i) {
    if (auto button = rt::partOf(self, kRowButtons[i])) button->setX(xs[i]);
  }
}

void LevelRoadPart::removeListener_Levelselection() {
  shell::GameShell& g = shell();
  const ObjectPtr self = g.self();
  off(rt::partOf(self, "newsbtn"), rt::events::press, g.handler(&menus::MenusPart::onclicknews));
  off(rt::partOf(self, "sharebtn"), rt::events::press, g.handler(&menus::MenusPart::shareGameFun));
  off(rt::partOf(self, "stmc3"), rt::events::press, g.handler(&LevelRoadPart::onclcikmcearn13));
  off(rt::partOf(self, "home"), rt::events::press, g.handler(&LevelRoadPart::onclcikHomebtn2));
}

void LevelRoadPart::updateCoins1() {
  shell::GameShell& g = shell();
  // The counters are written only while this frame is current; a call from another frame changes
  // nothing.
  if (g.currentLabel() != kScreen) return;
  const ObjectPtr self = g.self();
  rt::setNumberText(rt::pathOf(self, "coins_mc.txtCoins"), g.NewTotalHintCount);
  rt::setNumberText(rt::pathOf(self, "coins_mc3.txtCoins"), g.NewTotalKeyCount);
  rt::setNumberText(rt::pathOf(self, "scmc.sctxt"), g.TotalsilvercoinCount);
  rt::setNumberText(rt::pathOf(self, "skmc.sktxt"), g.TotalsilverkeyCount);
}

// Takes the panel off the display, but levePanel still holds it until the next entry assigns a new
// one.
void LevelRoadPart::removeLis2() {
  if (!levePanel) return;
  if (auto holder = std::dynamic_pointer_cast<rt::Container>(rt::partOf(shell().self(), "mMc2")))
    holder->removeChild(levePanel.get());
}

void LevelRoadPart::onclcikHomebtn2(rt::Event&) { shell().gotoAndStop(std::string("chapterselects")); }

}  // namespace level_road
