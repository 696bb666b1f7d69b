/*
 * Runs MovieLoader over fixture files and inline texts on a virtual-clock loop, and checks what it
 * reports, builds, defines and cleans up. Starting a load only queues it: the tests start it, run
 * the loop with runDue(), then look at the events, the content and the class domain. An Events
 * object gathers the callbacks, so a test can also prove that something did not happen. The later
 * tests cover the ways a load or a movie ends: replaced, closed, unloaded, or its loader
 * destroyed, even from inside a listener.
 */
#include "runtime/content/movie_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/container.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"
#include "tests/runtime/content/content_test_support.h"

namespace rt {
namespace {

using testing_support::ContentTest;
using testing_support::fixture;
using testing_support::readFixture;
using testing_support::TestLevelContainer;
using testing_support::TestTicker;
using ::testing::HasSubstr;

// Records what a loader reports.
struct Events {
  int complete = 0;
  int errors = 0;
  int unloads = 0;
  // One pair per report, in the order the loader passes its two numbers.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
  MovieLoadError lastError;
  // Taken inside the complete listener, which shows that the content is already there when
  // completion is announced.
  std::shared_ptr<DisplayObject> content;

  void watch(MovieLoader& loader) {
    // The key is this object plus a name, so watching the same loader twice registers nothing new.
    // The lambdas hold this, so the Events must stay at its address for as long as the loader may
    // call it.
    loader.addCompleteListener(MovieLoader::CompleteListener::keyed(this, "complete", [this](MovieLoader& l) {
      ++complete;
      content = l.content();
    }));
    loader.addProgressListener(MovieLoader::ProgressListener::keyed(
        this, "progress", [this](MovieLoader&, std::uint64_t a, std::uint64_t b) { progress.emplace_back(a, b); }));
    loader.addErrorListener(MovieLoader::ErrorListener::keyed(this, "error", [this](MovieLoader&, const MovieLoadError& e) {
      ++errors;
      lastError = e;
    }));
    loader.addUnloadListener(MovieLoader::UnloadListener::keyed(this, "unload", [this](MovieLoader&) { ++unloads; }));
  }
};

TEST_F(ContentTest, ALoadCompletesOnALaterTurnAtNoVirtualTime) {
  auto loader = makeLoader();
  Events ev;
  ev.watch(*loader);
  ev.watch(*loader);  // the same listeners again: no effect
  auto domain = ClassDomain::create("DE_test", global);
  loader->loadPackaged("fixtures/level.movie", domain);
  // Until the loop runs, the load is only pending: no listener has been called and the domain has
  // no new names.
  EXPECT_TRUE(loader->loading());
  EXPECT_FALSE(loader->loaded());
  EXPECT_EQ(ev.complete, 0);
  EXPECT_FALSE(domain->hasOwnDefinition("Rgamecontainer1"));

  loop.runDue();
  // runDue() handles what is already due without moving the clock, so the whole load takes 0 ms of
  // virtual time.
  EXPECT_EQ(loop.nowMs(), 0);
  EXPECT_EQ(ev.complete, 1);
  EXPECT_EQ(ev.errors, 0);
  const auto size = static_cast<std::uint64_t>(readFixture("level.movie").size());
  // The package arrives in one piece, hence a single report in which both numbers are the file
  // size.
  ASSERT_EQ(ev.progress.size(), 1u);
  EXPECT_EQ(ev.progress[0], std::make_pair(size, size));
  EXPECT_FALSE(loader->loading());
  EXPECT_EQ(loader->domain(), domain);
  EXPECT_TRUE(domain->hasOwnDefinition("Rgamecontainer1"));
  EXPECT_EQ(ev.content, loader->content());
}

TEST_F(ContentTest, TheRootIsBuiltWithItsBehavioursAndNestedChildren) {
  auto domain = ClassDomain::create("DE_test", global);
  auto loader = loadFixture("level.movie", domain);
  auto root = std::dynamic_pointer_cast<MovieClip>(loader->content());
  ASSERT_NE(root, nullptr);
  auto container = root->child<TestLevelContainer>("gamecontainer");
  ASSERT_NE(container, nullptr);
  // The class was made with its movie's context and found its placed child
  // once its content was ready.
  EXPECT_EQ(container->context.owner, loader->movie()->owner());
  EXPECT_EQ(container->context.loop, &loop);
  // className is the linkage name the instance was asked for, while symbol->name is the symbol's
  // own name in the library; the two differ here.
  EXPECT_EQ(container->context.className, "Rgamecontainer1");
  ASSERT_NE(container->context.symbol, nullptr);
  EXPECT_EQ(container->context.symbol->name, "container");
  EXPECT_EQ(container->context.domain, domain);
  ASSERT_NE(container->foundTimeline, nullptr);
  // The typed lookup returns the same instance that onContentReady() found, so the child was not
  // rebuilt after that call.
  auto timeline = container->child<MovieClip>("gameMc");
  EXPECT_EQ(timeline, container->foundTimeline);
  EXPECT_EQ(timeline->totalFrames(), 5);
  EXPECT_EQ(timeline->frameOfLabel("game"), 4);
  // The room is placed on frame 4 only.
  EXPECT_EQ(timeline->getChildByName("room"), nullptr);
  // Going to the frame places its children at once; no loop turn is needed before looking for the
  // room.
  timeline->gotoAndStop("game");
  auto room = timeline->child<Container>("room");
  ASSERT_NE(room, nullptr);
  auto door = room->child<Shape>("door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->x(), 300);
}

TEST_F(ContentTest, LoadsFromTheDataFolderAFileAndBytesAlike) {
  const std::string text = readFixture("ui.movie");
  struct Source {
    const char* what;
    // Wraps one of the three ways to start a load, so that the same checks can run on each.
    std::function<void(MovieLoader&, std::shared_ptr<ClassDomain>)> start;
  };
  const Source sources[] = {
      {"packaged", [](MovieLoader& l, auto d) { l.loadPackaged("fixtures/ui.movie", d); }},
      {"file", [](MovieLoader& l, auto d) { l.loadFile(fixture("ui.movie"), d); }},
      {"bytes", [&](MovieLoader& l, auto d) { l.loadBytes(Bytes(text.begin(), text.end()), d, "download"); }},
  };
  for (const Source& s : sources) {
    auto loader = makeLoader();
    Events ev;
    ev.watch(*loader);
    // A fresh domain per source, so a class defined by an earlier pass cannot satisfy the check of
    // a later one.
    auto domain = ClassDomain::create(s.what, global);
    s.start(*loader, domain);
    loop.runDue();
    EXPECT_EQ(ev.complete, 1) << s.what << ": " << ev.lastError.text();
    EXPECT_TRUE(domain->hasOwnDefinition("Emberlattice_mcGamePlayUI")) << s.what;
    EXPECT_EQ(loader->movie()->name(), "UI_test") << s.what;
  }
}

struct BadLoad {
  const char* what;
  std::function<void(MovieLoader&, std::shared_ptr<ClassDomain>)> start;
  std::string source;
  int line;
  const char* message;
};

TEST_F(ContentTest, BadPackagesGiveALoadErrorWithFileAndLine) {
  const std::string dir = (testing_support::contentTestDir() / "fixtures").string();
  // The text is captured by value because the returned function runs later, after this helper has
  // returned.
  auto bytes = [](std::string text) {
    return [text](MovieLoader& l, std::shared_ptr<ClassDomain> d) { l.loadBytes(text, d, "inline"); };
  };
  auto packaged = [](std::string name) {
    return [name](MovieLoader& l, std::shared_ptr<ClassDomain> d) { l.loadPackaged(name, d); };
  };
  const std::string head = "duskhollow-movie 1\nmovie m\nroot r\n";
  const BadLoad cases[] = {
      {"corrupt", packaged("fixtures/corrupt.movie"), "fixtures/corrupt.movie", 1, "not a content package"},
      {"truncated", packaged("fixtures/truncated.movie"), "fixtures/truncated.movie", 14, "truncated"},
      {"unknown class", packaged("fixtures/unknown_class.movie"), "fixtures/unknown_class.movie", 9,
       "class 'Rgamecontainer9' of symbol 'container' is not part of the application"},
      {"unknown symbol", packaged("fixtures/unknown_symbol.movie"), "fixtures/unknown_symbol.movie", 7,
       "unknown symbol 'missingRoom'"},
      {"over the instance budget", packaged("fixtures/fanout.movie"), "fixtures/fanout.movie", 6,
       "the root 'l0' expands to 1111111111 instances (at most 100000 per movie)"},
      {"missing file", packaged("fixtures/absent.movie"), "fixtures/absent.movie", 0, "cannot read the movie"},
      {"outside the data folder", packaged("../content/fixtures/ui.movie"), "../content/fixtures/ui.movie", 0,
       "is not the name of a packaged movie"},
      {"object class on a clip", bytes(head + "clip r behaviour TestBridge\nend\nend-movie\n"), "inline", 4,
       "class 'TestBridge' makes an object; a clip needs a clip class"},
      {"clip class on a container", bytes(head + "container r behaviour TestBridge\nend\nend-movie\n"), "inline", 4,
       "a container needs a container or clip class"},
      {"undeclared operation",
       bytes(head + "clip r behaviour TestLevelContainer\n  action 1 call levelHandler\nend\nend-movie\n"), "inline",
       5, "class 'TestLevelContainer' has no operation 'levelHandler'"},
      {"root class throws", bytes(head + "clip r behaviour ThrowingClip\nend\nend-movie\n"), "inline", 4,
       "the root 'r' could not be made"},
      {"empty", bytes(""), "inline", 1, "not a content package"},
  };
  ::testing::internal::CaptureStderr();
  for (const BadLoad& c : cases) {
    auto loader = makeLoader();
    Events ev;
    ev.watch(*loader);
    // The domain has no parent, so the behaviour classes named in these movies are found through
    // the registry given in the loader's options.
    auto domain = ClassDomain::create("bad", nullptr);
    c.start(*loader, domain);
    loop.runDue();
    // Exactly one error and no completion, after which the loader is idle again, neither loading
    // nor loaded.
    EXPECT_EQ(ev.errors, 1) << c.what;
    EXPECT_EQ(ev.complete, 0) << c.what;
    EXPECT_FALSE(loader->loaded()) << c.what;
    EXPECT_FALSE(loader->loading()) << c.what;
    EXPECT_EQ(ev.lastError.source, c.source) << c.what;
    EXPECT_EQ(ev.lastError.line, c.line) << c.what << ": " << ev.lastError.text();
    EXPECT_THAT(ev.lastError.message, HasSubstr(c.message)) << c.what << ": " << ev.lastError.text();
    // Nothing of a failed package stays defined.
    EXPECT_TRUE(domain->ownNames().empty()) << c.what;
  }
  ::testing::internal::GetCapturedStderr();
}

// Cuts the package after each line but the last and expects every such prefix to be refused
// without leaving a class behind.
TEST_F(ContentTest, APackageCutAfterAnyLineFailsAndDefinesNothing) {
  const std::string text = readFixture("level.movie");
  ::testing::internal::CaptureStderr();
  int failures = 0, lines = 0;
  // The bound leaves out the final character, so a closing newline is not a cut and the complete
  // file is never loaded. For "a\nb\n", of size 4, i runs from 0 to 2 and the only cut is "a\n".
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '\n') continue;
    ++lines;
    auto loader = makeLoader();
    Events ev;
    ev.watch(*loader);
    auto domain = ClassDomain::create("cut", nullptr);
    // The newline is kept, so each prefix ends in a whole line and must be refused for what is
    // absent, not for a broken line.
    loader->loadBytes(text.substr(0, i + 1), domain, "cut");
    loop.runDue();
    failures += ev.errors;
    EXPECT_EQ(ev.complete, 0) << "cut after line " << lines;
    EXPECT_TRUE(domain->ownNames().empty());
  }
  ::testing::internal::GetCapturedStderr();
  // With one error expected per cut, the total has to match the number of cuts.
  EXPECT_EQ(failures, lines);
}

TEST_F(ContentTest, ASecondLoadCancelsTheFirstWhichNeverCompletes) {
  auto loader = makeLoader();
  Events ev;
  ev.watch(*loader);
  auto first = ClassDomain::create("first", global);
  auto second = ClassDomain::create("second", global);
  loader->loadPackaged("fixtures/level.movie", first);
  // Both loads start before the loop has run, so the first is still pending when the second takes
  // its place.
  loader->loadPackaged("fixtures/ui.movie", second);
  loop.runDue();
  // Extra time, to show that the cancelled load does not turn up late.
  loop.advance(1000);
  EXPECT_EQ(ev.complete, 1);
  EXPECT_EQ(ev.progress.size(), 1u);
  EXPECT_EQ(loader->movie()->name(), "UI_test");
  EXPECT_FALSE(first->hasOwnDefinition("Rgamecontainer1"));
  EXPECT_TRUE(second->hasOwnDefinition("CommonCode"));

  // A load on a loader that holds a movie unloads that movie first.
  auto third = ClassDomain::create("third", global);
  loader->loadPackaged("fixtures/level.movie", third);
  // The unload happens inside the loadPackaged() call: the event and the loss of the old classes
  // are visible before the loop runs again.
  EXPECT_EQ(ev.unloads, 1);
  EXPECT_FALSE(second->hasOwnDefinition("CommonCode"));
  loop.runDue();
  EXPECT_EQ(ev.complete, 2);
}

TEST_F(ContentTest, CloseAndUnloadCancelAPendingLoad) {
  // Pass 0 uses close() and pass 1 uses unload(); both must drop a load that is still queued.
  for (int viaUnload = 0; viaUnload < 2; ++viaUnload) {
    auto loader = makeLoader();
    Events ev;
    ev.watch(*loader);
    loader->loadPackaged("fixtures/level.movie", ClassDomain::create("d", global));
    if (viaUnload) loader->unload();
    else loader->close();
    EXPECT_FALSE(loader->loading());
    loop.runDue();
    loop.advance(100);
    // All the counters are non-negative, so a sum of 0 means that none of these events came.
    EXPECT_EQ(ev.complete + ev.errors + static_cast<int>(ev.progress.size()), 0);
  }
  // A loader destroyed with a load pending calls nobody.
  Events ev;
  {
    // The loader lives in an inner block and the Events outside it, so the counters can still be
    // read once the loader is gone.
    auto loader = makeLoader();
    ev.watch(*loader);
    loader->loadPackaged("fixtures/level.movie", ClassDomain::create("d", global));
  }
  loop.runDue();
  EXPECT_EQ(ev.complete + ev.errors, 0);
}

// Unloading must stop timers under the movie's owner as well as those under each object's own
// owner, for placed objects and for one made later by name.
TEST_F(ContentTest, UnloadEndsTheTimersOfTheMoviesObjects) {
  auto domain = ClassDomain::create("ticking", global);
  auto loader = loadFixture("ticking.movie", domain);
  auto root = std::dynamic_pointer_cast<TestTicker>(loader->content());
  ASSERT_NE(root, nullptr);
  auto child = root->child<TestTicker>("child");
  ASSERT_NE(child, nullptr);
  // An instance made later by class name belongs to the movie as well.
  auto extra = std::dynamic_pointer_cast<TestTicker>(domain->instantiate("TickChild"));
  ASSERT_NE(extra, nullptr);
  // Gives the root a parent outside the movie, so that its removal from the display tree by
  // unload() can be seen below.
  auto holder = std::make_shared<Container>();
  holder->addChild(root);

  // The intervals are 100 ms, so 250 ms give ticks at 100 and 200; the next would come at 300,
  // after the unload.
  loop.advance(250);
  for (const auto& t : {root, child, extra}) {
    EXPECT_EQ(*t->movieTicks, 2);
    EXPECT_EQ(*t->ownTicks, 2);
  }
  std::vector<std::string> unloaded;
  hooks.add([&](const Movie& m) { unloaded.push_back("first " + m.name()); });
  // Placed between two recording hooks: its exception is reported on stderr and must not keep the
  // third hook from running. The returned id is kept to remove it later.
  const auto second = hooks.add([&](const Movie&) { throw std::runtime_error("broken hook"); });
  hooks.add([&](const Movie& m) { unloaded.push_back("third " + m.name()); });
  Events ev;
  ev.watch(*loader);

  ::testing::internal::CaptureStderr();
  loader->unload();
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("broken hook"));
  EXPECT_EQ(unloaded, (std::vector<std::string>{"first ticking", "third ticking"}));
  EXPECT_EQ(ev.unloads, 1);
  // The root is detached from the holder, although the holder does not belong to the movie.
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_FALSE(loader->loaded());
  EXPECT_EQ(loader->domain(), nullptr);
  EXPECT_EQ(loader->content(), nullptr);
  EXPECT_FALSE(domain->hasOwnDefinition("TickChild"));

  // Live timers would tick ten more times, from 300 to 1200 ms. The test still holds the three
  // objects, so the counts stay at 2 because of the unload and not because the objects were
  // destroyed.
  loop.advance(1000);
  for (const auto& t : {root, child, extra}) {
    EXPECT_EQ(*t->movieTicks, 2);
    EXPECT_EQ(*t->ownTicks, 2);
  }
  // Unloading again does nothing more.
  hooks.remove(second);
  loader->unload();
  EXPECT_EQ(ev.unloads, 1);
  EXPECT_EQ(unloaded.size(), 2u);
}

TEST_F(ContentTest, AListenerMayStartTheNextLoad) {
  auto loader = makeLoader();
  int completions = 0;
  std::vector<std::string> names;
  loader->addCompleteListener(MovieLoader::CompleteListener::anonymous([&](MovieLoader& l) {
    names.push_back(l.movie()->name());
    // Only the first completion starts another load; without the condition each completion would
    // start one more, without end.
    if (++completions == 1) l.loadPackaged("fixtures/ui.movie", ClassDomain::create("next", global));
  }));
  loader->loadPackaged("fixtures/level.movie", ClassDomain::create("first", global));
  loop.runDue();
  // The load begun in the listener is queued like any other, so the loop is run once more for it.
  loop.runDue();
  EXPECT_EQ(names, (std::vector<std::string>{"DE_test", "UI_test"}));
}

TEST_F(ContentTest, AListenerMayDestroyItsLoader) {
  auto loader = makeLoader();
  int calls = 0;
  // Destroys the loader in the middle of its own notification, through the captured unique_ptr.
  auto destroy = MovieLoader::CompleteListener::anonymous([&](MovieLoader&) {
    ++calls;
    loader.reset();
  });
  loader->addCompleteListener(destroy);
  loader->addCompleteListener(MovieLoader::CompleteListener::anonymous([&](MovieLoader&) { ++calls; }));
  // A null domain is accepted: the load still completes, as the count below shows.
  loader->loadPackaged("fixtures/level.movie", nullptr);
  loop.runDue();
  // The second listener would have raised this to 2, so the loader stops notifying once it has
  // been destroyed.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(loader, nullptr);
}

TEST_F(ContentTest, PlacedTextsAndBitmapsComeFromTheirSymbols) {
  auto loader = makeLoader();
  Events ev;
  ev.watch(*loader);
  loader->loadPackaged("fixtures/library.movie", ClassDomain::create("library", global));
  loop.runDue();
  // Stops here with the loader's error text if the load failed, before the content is used.
  ASSERT_EQ(ev.complete, 1) << ev.lastError.text();
  auto root = std::dynamic_pointer_cast<MovieClip>(loader->content());
  ASSERT_NE(root, nullptr);
  auto title = root->child<TextField>("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Welcome");
  auto icon = root->child<Bitmap>("icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->visible());
  EXPECT_EQ(icon->data()->width, 2);
  // 0.5 is exact in binary floating point, so a plain comparison is enough.
  EXPECT_EQ(icon->alpha(), 0.5);
}

}  // namespace
}  // namespace rt
