#include "runtime/content/class_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/display/shape.h"
#include "tests/runtime/content/content_test_support.h"

namespace rt::testing_support {
class SelfRegistered : public MovieClip {};
}  // namespace rt::testing_support

// Registration from the class's own file, and the reference that keeps such a
// file linked.
DH_REGISTER_CLASS(DhTestSelfRegistered, rt::testing_support::SelfRegistered)
DH_LINK_CLASS(DhTestSelfRegistered)

namespace rt {
namespace {

using testing_support::TestBridge;
using testing_support::TestTicker;
using ::testing::HasSubstr;

class PlainContainer : public Container {};

TEST(ClassRegistry, TheKindFollowsTheBaseClass) {
  EXPECT_EQ(classKindOf<TestTicker>(), ClassKind::Clip);
  EXPECT_EQ(classKindOf<PlainContainer>(), ClassKind::Container);
  EXPECT_EQ(classKindOf<Shape>(), ClassKind::Display);
  EXPECT_EQ(classKindOf<TestBridge>(), ClassKind::Object);
}

TEST(ClassRegistry, ANameIsRegisteredOnce) {
  ClassRegistry registry;
  EXPECT_TRUE(registry.add<TestBridge>("CommonCode"));
  EXPECT_FALSE(registry.add<PlainContainer>("CommonCode"));
  EXPECT_EQ(registry.find("CommonCode")->kind, ClassKind::Object);
  EXPECT_FALSE(registry.add("Empty", ClassKind::Object, nullptr));
  EXPECT_FALSE(registry.add("", ClassKind::Object, [](const ClassContext&) { return std::make_shared<Referent>(); }));
  EXPECT_TRUE(registry.remove("CommonCode"));
  EXPECT_FALSE(registry.has("CommonCode"));
  EXPECT_TRUE(registry.add<PlainContainer>("CommonCode"));
}

TEST(ClassRegistry, FactoriesGetTheContextAndFailuresGiveNothing) {
  ClassRegistry registry;
  registry.add<TestBridge>("Bridge", {"open", "close"});
  registry.add("Throws", ClassKind::Object, [](const ClassContext&) -> std::shared_ptr<Referent> {
    throw std::runtime_error("out of cheese");
  });
  registry.add("Null", ClassKind::Object, [](const ClassContext&) { return std::shared_ptr<Referent>(); });
  EXPECT_EQ(registry.find("Bridge")->operations, (std::set<std::string>{"open", "close"}));

  ClassContext context;
  context.owner = 42;
  auto bridge = std::dynamic_pointer_cast<TestBridge>(registry.create("Bridge", context));
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->owner, 42u);

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(registry.create("Throws", context), nullptr);
  EXPECT_EQ(registry.create("Null", context), nullptr);
  EXPECT_EQ(registry.create("Missing", context), nullptr);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(said, HasSubstr("making class 'Throws' failed: out of cheese"));
  EXPECT_THAT(said, HasSubstr("class 'Null' made nothing"));
  EXPECT_THAT(said, HasSubstr("the application has no class 'Missing'"));
}

TEST(ClassRegistry, AClassCanRegisterItselfFromItsOwnFile) {
  const ClassRegistry::Entry* entry = ClassRegistry::global().find("DhTestSelfRegistered");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->kind, ClassKind::Clip);
  EXPECT_NE(ClassRegistry::global().create("DhTestSelfRegistered", {}), nullptr);
  // The global domain sees the application's classes by their names.
  EXPECT_TRUE(ClassDomain::global()->hasDefinition("DhTestSelfRegistered"));
}

}  // namespace
}  // namespace rt
