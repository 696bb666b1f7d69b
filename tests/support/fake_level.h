// A level container that does nothing but say what was asked of it, for tests
// of the shell's and the UI library's side of a running level. Derive and
// override what the test looks at. Header-only, on the game.
#pragma once

#include <string>
#include <vector>

#include "level/level_container.h"
#include "runtime/display/movie_clip.h"
#include "shell/environment.h"

namespace test_support {

class FakeLevel : public rt::MovieClip, public level::LevelContainer {
 public:
  std::vector<std::string> asked;

  bool getAccess(shell::GameShell&, rt::ObjectRef, const std::string&, std::int32_t) override {
    asked.push_back("getAccess");
    return true;
  }
  std::optional<std::string> handOverProblem() const override { return std::nullopt; }
  void resets() override { asked.push_back("resets"); }
  void clean() override { asked.push_back("clean"); }
  void btnPlayclickfun(rt::Event&) override { asked.push_back("btnPlayclickfun"); }
  void btnContinueclickfun(rt::Event&) override { asked.push_back("btnContinueclickfun"); }
  void removel() override { asked.push_back("removel"); }
  rt::OwnerId levelOwner() override { return owner(*shell::Environment::current().loop); }
  void endLevel() override {
    asked.push_back("endLevel");
    releaseOwner();
  }
  void gamesound() override { asked.push_back("gamesound"); }
  void soundComplete() override { asked.push_back("soundComplete"); }
  void timerfun() override { asked.push_back("timerfun"); }
  void zoomFun(rt::Event&) override { asked.push_back("zoomFun"); }
  void downFun(rt::Event&) override { asked.push_back("downFun"); }
  void upFun(rt::Event&) override { asked.push_back("upFun"); }
  void upFun1(rt::Event&) override { asked.push_back("upFun1"); }
  void funActionTaskCompleted() override { asked.push_back("funActionTaskCompleted"); }
  void SupFun() override {}
  void updateCoins() override {}
  void playsound(const std::string& name) override { asked.push_back("playsound " + name); }
  void enabletrue() override { asked.push_back("enabletrue"); }
  void rearmHintButton() override { asked.push_back("rearmHintButton"); }
  void specialobjectsucees() override { asked.push_back("specialobjectsucees"); }
};

}  // namespace test_support
