// A hub with the UI library loaded into its own class domain (beside the
// click sound "arrowsnd"), handed over to CommonCode, and on request a small
// running level under its level layer MC1: a container with a scene clip
// gameMc (labels add, start, inst, game, cong; the title text Ttxt1 and the
// holder imc), a settings menu settingMc with the four switches, and an
// optional voice toggle.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "CL_UI/common_code.h"
#include "CL_UI/register.h"
#include "level/level_container.h"
#include "support/fake_level.h"
#include "platform/services/settings.h"
#include "platform/sound/sound_system.h"
#include "runtime/content/class_domain.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/environment.h"
#include "shell/game_shell.h"
#include "tests/support/inline_hub.h"

namespace bridge_test {

constexpr const char* kHubMovie = R"(duskhollow-movie 1
movie bridgehub
root hub
clip hub behaviour BareHub
  frames 19
  label 13 "game page"
  label 17 selectionLevel
  place layer name MC1
end
container layer
end
sound click class arrowsnd
  tone 880 120
end
sound music class levelMusic
  tone 220 5000
end
end-movie
)";

constexpr const char* kLevelMovie = R"(duskhollow-movie 1
movie DE_bridge
root levelRoot
clip levelRoot
  place container name gamecontainer
end
clip container behaviour BridgeLevel
  place timeline name gameMc
  place settings name settingMc
  place toggle name voice
end
shape mark
  rect 0 0 10 10 fill #FFFFFF
end
clip titleText
  place mark
end
container holder
end
clip timeline
  frames 5
  label 1 add
  label 2 start
  label 3 inst
  label 4 game
  label 5 cong
  action 1 stop
  action 2 stop
  action 3 stop
  action 4 stop
  action 5 stop
  place titleText name Ttxt1
  place holder name imc
end
clip toggle
  frames 2
  action 1 stop
  action 2 stop
  place mark
end
clip settings
  place toggle name gbtnMute
  place toggle name gbtnMute1
  place toggle name gbtnMute2
  place toggle name chk_box
end
end-movie
)";

// The running level: counts what the bridge asks of it.
class BridgeLevel : public test_support::FakeLevel {
 public:
  void gamesound() override { ++gamesounds; }
  rt::MovieClip* voicemc() override {
    return offersVoice ? rt::pathAs<rt::MovieClip>(this, "voice").get() : nullptr;
  }
  void vccheck() override { ++vcchecks; }

  int gamesounds = 0;
  int vcchecks = 0;
  bool offersVoice = false;

 protected:
  void onContentReady() override {
    rt::MovieClip::onContentReady();
    gameMc = rt::pathAs<rt::MovieClip>(this, "gameMc");
    settingMc = rt::pathAs<rt::MovieClip>(this, "settingMc");
  }
};

inline std::string packagedMovieText(const std::string& name) {
  std::ifstream in(std::string(DH_SOURCE_DATA_DIR) + "/movies/" + name + ".movie", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class BridgeHarness : public test_support::InlineHub {
 public:
  BridgeHarness() : InlineHub({.globalDomain = "bridge-global", .storage = true}) {
    cl_ui::registerClasses(registry);
    registry.add<BridgeLevel>("BridgeLevel");
    plat::SettingsResult loaded = plat::Settings::load(plat::Settings::shippedPath());
    EXPECT_TRUE(loaded) << loaded.error;
    settings = std::move(loaded.settings);
    shell::Environment& env = shell::Environment::current();
    env.settings = &*settings;
    shellDomain = rt::ClassDomain::create("shell", global);
    env.shellDomain = shellDomain;
    hub = loadHub(kHubMovie, shellDomain);
    library = std::dynamic_pointer_cast<rt::MovieClip>(load(packagedMovieText("CL_UI").c_str(), shellDomain));
    if (!hub) return;
    hub->declarationDefaults();
    hub->effctsound = true;
    hub->bgsoundon = true;
    common = cl_ui::CommonCode::getInstance();
    common->rootAccess = hub;
    sound().clearRecords();
  }
  ~BridgeHarness() {
    common->rootAccess.reset();
    common->Language = "english";
    common->objTween.reset();
  }
  BridgeHarness(const BridgeHarness&) = delete;
  BridgeHarness& operator=(const BridgeHarness&) = delete;

  // Loads the level movie into the level layer, as the level road does, and
  // stands its scene clip on the label.
  BridgeLevel* loadLevel(const std::string& label = "game") {
    std::shared_ptr<rt::DisplayObject> root = load(kLevelMovie, rt::ClassDomain::create("DE_bridge", global));
    if (!root) return nullptr;
    std::dynamic_pointer_cast<rt::Container>(rt::partOf(hub, "MC1"))->addChild(root);
    hub->MainRefMc = root;
    auto* level = dynamic_cast<BridgeLevel*>(rt::partOf(root, "gamecontainer").get());
    EXPECT_NE(level, nullptr);
    if (level) {
      EXPECT_TRUE(level->gameMc->gotoAndStop(label));
    }
    return level;
  }

  // A new instruction screen, made by class name as the level container
  // makes it, in the level's holder imc and kept as its instmc.
  std::shared_ptr<rt::MovieClip> showInstructions(BridgeLevel& level) {
    auto screen = std::dynamic_pointer_cast<rt::MovieClip>(shellDomain->instantiate("instUI"));
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    if (auto imc = rt::pathAs<rt::Container>(level.gameMc, "imc")) {
      imc->removeChildren();
      imc->addChild(screen);
    }
    level.instmc = screen;
    return screen;
  }

  static void press(const std::shared_ptr<rt::DisplayObject>& control) {
    ASSERT_NE(control, nullptr);
    rt::Event event(rt::events::press, true);
    control->dispatchEvent(event);
  }

  plat::SoundSystem& sound() { return *shell::Environment::current().sound; }
  int clicks() {
    int n = 0;
    for (const plat::SoundRecord& r : sound().records()) n += r.name == "arrowsnd";
    return n;
  }

  std::optional<plat::Settings> settings;
  std::shared_ptr<rt::ClassDomain> shellDomain;
  std::shared_ptr<shell::GameShell> hub;
  std::shared_ptr<rt::MovieClip> library;
  std::shared_ptr<cl_ui::CommonCode> common;
};

}  // namespace bridge_test
