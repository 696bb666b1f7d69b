// The monkey: a seeded, bounded run of random input through the headless
// driver on every screen (the language screen of a first run, the title,
// the level selection and level 1's play screen): presses and clicks on
// what the stage shows, pointer moves and presses anywhere, the back key,
// the background and the return, and time passing. Nothing may crash or
// trip the sanitizers, and every command answers one JSON object with "ok".
//
// A few thousand commands run with every test run (under the sanitizers in
// scripts/test). Longer runs by hand:
//     DH_MONKEY_COMMANDS=200000 DH_MONKEY_SEED=7 build/asan/tests/test_app --gtest_filter='Monkey*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "platform/storage/storage.h"
#include "shell/save_record.h"
#include "tests/support/headless_run.h"
#include "tests/support/start_record.h"

namespace {

long fromEnvironment(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end && *end == '\0' && value > 0 ? value : fallback;
}

class MonkeyTest : public HeadlessRunTest {
 protected:
  // Every visible object of the tree, by path.
  static void visiblePaths(const json& node, std::vector<std::string>& out) {
    if (!node.is_object() || !node.value("visible", false)) return;
    if (node.contains("path") && node["path"].is_string()) out.push_back(node["path"]);
    if (node.contains("children"))
      for (const json& child : node["children"]) visiblePaths(child, out);
  }

  // One command; its answer must be one JSON object with "ok".
  static json run(app::HeadlessDriver& d, const std::string& line) {
    const std::string text = d.execute(line);
    json answer = json::parse(text, nullptr, false);
    EXPECT_TRUE(answer.is_object() && answer.contains("ok")) << line << " answered " << text.substr(0, 300);
    return answer;
  }

  void writeRecord(bool languageChosen) {
    std::filesystem::remove_all(storage_);
    std::filesystem::create_directories(storage_);
    if (!languageChosen) return;
    ASSERT_TRUE(test_support::writeSettledRecord(storage_.string()));
  }

  // `count` random commands on a fresh run walked to the screen by `walk`.
  void monkey(std::mt19937& random, bool languageChosen, const std::vector<std::string>& walk, long count) {
    writeRecord(languageChosen);
    app::HeadlessDriver d(options());
    for (const std::string& line : walk) run(d, line);
    std::vector<std::string> paths;
    auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    auto coordinate = [&random](double most) { return std::uniform_real_distribution<double>(0, most)(random); };
    for (long k = 0; k < count; ++k) {
      if (::testing::Test::HasFailure()) return;
      // The stage is read again now and then, for what there is to press.
      if (paths.empty() || pick(8) == 0) {
        paths.clear();
        json tree = run(d, "tree");
        if (tree.contains("tree")) visiblePaths(tree["tree"], paths);
        else visiblePaths(tree, paths);
        if (paths.empty()) paths.push_back(".");
      }
      std::string line;
      switch (pick(12)) {
        case 0: case 1: case 2: line = "click " + paths[pick(paths.size())]; break;
        case 3: line = "press " + paths[pick(paths.size())]; break;
        case 4: line = "release " + paths[pick(paths.size())]; break;
        case 5: {
          const char* kinds[] = {"down", "up", "move"};
          line = "pointer " + std::to_string(coordinate(1920)) + " " + std::to_string(coordinate(1100)) + " " +
                 kinds[pick(3)];
          break;
        }
        case 6: line = "key back"; break;
        case 7: line = pick(2) ? "app deactivate" : "app activate"; break;
        case 8: line = "advance " + std::to_string(pick(50) * 100); break;
        case 9: line = "advance " + std::to_string(pick(10)); break;
        case 10: line = "get " + paths[pick(paths.size())]; break;
        default: line = "advance 1000"; break;
      }
      run(d, line);
    }
    run(d, "advance 60000");
  }
};

TEST_F(MonkeyTest, RandomInputOnEveryScreenBreaksNothing) {
  const long commands = fromEnvironment("DH_MONKEY_COMMANDS", 3000);
  const auto seed = static_cast<std::uint32_t>(fromEnvironment("DH_MONKEY_SEED", 20260101));
  SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(commands) + " commands");
  std::mt19937 random(seed);
  const long each = commands / 4;
  const std::string title = "advance 9000";
  const std::string chapter = "click game_select1.game_select.game1.levelse1";
  const std::string level1 = "click mMc2.levePanel.TotalLevel.L1";
  // The language screen of a first run, the title, the level selection and
  // level 1's play screen.
  monkey(random, false, {"advance 9000"}, each);
  monkey(random, true, {title}, each);
  monkey(random, true, {title, chapter}, each);
  monkey(random, true, {title, chapter, level1, "advance 3000"}, commands - 3 * each);
}

}  // namespace
