// A headless run with the queries the menus' driver tests share: a road
// walked, a clip's frame and visibility, the service calls, the hub itself.
#pragma once

#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "shell/game_shell.h"
#include "tests/support/headless_run.h"
#include "tests/support/screen_check.h"

class MenusRunTest : public HeadlessRunTest {
 protected:
  static void walk(app::HeadlessDriver& d, const std::string& road) { ASSERT_EQ(test_support::walk(d, road), ""); }
  static int frame(app::HeadlessDriver& d, const std::string& path) {
    return ask(d, "get " + path)["currentFrame"].get<int>();
  }
  static bool visible(app::HeadlessDriver& d, const std::string& path) {
    return ask(d, "get " + path)["visible"].get<bool>();
  }
  // The lines of one service's calls, those holding `part` when it is given.
  static std::vector<std::string> calls(app::HeadlessDriver& d, const std::string& service, const std::string& part = "") {
    std::vector<std::string> out;
    const json answer = ask(d, "calls " + service);
    for (const json& line : answer["calls"])
      if (line.get<std::string>().find(part) != std::string::npos) out.push_back(line.get<std::string>());
    return out;
  }
  static shell::GameShell& hub(app::HeadlessDriver& d) {
    return *dynamic_cast<shell::GameShell*>(d.application()->mainTimeline());
  }
};
