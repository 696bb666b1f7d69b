// The game's environment is always complete: stand-ins fill what the
// application (or a test) does not give, and a Scope puts back what it found.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/storage.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"

namespace {

// Uses EXPECT rather than ASSERT, so one run reports every member that is null.
void expectComplete(const shell::Environment& env) {
  EXPECT_NE(env.loop, nullptr);
  EXPECT_NE(env.stage, nullptr);
  EXPECT_NE(env.storage, nullptr);
  EXPECT_NE(env.sound, nullptr);
  EXPECT_NE(env.services, nullptr);
  EXPECT_NE(env.http, nullptr);
  EXPECT_NE(env.loader, nullptr);
  EXPECT_NE(env.settings, nullptr);
  EXPECT_NE(env.lifecycle, nullptr);
  EXPECT_NE(env.shellDomain, nullptr);
}

}  // namespace

TEST(EnvironmentTest, ScopesFillOnlyWhatIsMissingAndPutBackWhatTheyFound) {
  expectComplete(shell::Environment::current());
  // A copy, not a reference: the comparisons after the block need the pointers as they were before
  // the Scope opened.
  const shell::Environment outer = shell::Environment::current();

  // Declared outside the block so that it outlives the Scope that points to it.
  rt::EventLoop loop{rt::ClockMode::Virtual};
  std::filesystem::path standinFolder;
  {
    shell::Environment given;
    given.loop = &loop;
    shell::Environment::Scope scope(given);
    const shell::Environment& env = shell::Environment::current();
    expectComplete(env);
    EXPECT_EQ(env.loop, &loop) << "a given member is kept";
    EXPECT_NE(env.storage, outer.storage) << "each Scope has stand-ins of its own";
    standinFolder = env.storage->directory();
    // Writing a file first makes the check after the block meaningful: a folder that was never
    // created would be absent as well.
    ASSERT_TRUE(env.storage->write("probe", rt::Bytes{1, 2, 3}).ok());
    EXPECT_TRUE(std::filesystem::exists(standinFolder));
  }
  EXPECT_FALSE(std::filesystem::exists(standinFolder)) << "the stand-in storage leaves nothing behind";
  const shell::Environment& after = shell::Environment::current();
  EXPECT_EQ(after.loop, outer.loop);
  EXPECT_EQ(after.storage, outer.storage);
  EXPECT_EQ(after.stage, outer.stage);
}
