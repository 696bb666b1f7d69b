/*
 * Checks that a ClassRegistry turns names into instances, and that a class's kind and operation
 * table limit what a movie may do with it. Registration stores a factory with the kind and
 * operations taken from the C++ type, and create() later runs that factory with a ClassContext.
 * Most tests use a registry of their own, but one adds to the process-wide registry and has to
 * take its name out again. The last test goes through a MovieLoader, where the operation table
 * decides whether an inline movie loads at all.
 */
#include "runtime/content/class_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/display/shape.h"
#include "tests/runtime/content/content_test_support.h"

namespace rt {
namespace {

class SubsystemClip : public MovieClip {};

// A subsystem's registration function, as the application calls it.
void registerClasses(ClassRegistry& registry) { registry.add<SubsystemClip>("DhTestSubsystemClip"); }

using testing_support::ContentTest;
using testing_support::TestBridge;
using testing_support::TestLevelContainer;
using testing_support::TestTicker;
using ::testing::HasSubstr;

// Adds nothing to its base, so its kind can come only from deriving from Container.
class PlainContainer : public Container {};

TEST(ClassRegistry, TheKindFollowsTheBaseClass) {
  // The most derived match counts: a clip is also a display object, yet it is reported as Clip.
  EXPECT_EQ(classKindOf<TestTicker>(), ClassKind::Clip);
  EXPECT_EQ(classKindOf<PlainContainer>(), ClassKind::Container);
  EXPECT_EQ(classKindOf<Shape>(), ClassKind::Display);
  EXPECT_EQ(classKindOf<TestBridge>(), ClassKind::Object);
}

TEST(ClassRegistry, ANameIsRegisteredOnce) {
  ClassRegistry registry;
  EXPECT_TRUE(registry.add<TestBridge>("CommonCode"));
  // A refused add changes nothing, so the kind is still Object and not Container.
  EXPECT_FALSE(registry.add<PlainContainer>("CommonCode"));
  EXPECT_EQ(registry.find("CommonCode")->kind, ClassKind::Object);
  // A null factory and an empty name are both refused at registration, before any create() could
  // meet them.
  EXPECT_FALSE(registry.add("Empty", ClassKind::Object, nullptr));
  EXPECT_FALSE(registry.add("", ClassKind::Object, [](const ClassContext&) { return std::make_shared<Referent>(); }));
  EXPECT_TRUE(registry.remove("CommonCode"));
  EXPECT_FALSE(registry.has("CommonCode"));
  // Removal frees the name completely; it can be taken again even by a class of another kind.
  EXPECT_TRUE(registry.add<PlainContainer>("CommonCode"));
}

TEST(ClassRegistry, FactoriesGetTheContextAndFailuresGiveNothing) {
  ClassRegistry registry;
  registry.add<TestBridge>("Bridge");
  registry.add("Throws", ClassKind::Object, [](const ClassContext&) -> std::shared_ptr<Referent> {
    throw std::runtime_error("out of cheese");
  });
  registry.add("Null", ClassKind::Object, [](const ClassContext&) { return std::shared_ptr<Referent>(); });
  // The operation names come from the static handlers table of TestBridge, with no instance made.
  EXPECT_EQ(registry.find("Bridge")->operations, (std::set<std::string>{"open", "close"}));

  ClassContext context;
  // An arbitrary marker: finding 42 in the bridge shows that the factory received this very
  // context.
  context.owner = 42;
  auto bridge = std::dynamic_pointer_cast<TestBridge>(registry.create("Bridge", context));
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->owner, 42u);

  ::testing::internal::CaptureStderr();
  // A throwing factory, one returning null and an unknown name all end the same way for the
  // caller: a null result, no escaping exception, and a message on stderr.
  EXPECT_EQ(registry.create("Throws", context), nullptr);
  EXPECT_EQ(registry.create("Null", context), nullptr);
  EXPECT_EQ(registry.create("Missing", context), nullptr);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(said, HasSubstr("making class 'Throws' failed: out of cheese"));
  EXPECT_THAT(said, HasSubstr("class 'Null' made nothing"));
  EXPECT_THAT(said, HasSubstr("the application has no class 'Missing'"));
}

TEST(ClassRegistry, ASubsystemRegistersItsClassesInTheApplicationsRegistry) {
  registerClasses(ClassRegistry::global());
  const ClassRegistry::Entry* entry = ClassRegistry::global().find("DhTestSubsystemClip");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->kind, ClassKind::Clip);
  // An empty context is enough here because SubsystemClip has no constructor that reads one.
  EXPECT_NE(ClassRegistry::global().create("DhTestSubsystemClip", {}), nullptr);
  // The global domain sees the application's classes by their names.
  EXPECT_TRUE(ClassDomain::global()->hasDefinition("DhTestSubsystemClip"));
  // The global registry outlives this test, so the name is taken out again to leave later tests
  // unaffected.
  ClassRegistry::global().remove("DhTestSubsystemClip");
}

// A class's handler table is what the `call` actions of its symbols may name:
// a movie naming anything else does not load, and a table operation runs the
// member function. A class without a table is not checked.
TEST_F(ContentTest, AMovieMayCallOnlyTheOperationsOfItsClasssTable) {
  struct Case {
    const char* what;
    const char* behaviour;
    const char* method;
    const char* refusal;  // null: the movie loads
    int gameHandlerRuns;
  };
  const Case cases[] = {
      {"in the table", "TestLevelContainer", "gameHandler", nullptr, 1},
      {"not in the table", "TestLevelContainer", "levelHandler",
       "class 'TestLevelContainer' has no operation 'levelHandler'", 0},
      {"a class without a table", "TestWidget", "levelHandler", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The root clip carries one call action on frame 1, so an allowed operation runs while the
    // movie loads, without any further step.
    const std::string text = std::string("duskhollow-movie 1\nmovie m\nroot r\nclip r behaviour ") + c.behaviour +
                             "\n  action 1 call " + c.method + "\nend\nend-movie\n";
    auto loader = makeLoader();
    std::string refusal;
    loader->addErrorListener(MovieLoader::ErrorListener::anonymous(
        [&refusal](MovieLoader&, const MovieLoadError& e) { refusal = e.message; }));
    ::testing::internal::CaptureStderr();
    loader->loadBytes(text, ClassDomain::create("calls", global), "inline");
    loop.runDue();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(loader->loaded(), c.refusal == nullptr);
    if (c.refusal) {
      EXPECT_THAT(refusal, HasSubstr(c.refusal));
    }
    // The cast gives null for a failed load and for a TestWidget root, so both count as 0 runs;
    // only the first case reaches the real counter.
    auto container = std::dynamic_pointer_cast<TestLevelContainer>(loader->content());
    EXPECT_EQ(container ? container->gameHandlerRuns : 0, c.gameHandlerRuns);
  }
}

}  // namespace
}  // namespace rt
