// A level container written as a second level's would be, outside level/ and
// levels/level1/: its own key table, its own scenes, registered by class name.
// Its labels bind through its own table, a movie's calls are checked against
// it, and its counters are reached through its handles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/game_container.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/movie_loader.h"
#include "runtime/loop/event_loop.h"

namespace second_level {

// This table file is read three times, for the members here, the handles in key and the table of
// Steps. All three must name the same file, or a handle could refer to a counter the class does
// not have.
class Steps {
 public:
#define DH_PROGRESS_TABLE "tests/level/second_level_progress.def"
#include "level/progress_members.inc"
};

namespace key {
// The handles sit in this level's own key namespace, so they stay apart from the framework's
// level::key, and a test can use both on one container.
#define DH_PROGRESS_TABLE "tests/level/second_level_progress.def"
#include "level/progress_keys.inc"
}  // namespace key

#define DH_PROGRESS_CLASS Steps
#define DH_PROGRESS_TABLE "tests/level/second_level_progress.def"
#include "level/progress_table.inc"

// The scene rows need the handlers' addresses before the class exists, so both are declared here.
// Their bodies follow the class because they use its entered list.
class SecondLevel;
void denHandler(SecondLevel& level);
void vaultHandler(SecondLevel& level);

// Each row ties a timeline label to a handler under two names: arriving on "den" runs denHandler,
// and so does a movie's call or callOperation with "denHandler".
constexpr level::Scene<SecondLevel> kScenes[] = {
    {"den", "denHandler", level::SceneKind::HiddenObject, &denHandler},
    {"vault", "vaultHandler", level::SceneKind::Quiz, &vaultHandler},
};

class SecondLevel : public level::GameContainer, public Steps {
 public:
  // The base is built first, so this level's counters join the framework's in one progress object.
  // Registering the handlers makes them callable by name.
  explicit SecondLevel(const rt::ClassContext& context) : GameContainer(context) {
    addProgress(Steps::progressTable());
    registerOperations(*this, handlers);
  }
  std::vector<std::string> entered;

  const char* themePrefix() const override { return "Glassorchard"; }
  std::span<const level::SceneMusic> music() const override { return {}; }
  std::string firstScene() const override { return "den"; }
  std::int32_t closeUpHint(const std::string&) const override { return 0; }
  bool slotReturnsAfter(const std::string&) const override { return false; }
  void moveBtn() override {}
  void updatecheckFun() override {}

  static const std::vector<rt::Handler<SecondLevel>> handlers;

 protected:
  // Binds the same table that the constructor registers, so labels and named calls cannot drift
  // apart. Without a gameMc there is no timeline to bind.
  void addFrameScriptsToLabels() override {
    if (gameMc) rt::bindLabels(*gameMc, *this, handlers);
  }
};

// Joins the framework's handlers, such as startHandler, with this level's scenes. It is filled
// before main runs, so it is ready when a test builds a container.
const std::vector<rt::Handler<SecondLevel>> SecondLevel::handlers = GameContainer::levelHandlers<SecondLevel>(kScenes);

void denHandler(SecondLevel& level) { level.entered.push_back("den"); }
void vaultHandler(SecondLevel& level) { level.entered.push_back("vault"); }

}  // namespace second_level

namespace {

using second_level::SecondLevel;

// The given name becomes a call on the container's first frame, so loading alone exercises it.
// Label "plain" has no scene row on purpose.
std::string movie(const std::string& call) {
  return "duskhollow-movie 1\nmovie DE_2\nroot r\n"
         "clip r\n  place c name gamecontainer\nend\n"
         "clip c class SecondLevel behaviour SecondLevel\n  action 1 call " +
         call +
         "\n  place t name gameMc\nend\n"
         "clip t\n  frames 5\n  label 1 add\n  label 2 empty\n  label 3 den\n  label 4 vault\n  label 5 plain\nend\n"
         "end-movie\n";
}

class SecondLevelTest : public ::testing::Test {
 protected:
  SecondLevelTest() {
    registry.add<SecondLevel>("SecondLevel");
    global = rt::ClassDomain::createGlobal("app", registry);
  }
  // The movie's container, or null with the load error.
  std::shared_ptr<SecondLevel> load(const std::string& call, std::string* error = nullptr) {
    // The loader is a member, so it outlives this call; a second load replaces it.
    rt::MovieLoader::Options options;
    options.registry = &registry;
    loader = std::make_unique<rt::MovieLoader>(loop, ".", options);
    loader->addErrorListener(rt::MovieLoader::ErrorListener::anonymous(
        [error](rt::MovieLoader&, const rt::MovieLoadError& e) { if (error) *error = e.text(); }));
    loader->loadBytes(movie(call), rt::ClassDomain::create("DE_2", global), "DE_2");
    // The loop has to run before the content is read. After a failed load the casts give null
    // rather than a container.
    loop.runDue();
    auto root = std::dynamic_pointer_cast<rt::Container>(loader->content());
    return root ? std::dynamic_pointer_cast<SecondLevel>(root->getChildByName("gamecontainer")) : nullptr;
  }

  // Members are destroyed in reverse order, so the loader goes before the loop and registry it was
  // given.
  rt::EventLoop loop{rt::ClockMode::Virtual};
  rt::ClassRegistry registry;
  std::shared_ptr<rt::ClassDomain> global;
  std::unique_ptr<rt::MovieLoader> loader;
};

TEST_F(SecondLevelTest, ItsLabelsBindThroughItsOwnTableBesideTheFrameworksScreens) {
  std::shared_ptr<SecondLevel> level = load("denHandler");
  ASSERT_TRUE(level);
  ASSERT_TRUE(level->gameMc);
  // The movie's own call ran the scene's handler through the same table.
  EXPECT_EQ(level->entered, std::vector<std::string>{"den"});
  // Drops the entry left by the movie's own call, so the list below holds only the go-tos: five of
  // them, three entries.
  level->entered.clear();
  for (const char* to : {"den", "vault", "plain", "den", "den"}) level->gameMc->gotoAndStop(std::string(to));
  // Each arrival runs its scene once; a label without a handler and a go-to
  // to the frame shown run nothing.
  EXPECT_EQ(level->entered, (std::vector<std::string>{"den", "vault", "den"}));
  // The framework's labels are bound too: "add" stops the timeline.
  level->gameMc->gotoAndPlay(std::string("add"));
  EXPECT_FALSE(level->gameMc->isPlaying());
  EXPECT_TRUE(level->callOperation("vaultHandler"));
  EXPECT_TRUE(level->callOperation("startHandler"));
  EXPECT_FALSE(level->callOperation("zoom1Handler"));
}

TEST_F(SecondLevelTest, AMovieCallingASceneItsTableLacksDoesNotLoad) {
  std::string error;
  EXPECT_FALSE(load("cellarHandler", &error));
  EXPECT_NE(error.find("cellarHandler"), std::string::npos) << error;
}

TEST_F(SecondLevelTest, ItsCountersAreReachedByHandleAndByKeyBesideTheFrameworks) {
  std::shared_ptr<SecondLevel> level = load("denHandler");
  ASSERT_TRUE(level);
  rt::Object data;
  // Each step adds one to the field and writes the result to data, so two steps from 0 leave 2 in
  // both.
  EXPECT_TRUE(level->progress.step(second_level::key::lantern1, data));
  EXPECT_TRUE(level->progress.step(second_level::key::lantern1, data));
  EXPECT_EQ(level->lantern1, 2);
  EXPECT_TRUE(data.get("lantern1").strictEquals(rt::Value(2)));
  level->timeCount = 7;
  // Unlike step, keep stores the value as it stands: 7 stays 7.
  level->progress.keep(level::key::timeCount, data);
  EXPECT_TRUE(data.get("timeCount").strictEquals(rt::Value(7)));
  // Presence means the key is known, not that its counter is above zero; nothing here has raised
  // vaultOpen.
  EXPECT_TRUE(level->progressField("vaultOpen").has_value());
  EXPECT_FALSE(level->progressField("puzzle91").has_value()) << "level 1's counters are level 1's";
  level->progress.reset();
  EXPECT_EQ(level->lantern1, 0);
}

}  // namespace
