// A level movie placed in a running game's level layer the way the level
// road places it: loaded into a class domain of its own below the shell's,
// added to `MC1` (the shell on a frame that shows it) as `MainRefMc` with its
// domain as `AD`, the level's
// Game<n> prepared on the shell and CommonCode told the shell and language;
// then the test hands it over (getAccess) itself. Header-only, on the game.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "CL_UI/common_code.h"
#include "app/application.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/content/class_domain.h"
#include "runtime/content/movie_loader.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"

namespace test_support {

struct PlacedLevel {
  static constexpr int kLevelLayerFrame = 14;
  std::unique_ptr<rt::MovieLoader> loader;
  std::shared_ptr<rt::DisplayObject> root;
  std::shared_ptr<level1::Rgamecontainer1> container;
  std::optional<std::string> error;  // the load error, if it did not load

  // Loads the packaged movie `name`, or `text` when given, and places it.
  // `state` becomes the shell's Game<level> (a new empty object by default).
  static PlacedLevel place(app::Application& a, shell::GameShell& g, int level, const std::string& name,
                           const std::optional<std::string>& text = std::nullopt, rt::ObjectRef state = nullptr) {
    PlacedLevel placed;
    // Frame 14 shows the level layer as "game page" does, without that frame's
    // own loading of the current level.
    if (g.currentFrame() != kLevelLayerFrame) g.gotoAndStop(kLevelLayerFrame);
    auto domain = rt::ClassDomain::create("level " + std::to_string(level), a.shellDomain());
    placed.loader = std::make_unique<rt::MovieLoader>(a.loop(), a.dataDir());
    placed.loader->addErrorListener(rt::MovieLoader::ErrorListener::anonymous(
        [&placed](rt::MovieLoader&, const rt::MovieLoadError& e) { placed.error = e.text(); }));
    if (text) placed.loader->loadBytes(*text, domain, name);
    else placed.loader->loadPackaged(name, domain);
    for (int turn = 0; turn < 10 && !placed.loader->content() && !placed.error; ++turn) a.loop().runDue();
    placed.root = placed.loader->content();
    if (!placed.root) {
      if (!placed.error) placed.error = "the movie did not load";
      return placed;
    }
    auto layer = std::dynamic_pointer_cast<rt::Container>(rt::partOf(&g, "MC1"));
    EXPECT_TRUE(layer) << "the shell shows no level layer MC1";
    if (layer) layer->addChild(placed.root);
    g.MainRefMc = placed.root;
    g.AD = domain;
    g.ssst = level;
    g.members().set("Game" + std::to_string(level), rt::Value(state ? state : rt::makeObject()));
    auto common = cl_ui::CommonCode::getInstance();
    common->rootAccess = std::dynamic_pointer_cast<shell::GameShell>(g.self());
    common->Language = g.Language;
    common->Langstr = g.Langstr;
    placed.container = std::dynamic_pointer_cast<level1::Rgamecontainer1>(rt::partOf(placed.root, "gamecontainer"));
    if (placed.container) placed.container->objCommon = common;
    return placed;
  }
};

}  // namespace test_support
