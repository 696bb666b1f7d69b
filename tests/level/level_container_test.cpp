// The level container through a headless run: level 1's packaged movie (and
// small fixture movies) placed in the level layer as the level road places
// it, handed over, and driven through its start and instruction screens.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CL_UI/language_table.h"
#include "app/headless_driver.h"
#include "levels/level1/rgamecontainer1.h"
#include "platform/storage/storage.h"
#include "runtime/core/log.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "runtime/value/amf3.h"
#include "shell/band_files.h"
#include "shell/game_shell.h"
#include "support/level_run.h"
#include "support/placed_level.h"
#include "tests/support/headless_run.h"

namespace {

using test_support::PlacedLevel;

constexpr const char* kGameMc = "MC1.#0.gamecontainer.gameMc";

// A fixture level with the framework's labels, a plain label without a
// handler, and the start, instruction and play screens' holders.
std::string fixtureLevel(bool withPlayHolder = true) {
  std::string text =
      "duskhollow-movie 1\nmovie FixtureLevel\nroot r\n"
      "clip r\n  place c name gamecontainer\nend\n"
      "clip c class Rgamecontainer1 behaviour Rgamecontainer1\n  place t name gameMc\nend\n"
      "clip t\n  frames 11\n"
      "  label 1 add\n  label 2 empty\n  label 3 start\n  label 4 inst\n  label 5 game\n  label 6 main1\n"
      "  label 7 main2\n  label 8 reset\n  label 9 zoom51\n  label 10 cong\n  label 11 plain\n"
      "  place h name sharebtn frames 3\n  place h name btnCon frames 3\n";
  if (withPlayHolder) text += "  place h name playbt frames 3\n";
  text +=
      "  place h name imc frames 4\n  place box name intstbox1 frames 4\n  place box name intstbox2 frames 4\n"
      "  place h name Ttxt1 frames 4\n";
  for (const char* name : {"repan", "taskcompl", "hiddenbox", "ss", "rewardpan", "Mtxt", "p_mc", "pobjMc", "pobjMc1",
                           "S_mc", "_mcScrollbar", "mcContent", "DownHintpath_mc", "InvenHintpath_mc",
                           "BGHintpath_mc", "FreeZoomHintpath_mc", "_tween12", "level_comp", "puzzlebtn", "gamebtn",
                           "pausebtn", "mcHintContainer", "Invbox", "LanguageMC"})
    text += std::string("  place h name ") + name + " frames 5-10\n";
  text +=
      "end\n"
      "container h\nend\n"
      "clip box\n  frames 5\n  place f name Txtbox1\nend\n"
      "text f\n  text \"\"\n  size 800 100\n  font-size 30\nend\n"
      "end-movie\n";
  return text;
}

class LevelContainerTest : public test_support::LevelRunTest {
 protected:

  // Places the level (DE_1 unless a text is given) and hands it over.
  level1::Rgamecontainer1& handOver(rt::ObjectRef state = nullptr, const std::optional<std::string>& text = std::nullopt) {
    level_ = PlacedLevel::place(*driver_->application(), *g_, 1, text ? "FixtureLevel" : "DE_1", text, state);
    EXPECT_FALSE(level_.error) << *level_.error;
    EXPECT_TRUE(level_.container);
    EXPECT_TRUE(level_.container->getAccess(*g_, rt::makeObject(), g_->Language, 1));
    return *level_.container;
  }
  std::string label() const { return level_.container->gameMc->currentLabel(); }
  rt::ObjectRef game1() const { return g_->members().get("Game1").object(); }
  // What the band file of levels 1-10 holds for level 1.
  rt::Value storedGame1() const {
    rt::amf3::DecodeResult r = rt::amf3::decode(fileBytes("File1to10.conf"), true);
    EXPECT_TRUE(r.ok) << r.error;
    return r.ok && r.value.isObject() ? r.value.object()->get("Game1") : rt::Value();
  }
  // A game saved in the default help mode (hard), last in room `labelname`.
  static rt::ObjectRef savedState(const std::string& labelname) {
    rt::ObjectRef o = rt::makeObject();
    o->set("saved", rt::Value("saved"));
    o->set("labelname", rt::Value(labelname));
    o->set("_Hardmode", rt::Value(true));
    return o;
  }
  // The keys a fresh game holds once play has begun: its help mode.
  // A fresh play's state: the help mode, the strip's 34 empty slot records
  // and the intro's entry, which records it as the scene to resume.
  static bool onlyHelpMode(const rt::ObjectRef& o) {
    if (!o || !o->get("_Hardmode").toBoolean() || !o->has("_Mediummode")) return false;
    for (int n = 1; n <= 34; ++n) {
      const rt::Value slot = o->get("inven" + std::to_string(n));
      if (!slot.isList() || slot.list()->size() != 0) return false;
    }
    if (o->get("labelname").toString() != "zoom1" || o->get("saved").toString() != "saved") return false;
    return o->size() == 2 + 34 + 2;
  }

};

// The hand-over of a level with nothing saved: on "start" with start values,
// Play and a dimmed, inert Continue; the wrapper holds the shell's very object.
TEST_F(LevelContainerTest, AHandOverWithoutSavedProgressStandsOnStartWithStartValues) {
  rt::ObjectRef state = rt::makeObject();
  level1::Rgamecontainer1& c = handOver(state);
  EXPECT_EQ(label(), "start");
  ASSERT_TRUE(c.sharedobj);
  EXPECT_EQ(c.sharedobj->data, state);
  EXPECT_EQ(c.bbj, state);
  EXPECT_EQ(c.parentContainer, g_.get());
  EXPECT_EQ(c.incval, 7);
  EXPECT_EQ(c.currentlabel.toString(), "main1");
  EXPECT_EQ(state->size(), 0u) << "the hand-over writes no key";
  ASSERT_TRUE(c.btnPlay && c.btnContinue);
  EXPECT_EQ(c.btnPlay->parent()->name(), "playbt");
  EXPECT_DOUBLE_EQ(c.btnContinue->alpha(), 0.5);
  ask(*driver_, std::string("press ") + kGameMc + ".btnCon.#0");
  EXPECT_EQ(label(), "start") << "Continue without a saved game does nothing";
}

// With saved progress the fields come back and Continue goes on to play.
TEST_F(LevelContainerTest, AHandOverWithSavedProgressRestoresItAndContinueStartsPlay) {
  rt::ObjectRef state = savedState("main2");
  state->set("puzzle91", rt::Value(std::int32_t{9}));
  level1::Rgamecontainer1& c = handOver(state);
  EXPECT_EQ(label(), "start");
  EXPECT_EQ(c.currentlabel.toString(), "main2");
  EXPECT_EQ(c.puzzle91, 9);
  EXPECT_EQ(c.incval, 0) << "a restore without incval gives 0";
  EXPECT_EQ(field(*driver_, "level.puzzle91"), 9) << "the driver reads the running level's progress";
  EXPECT_DOUBLE_EQ(c.btnContinue->alpha(), 1);
  ask(*driver_, std::string("press ") + kGameMc + ".btnCon.#0");
  EXPECT_EQ(label(), "main2") << "play resumes where the game was left";
  EXPECT_EQ(game1(), state) << "continuing keeps the saved object";
}

// A second hand-over (after a language change) leaves the scene for "start",
// builds fresh widgets and restores the object as last written.
TEST_F(LevelContainerTest, ASecondHandOverGoesBackToStartWithTheProgressAsLastWritten) {
  rt::ObjectRef state = savedState("main1");
  level1::Rgamecontainer1& c = handOver(state);
  auto firstPlay = c.btnPlay;
  c.gameMc->gotoAndStop(std::string("main2"));
  state->set("labelname", rt::Value("main2"));
  state->set("puzzle91", rt::Value(std::int32_t{4}));
  ASSERT_TRUE(c.getAccess(*g_, rt::makeObject(), g_->Language, 1));
  EXPECT_EQ(label(), "start");
  EXPECT_NE(c.btnPlay, firstPlay);
  EXPECT_EQ(c.currentlabel.toString(), "main2");
  EXPECT_EQ(c.puzzle91, 4);
  EXPECT_EQ(c.sharedobj->data, state);
}

// The dispatch rule: arriving at a bound frame runs its handler, before the
// go-to returns; a go-to to the frame shown runs nothing; "reset" re-arms.
TEST_F(LevelContainerTest, LabelsRunTheirHandlersOnArrivalButNotOnAGotoToTheFrameShown) {
  level1::Rgamecontainer1& c = handOver(nullptr, fixtureLevel());
  struct Case {
    const char* name;
    std::vector<std::string> gotos;  // from "start"
    const char* endsOn;
    bool startRebuilt;               // a new Play button was made
  };
  const Case cases[] = {
      {"the frame shown again", {"start"}, "start", false},
      {"through reset and back", {"reset", "start"}, "start", true},
      {"through empty, which leads on", {"empty"}, "start", true},
      {"a label without a handler", {"plain"}, "plain", false},
      {"back by frame number", {"reset", "3"}, "start", true},
      {"the first frame stops", {"add"}, "add", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.gameMc->gotoAndStop(std::string("start"));
    auto before = c.btnPlay;
    for (const std::string& to : k.gotos) {
      if (std::isdigit(static_cast<unsigned char>(to[0]))) c.gameMc->gotoAndStop(std::stoi(to));
      else c.gameMc->gotoAndStop(to);
    }
    EXPECT_EQ(label(), k.endsOn);
    EXPECT_EQ(c.btnPlay != before, k.startRebuilt);
    EXPECT_FALSE(c.gameMc->isPlaying());
  }
}

// Play without a saved game: reset, wipe, play. The wipe's new object is the
// shell's Game1, the band's entry and what the band file holds; the old
// object is untouched.
TEST_F(LevelContainerTest, PlayWithoutSavedProgressWipesTheStateIntoOneNewStoredObject) {
  rt::ObjectRef state = rt::makeObject();
  state->set("puzzle11b", rt::Value(std::int32_t{1}));  // written, but never saved as played
  level1::Rgamecontainer1& c = handOver(state);
  ask(*driver_, std::string("press ") + kGameMc + ".playbt.#0");
  EXPECT_EQ(label(), "zoom1") << "a fresh game starts with the intro";
  rt::ObjectRef now = c.sharedobj->data;
  ASSERT_TRUE(now);
  EXPECT_NE(now, state);
  EXPECT_TRUE(onlyHelpMode(now)) << rt::Value(now).debugString();
  EXPECT_EQ(game1(), now);
  EXPECT_EQ(g_->bandObject(0)->get("Game1").object(), now);
  EXPECT_EQ(c.bbj, state) << "bbj keeps the object of the hand-over";
  EXPECT_EQ(state->get("puzzle11b").toInt(), 1) << "the old object is not emptied";
  rt::Value stored = storedGame1();
  ASSERT_TRUE(stored.isObject());
  EXPECT_EQ(stored.object()->size(), 0u) << "the wipe stored the new empty object";
}

// Play with a saved game asks first; restart wipes and plays, continue plays
// on with the restored state; pressing Play again adds nothing.
TEST_F(LevelContainerTest, PlayWithSavedProgressAsksRestartOrContinue) {
  for (bool restart : {true, false}) {
    SCOPED_TRACE(restart ? "restart" : "continue");
    rt::ObjectRef state = savedState("main2");
    state->set("puzzle91", rt::Value(std::int32_t{9}));
    level1::Rgamecontainer1& c = handOver(state);
    ASSERT_TRUE(c.MSharepopup) << "the UI library has no MSharepop";
    EXPECT_FALSE(c.MSharepopup->visible());
    ask(*driver_, std::string("press ") + kGameMc + ".playbt.#0");
    ask(*driver_, std::string("press ") + kGameMc + ".playbt.#0");
    EXPECT_EQ(label(), "start");
    EXPECT_TRUE(c.MSharepopup->visible());
    ask(*driver_, std::string("press ") + kGameMc + ".sharebtn.#0." + (restart ? "btnPlay" : "btnContinue"));
    EXPECT_EQ(label(), restart ? "zoom1" : "main2");
    if (restart) {
      EXPECT_NE(c.sharedobj->data, state);
      EXPECT_TRUE(onlyHelpMode(c.sharedobj->data));
      EXPECT_EQ(c.puzzle91, 0);
      EXPECT_EQ(c.currentlabel.toString(), "zoom1") << "the intro entered at once";
    } else {
      EXPECT_EQ(c.sharedobj->data, state);
      EXPECT_EQ(c.puzzle91, 9);
    }
  }
}

// A movie without a holder its start screen fills is refused at the
// hand-over with a clear error, before anything is placed or wrapped.
TEST_F(LevelContainerTest, AMovieWithoutAStartHolderIsRefusedAtTheHandOver) {
  level_ = PlacedLevel::place(*driver_->application(), *g_, 1, "FixtureLevel", fixtureLevel(false));
  ASSERT_TRUE(level_.container);
  std::optional<std::string> problem = level_.container->handOverProblem();
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("playbt"), std::string::npos) << *problem;
  rt::log::Capture log;
  EXPECT_FALSE(level_.container->getAccess(*g_, rt::makeObject(), g_->Language, 1));
  EXPECT_TRUE(log.contains("playbt"));
  EXPECT_EQ(label(), "add");
  EXPECT_FALSE(level_.container->sharedobj);
}

// A widget class the UI library lacks is skipped: the start screen is built
// without it and the level still wraps its state. The run's UI library is one
// without the Play and Continue captions.
TEST_F(LevelContainerTest, AMissingWidgetClassIsSkippedAndLogged) {
  const std::filesystem::path overlay = storage_ / "overlay";
  std::filesystem::create_directories(overlay / "movies");
  {
    std::ifstream in(std::string(DH_SOURCE_DATA_DIR) + "/movies/CL_UI.movie");
    std::ofstream out(overlay / "movies" / "CL_UI.movie");
    std::string line;
    while (std::getline(in, line)) {
      if (line.find("class Mplaybtn") != std::string::npos) line.replace(line.find("class Mplaybtn"), 14, "");
      if (line.find("class MbtnContinue") != std::string::npos) line.replace(line.find("class MbtnContinue"), 18, "");
      out << line << "\n";
    }
  }
  app::Options o = options();
  o.data = overlay.string();
  startRun(o);
  ASSERT_TRUE(g_);
  rt::log::Capture log;
  level1::Rgamecontainer1& c = handOver();
  EXPECT_EQ(label(), "start");
  EXPECT_FALSE(c.btnPlay);
  EXPECT_FALSE(c.btnContinue);
  EXPECT_TRUE(c.sharedobj);
  EXPECT_TRUE(log.contains("Mplaybtn")) << log.text();
  rt::Event press(rt::events::press);
  c.btnPlayclickfun(press);
  EXPECT_EQ(label(), "zoom1") << "play is set up without the missing widgets";
}

// removel leaves the level where it is and saves nothing; twice is harmless.
TEST_F(LevelContainerTest, RemovelStopsInputAndSavesNothing) {
  rt::ObjectRef state = savedState("main1");
  level1::Rgamecontainer1& c = handOver(state);
  const rt::Bytes band = fileBytes("File1to10.conf");
  c.removel();
  c.removel();
  EXPECT_EQ(label(), "start");
  EXPECT_EQ(fileBytes("File1to10.conf"), band);
  EXPECT_EQ(c.sharedobj->data, state);
}

}  // namespace

namespace {

// The start screen's page arrows step their clip of pages and hide the
// arrow that leads nowhere.
TEST_F(LevelContainerTest, PageArrowsStepThePagesAndHideTheArrowThatLeadsNowhere) {
  level1::Rgamecontainer1& c = handOver();
  const std::string arrows = std::string(kGameMc) + ".instpages.mcNavigationparentcopy49_294";
  auto pages = c.gameMc->child<rt::MovieClip>("instpages");
  ASSERT_TRUE(pages);
  auto shown = [&](const char* arrow) { return ask(*driver_, "get " + arrows + "." + arrow)["visible"].get<bool>(); };
  struct Step {
    const char* press;  // nothing for the first look
    int page;
    bool left, right;
  };
  const Step steps[] = {{nullptr, 1, false, true}, {"btnRight", 2, true, true}, {"btnRight", 3, true, false},
                        {"btnLeft", 2, true, true}, {"btnLeft", 1, false, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.press ? s.press : "first");
    if (s.press) ask(*driver_, "press " + arrows + "." + s.press);
    EXPECT_EQ(pages->currentFrame(), s.page);
    EXPECT_FALSE(pages->isPlaying());
    EXPECT_EQ(shown("btnLeft"), s.left);
    EXPECT_EQ(shown("btnRight"), s.right);
  }
}

}  // namespace

namespace {

// The instruction screen: the library's widget in its holder, showing the
// level; its information button hides the level's title until closed; next
// starts play.
TEST_F(LevelContainerTest, TheInstructionScreenShowsTheLevelAndNextStartsPlay) {
  level1::Rgamecontainer1& c = handOver();
  c.gameMc->gotoAndStop(std::string("inst"));
  ASSERT_TRUE(c.instmc);
  EXPECT_EQ(c.instmc->parent()->name(), "imc");
  EXPECT_EQ(ask(*driver_, std::string("get ") + kGameMc + ".imc.#0.ltxt")["text"], "1");
  auto title = c.gameMc->child<rt::MovieClip>("Ttxt1");
  ASSERT_TRUE(title);
  EXPECT_FALSE(title->mouseEnabled());
  ask(*driver_, std::string("press ") + kGameMc + ".imc.#0.mbtn");
  EXPECT_FALSE(title->visible());
  ask(*driver_, std::string("press ") + kGameMc + ".imc.#0.infopanel.btnclose");
  EXPECT_TRUE(title->visible());
  ask(*driver_, std::string("press ") + kGameMc + ".imc.#0.nxtbtn");
  EXPECT_EQ(label(), "zoom1");
}

}  // namespace
