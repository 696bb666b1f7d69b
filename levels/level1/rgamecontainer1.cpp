#include "levels/level1/rgamecontainer1.h"

#include "levels/level1/panels.h"
#include "levels/level1/scenes.h"
#include "runtime/display/movie_clip.h"

namespace level1 {

namespace {

using level::Preset;
using level::SceneKind;

constexpr level::Scene<Rgamecontainer1> kScenes[] = {
#define DH_SCENE(label, kind) {#label, #label "Handler", SceneKind::kind, &label##Handler},
#include "levels/level1/scenes.def"
};

// Level 1's own operations: the close-up panels' and item windows' set-ups.
const rt::Handler<Rgamecontainer1> kOperations[] = {
#define DH_PANEL(k) {"panelln" #k "fun2", nullptr, &panelln##k##fun2},
#include "levels/level1/panels.def"
#define DH_WINDOW(k) {"iner" #k "Handler", nullptr, &iner##k##Handler},
#include "levels/level1/windows.def"
};

// The rooms' music at full level, the cut-scenes' at half.
constexpr level::SceneMusic kMusic[] = {
    {"main1", "MsoundBg1", 1}, {"main2", "MsoundBg1", 1},   {"main3", "MsoundBg1", 1},
    {"zoom1", "MsoundBg2", 0.5}, {"zoom2", "MsoundBg3", 0.5},
};

// The medium mode's presets: counters raised in memory at every start of
// play, and three raised with each raise stored.
constexpr Preset kMediumSet[] = {
    {key::puzzle2, 1},    {key::puzzle7, 2},   {key::puzzle11, 1},  {key::puzzle12, 1}, {key::puzzle16, 1},
    {key::puzzle18, 1},   {key::puzzle21, 1},  {key::puzzle24, 1},  {key::puzzle31, 1}, {key::puzzle32, 1},
    {key::puzzle33, 1},   {key::puzzle34, 4},  {key::HidPuzvar, 2}, {key::HidPuzvar1, 2}, {key::ipuzzle1, 2},
    {key::ipuzzle2, 3},   {key::ipuzzle3, 2},  {key::ipuzzle5, 4},  {key::ipuzzle6, 8},
};
constexpr Preset kMediumRaised[] = {{key::puzzle9, 1}, {key::puzzle14, 4}, {key::puzzle20, 1}};
// The items the presets mark taken without giving them, given while their
// use is ahead: item 2 until panel 6 holds it, 7 until panel 5 does, 18
// until panel 17 does, 23 until window iner3 has used it up.
constexpr level::Grant kMediumGrants[] = {
    {2, key::puzzle6a, 1}, {7, key::puzzle5, 1}, {18, key::puzzle17, 1}, {23, key::ipuzzle3, 3}};

}  // namespace

#define DH_PROGRESS_CLASS Steps
#define DH_PROGRESS_TABLE "levels/level1/level1_progress.def"
#include "level/progress_table.inc"

const std::vector<level::ProgressRow>& Progress::rows() {
  static const std::vector<level::ProgressRow> all = [] {
    std::vector<level::ProgressRow> rows = ProgressFields::tableRows();
    rows.insert(rows.end(), Steps::tableRows().begin(), Steps::tableRows().end());
    return rows;
  }();
  return all;
}

const std::vector<rt::Handler<Rgamecontainer1>> Rgamecontainer1::handlers =
    GameContainer::levelHandlers<Rgamecontainer1>(kScenes, kOperations);

Rgamecontainer1::Rgamecontainer1(const rt::ClassContext& context) : GameContainer(context) {
  addProgress(Steps::progressTable());
  registerOperations(*this, handlers);
}

void Rgamecontainer1::addFrameScriptsToLabels() {
  if (gameMc) rt::bindLabels(*gameMc, *this, handlers);
}

std::span<const level::SceneMusic> Rgamecontainer1::music() const { return kMusic; }

std::string Rgamecontainer1::firstScene() const {
  // The intro until it is finished, else where the game was left.
  if (puzzle91 < 9) return "zoom1";
  return currentlabel.isText() ? std::string(*currentlabel.getText()) : std::string("main1");
}

void Rgamecontainer1::playBegun() {
  if (puzzle91 >= 1 && puzzle7 < 2) visibletrue(26);
}

std::span<const Preset> Rgamecontainer1::mediumPresets() const { return kMediumSet; }
std::span<const Preset> Rgamecontainer1::mediumRaises() const { return kMediumRaised; }
std::span<const level::Grant> Rgamecontainer1::mediumGrants() const { return kMediumGrants; }

std::int32_t Rgamecontainer1::closeUpHint(const std::string& scene) const {
  std::int32_t hint = 0;
  for (std::size_t k = 1; k <= 7 && main2Arr && k < main2Arr->size(); ++k)
    if (main2Arr->at(k).toString() == scene) hint = static_cast<std::int32_t>(k);
  return hint;
}

void registerClasses(rt::ClassRegistry& registry) { registry.add<Rgamecontainer1>(Rgamecontainer1::kBehaviour); }

}  // namespace level1
