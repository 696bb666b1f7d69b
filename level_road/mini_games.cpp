// The mini-game movies on "game page": the load of the chosen packaged movie
// HC_<k> into a class domain of its own below the shell's, with the loading
// page, its error panel and retry; the start in the mini-game layer MC3 at
// the game's frame rate and scale (one table, kMiniGameRows); the quit, which
// sets the shell's own 24 frames per second again (a mini-game at 32 would
// otherwise leave every later timeline running fast); and the operations a
// running mini-game pays and shows its silver coins through.
#include <string>
#include <string_view>

#include "economy/economy_part.h"
#include "level_road/level_road_part.h"
#include "level_road/mini_game_movie.h"
#include "platform/lifecycle/lifecycle.h"
#include "platform/sound/sound_system.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/movie_loader.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "shell/saved_keys.h"

namespace level_road {

namespace {

using ObjectPtr = std::shared_ptr<rt::DisplayObject>;
using shell::Environment;
using shell::GameShell;
using shell::saved::Key;

constexpr const char* kGamePage = "game page";
// The payments of the wins: the counter goes 1 to kWinSteps, then back.
constexpr int kWinSteps = 5;
constexpr double kWinCoins = 5;

ObjectPtr part(GameShell& g, std::string_view name) { return rt::partOf(g.self(), name); }

void showText(const ObjectPtr& object, const std::string& text) {
  if (auto field = std::dynamic_pointer_cast<rt::TextField>(object)) field->setText(text);
}

std::string number(double value) {
  const auto whole = static_cast<long long>(value);
  return static_cast<double>(whole) == value ? std::to_string(whole) : std::to_string(value);
}

// The next win of a counter: its new value times kWinCoins.
double nextWin(std::int32_t& counter) {
  ++counter;
  const double coins = kWinCoins * counter;
  if (counter >= kWinSteps) counter = 0;
  return coins;
}

}  // namespace

const LevelRoadPart::MiniGameRow* LevelRoadPart::miniGameRow(std::int32_t k) {
  if (k < 1 || k > kMiniGames) return nullptr;
  return &kMiniGameRows[k - 1];
}

std::string LevelRoadPart::miniGameMovieName(std::int32_t k) {
  return "HC_" + std::to_string(k) + std::string(rt::kMovieExtension);
}

void LevelRoadPart::CheckGameValidate() {
  GameShell& g = shell();
  Environment& env = Environment::current();
  const ObjectPtr background = part(g, "bgg");
  rt::stopAt(background, kMiniGameBackground);
  show(background, true);
  strUrl3 = miniGameMovieName(g.ffft);
  const ObjectPtr board = part(g, "board");
  show(board, false);
  rt::stopAt(board, 1);
  show(part(g, "LoaderBar3"), false);
  show(part(g, "LHomebtn"), false);
  const ObjectPtr spinner = part(g, "board1");
  show(spinner, true);
  if (!loader5) loader5 = std::make_shared<rt::MovieLoader>(*env.loop, env.dataDir);
  loader5->addErrorListener(rt::MovieLoader::ErrorListener::method(this, &LevelRoadPart::ErrorOnLoading3));
  loader5->addCompleteListener(rt::MovieLoader::CompleteListener::method(this, &LevelRoadPart::loadComple3));
  // The loading clip starts the load itself at its frame 42 (Llod3).
  if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(spinner)) clip->gotoAndPlay(2);
}

void LevelRoadPart::Llod3() {
  if (!loader5) return;
  Environment& env = Environment::current();
  loader5->loadPackaged(strUrl3, rt::ClassDomain::create("mini-game " + std::to_string(shell().ffft), env.shellDomain));
}

void LevelRoadPart::ErrorOnLoading3(rt::MovieLoader&, const rt::MovieLoadError& error) {
  GameShell& g = shell();
  rt::log::warn("the mini-game movie " + strUrl3 + " did not load: " + error.text());
  g.isMiniGameSelect = false;
  show(part(g, "txtInfo1"), true);
  const ObjectPtr button = part(g, "refresBtn");
  show(button, true);
  show(part(g, "LHomebtn"), true);
  show(part(g, "loadTxt"), false);
  if (button) button->addEventListener(rt::events::press, g.handler(&LevelRoadPart::refFun5));
}

void LevelRoadPart::refFun5(rt::Event&) {
  GameShell& g = shell();
  if (loader5) loader5->loadPackaged(strUrl3, rt::ClassDomain::create("mini-game " + std::to_string(g.ffft),
                                                                       Environment::current().shellDomain));
  show(part(g, "txtInfo1"), false);
  const ObjectPtr button = part(g, "refresBtn");
  show(button, false);
  show(part(g, "LHomebtn"), false);
  show(part(g, "loadTxt"), true);
  if (button) button->removeEventListener(rt::events::press, g.handler(&LevelRoadPart::refFun5));
}

void LevelRoadPart::loadComple3(rt::MovieLoader& loaded) {
  GameShell& g = shell();
  loaded.removeCompleteListener(rt::MovieLoader::CompleteListener::method(this, &LevelRoadPart::loadComple3));
  MainRefMc3 = loaded.content();
  rt::stopAt(part(g, "LoaderBar3"), 1);
  rt::stopAt(part(g, "board"), 1);
  const ObjectPtr spinner = part(g, "board1");
  show(spinner, false);
  rt::stopAt(spinner, 1);
  minigamepausevar = false;
  g.qualityChangeS();
  // A load that finishes after the page was left shows nothing.
  if (g.currentLabel() != kGamePage) return;
  if (levelLoaded()) show(part(g, "MC1"), false);
  GameAfterloaded();
}

void LevelRoadPart::GameAfterloaded() {
  GameShell& g = shell();
  Environment& env = Environment::current();
  show(part(g, "bgg"), false);
  for (const char* name : {"board", "board1"}) {
    const ObjectPtr board = part(g, name);
    show(board, false);
    rt::stopAt(board, 1);
  }
  show(part(g, "LoaderBar3"), false);
  show(part(g, "LHomebtn"), false);
  g.isMiniGameSelect = true;
  g.soundOff();
  auto layer = std::dynamic_pointer_cast<rt::Container>(part(g, "MC3"));
  if (layer && MainRefMc3) layer->addChild(MainRefMc3);
  show(layer, true);
  MinigameLoaded = true;
  const MiniGameRow* row = miniGameRow(g.ffft);
  if (!row) return;
  if (env.lifecycle) env.lifecycle->setFrameRate(row->frameRate);
  StageScaler();
  if (!row->access) return;
  if (auto* movie = dynamic_cast<MiniGameMovie*>(MainRefMc3.get())) movie->getAccess(g);
}

void LevelRoadPart::StageScaler() {
  GameShell& g = shell();
  const MiniGameRow* row = miniGameRow(g.ffft);
  const ObjectPtr layer = part(g, "MC3");
  if (!row || !layer) return;
  layer->setScaleX(kStageWidth / row->width);
  layer->setScaleY(kStageHeight / row->height);
}

void LevelRoadPart::QuitEarnGame() {
  GameShell& g = shell();
  Environment& env = Environment::current();
  MinigameLoaded = false;
  minigamepausevar = false;
  g.isMiniGameSelect = false;
  g.minigameselectionpage();
  g.soundOff();
  auto layer = std::dynamic_pointer_cast<rt::Container>(part(g, "MC3"));
  if (layer && MainRefMc3 && MainRefMc3->parent() == layer.get()) {
    show(layer, false);
    layer->removeChild(MainRefMc3.get());
  }
  if (loader5) {
    loader5->unload();
    loader5->stop();
  }
  MainRefMc3 = nullptr;
  // Mini-game 1 runs at 32 frames per second: the shell's own rate again.
  if (env.lifecycle) env.lifecycle->setFrameRate(kShellFrameRate);
  if (g.currentLabel() != kGamePage) g.gamesound1();
}

void LevelRoadPart::MiniGamePoints3() {
  GameShell& g = shell();
  g.TotalsilvercoinCount += nextWin(minicnt);
  g.keep<Key::TotalsilvercoinCount>();
}

void LevelRoadPart::MiniGamePoints2() {
  GameShell& g = shell();
  g.TotalsilvercoinCount += nextWin(minicnt2);
  g.keep<Key::TotalsilvercoinCount>();
}

void LevelRoadPart::MiniGamePointsUpdate3() {
  GameShell& g = shell();
  showText(rt::partOf(MainRefMc3, "cointxt"), number(g.TotalsilvercoinCount));
  showText(rt::partOf(MainRefMc3, "keytxt"), number(g.TotalsilverkeyCount));
  g.keep<Key::TotalsilvercoinCount>();
  g.keep<Key::TotalsilverkeyCount>();
}

void LevelRoadPart::MiniGamePointsUpdate2() {
  GameShell& g = shell();
  g.keep<Key::TotalsilvercoinCount>();
  g.keep<Key::TotalsilverkeyCount>();
  g.MainStorage();
  g.updateCoins();
  g.CheckNetBeforeSave();
}

void LevelRoadPart::SoundUpdateFun() {
  if (plat::SoundSystem* sound = Environment::current().sound) sound->setGlobalVolume(1);
}

}  // namespace level_road
