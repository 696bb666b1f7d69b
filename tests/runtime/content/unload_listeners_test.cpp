// Unloading a movie removes the listeners its objects added to the stage and
// for the broadcast events, wherever they were added; listeners of other
// objects stay.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/content/class_domain.h"
#include "runtime/content/movie_loader.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "tests/runtime/content/content_test_support.h"

namespace rt {
namespace {

using testing_support::ContentTest;
using Listener = DisplayObject::Listener;

// How often each handler ran, by name.
using Hits = std::map<std::string, int>;

// The level's code: when its content is ready it listens to the stage, to
// the broadcasts on itself and on the stage, for its placed part, and makes
// the movie's helper object, which listens too.
class ListeningLevel : public MovieClip {
 public:
  ListeningLevel(const ClassContext& context, Hits* hits) : context_(context), hits_(hits) {}

  void onStagePress(Event&) { ++(*hits_)["level stage press"]; }
  void onOwnFrame(Event&) { ++(*hits_)["level own enterFrame"]; }
  void onStageFrame(Event&) { ++(*hits_)["level stage enterFrame"]; }
  void onActivate(Event&) { ++(*hits_)["level activate"]; }

  std::shared_ptr<Referent> helper;

 protected:
  void onContentReady() override {
    Stage* stage = Stage::current();
    stage->addEventListener(events::press, Listener::method(this, &ListeningLevel::onStagePress));
    stage->addEventListener(events::enterFrame, Listener::method(this, &ListeningLevel::onStageFrame));
    stage->addEventListener(events::activate, Listener::method(this, &ListeningLevel::onActivate));
    addEventListener(events::enterFrame, Listener::method(this, &ListeningLevel::onOwnFrame));
    // A handler named after a placed child that has no code of its own.
    DisplayObject* part = getChildByName("part").get();
    Hits* hits = hits_;
    stage->addEventListener(events::press,
                            Listener::keyed(part, "part", [hits](Event&) { ++(*hits)["part stage press"]; }));
    helper = context_.domain->instantiate("LevelHelper");
  }

 private:
  ClassContext context_;
  Hits* hits_;
};

// An object symbol's class (no display object) listening to the stage.
class ListeningHelper : public Referent {
 public:
  explicit ListeningHelper(Hits* hits) : hits_(hits) {
    Stage::current()->addEventListener(events::enterFrame, Listener::method(this, &ListeningHelper::onFrame));
  }
  void onFrame(Event&) { ++(*hits_)["helper stage enterFrame"]; }

 private:
  Hits* hits_;
};

const char* const kLevel = R"(duskhollow-movie 1
movie DE_listen
root levelRoot

clip levelRoot
  place level name level
end

clip level behaviour ListeningLevel
  place part name part
end

clip part
end

object helper class LevelHelper behaviour ListeningHelper
end
end-movie
)";

class UnloadListenersTest : public ContentTest {
 protected:
  UnloadListenersTest() {
    registry.add("ListeningLevel", ClassKind::Clip, [this](const ClassContext& c) -> std::shared_ptr<Referent> {
      auto level = std::make_shared<ListeningLevel>(c, &hits);
      made = level;
      return level;
    });
    registry.add("ListeningHelper", ClassKind::Object,
                 [this](const ClassContext&) -> std::shared_ptr<Referent> {
                   return std::make_shared<ListeningHelper>(&hits);
                 });
    stage->setMainTimeline(shell);
    // The application's own listeners, which the level's unload leaves alone.
    shell->addEventListener(events::enterFrame, Listener::keyed(shell.get(), "frame", [this](Event&) {
      ++hits["shell own enterFrame"];
    }));
    stage->addEventListener(events::press,
                            Listener::keyed(shell.get(), "press", [this](Event&) { ++hits["shell stage press"]; }));
    stage->addEventListener(events::enterFrame,
                            Listener::anonymous([this](Event&) { ++hits["anonymous stage enterFrame"]; }));
  }

  void load() {
    loader = makeLoader();
    loader->addErrorListener(MovieLoader::ErrorListener::anonymous(
        [](MovieLoader&, const MovieLoadError& e) { ADD_FAILURE() << e.text(); }));
    loader->loadBytes(std::string(kLevel), ClassDomain::create("DE_listen", global), "level");
    loop.runDue();
    ASSERT_TRUE(loader->loaded());
    shell->addChild(loader->content());
  }

  // One press on an empty part of the stage, one frame and one activation.
  void poke() {
    stage->pointerDown(1900, 1000);
    stage->pointerUp(1900, 1000);
    stage->tick();
    stage->activate();
  }

  Hits hits;
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(loop);
  std::shared_ptr<MovieClip> shell = std::make_shared<MovieClip>();
  std::unique_ptr<MovieLoader> loader;
  std::weak_ptr<ListeningLevel> made;
};

const char* const kLevelHandlers[] = {
    "level stage press",       "level own enterFrame", "level stage enterFrame", "level activate",
    "part stage press",        "helper stage enterFrame",
};
const char* const kShellHandlers[] = {"shell own enterFrame", "shell stage press", "anonymous stage enterFrame"};

TEST_F(UnloadListenersTest, TheLevelsHandlersRunUntilItIsUnloadedAndOthersRunOn) {
  load();
  poke();
  for (const char* h : kLevelHandlers) EXPECT_EQ(hits[h], 1) << h << " before the unload";
  for (const char* h : kShellHandlers) EXPECT_EQ(hits[h], 1) << h << " before the unload";

  // Kept alive from outside: its listeners would still be called.
  std::shared_ptr<ListeningLevel> level = made.lock();
  ASSERT_NE(level, nullptr);
  loader->unload();
  hits.clear();
  poke();
  for (const char* h : kLevelHandlers) EXPECT_EQ(hits[h], 0) << h << " after the unload";
  for (const char* h : kShellHandlers) EXPECT_EQ(hits[h], 1) << h << " after the unload";
  EXPECT_FALSE(level->hasEventListener(events::enterFrame));
}

// Nothing holds the level after the unload: a handler left on the stage
// would call into a destroyed object.
TEST_F(UnloadListenersTest, NoHandlerOfADestroyedLevelIsCalled) {
  load();
  loader->unload();
  EXPECT_TRUE(made.expired());
  poke();
  for (const char* h : kLevelHandlers) EXPECT_EQ(hits[h], 0) << h;
  for (const char* h : kShellHandlers) EXPECT_EQ(hits[h], 1) << h;
}

// The application unloads the level from a handler that runs before the
// level's own in the same dispatch (a quit button, a frame script): the
// level's handlers of that dispatch are not called any more.
TEST_F(UnloadListenersTest, AnUnloadDuringADispatchStopsTheLevelsHandlersOfThatDispatch) {
  struct Case {
    const char* what;
    const char* type;
    std::function<void(Stage&)> deliver;
  };
  const Case cases[] = {
      {"press", events::press, [](Stage& s) { s.pointerDown(1900, 1000); }},
      {"enterFrame", events::enterFrame, [](Stage& s) { s.tick(); }},
      {"activate", events::activate, [](Stage& s) { s.activate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Listener quit = Listener::keyed(shell.get(), "quit", [this](Event&) { loader->unload(); });
    stage->addEventListener(c.type, quit);
    load();
    hits.clear();
    c.deliver(*stage);
    EXPECT_FALSE(loader->loaded());
    for (const char* h : kLevelHandlers) EXPECT_EQ(hits[h], 0) << h;
    stage->removeEventListener(c.type, quit);
  }
}

// A second level loaded after the first listens as the first did.
TEST_F(UnloadListenersTest, ALevelLoadedAfterAnUnloadListensAgain) {
  load();
  loader->unload();
  load();
  poke();
  for (const char* h : kLevelHandlers) EXPECT_EQ(hits[h], 1) << h;
}

}  // namespace
}  // namespace rt
