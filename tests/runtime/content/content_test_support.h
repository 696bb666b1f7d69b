// Behaviour classes and a fixture shared by the content tests: a registry of
// their own, a virtual-clock loop and loaders over the fixture packages.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/content/class_domain.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/movie.h"
#include "runtime/content/movie_loader.h"
#include "runtime/display/movie_clip.h"
#include "runtime/loop/event_loop.h"

namespace rt::testing_support {

inline std::filesystem::path contentTestDir() { return std::filesystem::path(__FILE__).parent_path(); }
inline std::filesystem::path fixture(const std::string& name) { return contentTestDir() / "fixtures" / name; }
inline std::string readFixture(const std::string& name) {
  std::ifstream in(fixture(name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The level container's stand-in: remembers what it was made with and the
// level timeline it finds among its placed children. Its one operation is
// `gameHandler`.
class TestLevelContainer : public MovieClip {
 public:
  explicit TestLevelContainer(const ClassContext& context) : context(context) { registerOperations(*this, handlers); }
  ClassContext context;
  std::shared_ptr<DisplayObject> foundTimeline;
  int gameHandlerRuns = 0;

  void gameHandler() { ++gameHandlerRuns; }
  static constexpr Handler<TestLevelContainer> handlers[] = {{"gameHandler", &TestLevelContainer::gameHandler}};

 protected:
  void onContentReady() override { foundTimeline = getChildByName("gameMc"); }
};

class TestWidget : public MovieClip {};

// A non-display class, as the bridge object is, with the operations `open`
// and `close`.
class TestBridge : public Referent {
 public:
  explicit TestBridge(const ClassContext& context) : owner(context.owner) {}
  OwnerId owner;
  std::string describe() const override { return "bridge"; }

  void open() {}
  void close() {}
  static constexpr Handler<TestBridge> handlers[] = {{"open", &TestBridge::open}, {"close", &TestBridge::close}};
};

// Counts the ticks of two repeating timers started when it is made: one for
// the movie's owner, one for its own display-object owner.
class TestTicker : public MovieClip {
 public:
  explicit TestTicker(const ClassContext& context) {
    context.loop->setInterval(context.owner, 100, [c = movieTicks] { ++*c; });
    context.loop->setInterval(owner(*context.loop), 100, [c = ownTicks] { ++*c; });
  }
  std::shared_ptr<int> movieTicks = std::make_shared<int>(0);
  std::shared_ptr<int> ownTicks = std::make_shared<int>(0);
};

class ThrowingClip : public MovieClip {
 public:
  ThrowingClip() { throw std::runtime_error("no resources"); }
};

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() {
    registry.add<TestLevelContainer>("TestLevelContainer");
    registry.add<TestWidget>("TestWidget");
    registry.add<TestBridge>("TestBridge");
    registry.add<TestBridge>("GlobalOnly");
    registry.add<TestTicker>("TestTicker");
    registry.add<ThrowingClip>("ThrowingClip");
    global = ClassDomain::createGlobal("app", registry);
  }

  std::unique_ptr<MovieLoader> makeLoader() {
    MovieLoader::Options options;
    options.registry = &registry;
    options.hooks = &hooks;
    return std::make_unique<MovieLoader>(loop, contentTestDir(), options);
  }

  // Loads a fixture into domain and runs the loop until it is done.
  std::unique_ptr<MovieLoader> loadFixture(const std::string& name, std::shared_ptr<ClassDomain> domain) {
    auto loader = makeLoader();
    loader->addErrorListener(MovieLoader::ErrorListener::anonymous(
        [name](MovieLoader&, const MovieLoadError& e) { ADD_FAILURE() << name << ": " << e.text(); }));
    loader->loadPackaged("fixtures/" + name, std::move(domain));
    loop.runDue();
    EXPECT_TRUE(loader->loaded()) << name;
    return loader;
  }

  EventLoop loop{ClockMode::Virtual};
  ClassRegistry registry;
  UnloadHooks hooks;
  std::shared_ptr<ClassDomain> global;
};

}  // namespace rt::testing_support
