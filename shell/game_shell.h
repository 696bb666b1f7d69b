// GameShell: the main movie's timeline object and the hub of the game. All
// global state lives in its fields; the operations of the shell, the level
// road, the economy, the menus and the rewards are its operations, each
// subsystem's declared in its own part. The parts are listed once, in
// GameShellParts below: the hub derives from each, and the field registry and
// the "declaration" pass go over each.
#pragma once

#include "economy/economy_part.h"
#include "level/level_part.h"
#include "level_road/level_road_part.h"
#include "menus/menus_part.h"
#include "rewards/rewards_part.h"
#include "runtime/core/callback.h"
#include "runtime/display/movie_clip.h"
#include "shell/analytics.h"
#include "shell/band_files.h"
#include "shell/cloud_save.h"
#include "shell/game_services_signin.h"
#include "shell/language_sheets.h"
#include "shell/level_versions.h"
#include "shell/outbound_links.h"
#include "shell/part.h"
#include "shell/pause_resume.h"
#include "shell/saved_fields.h"
#include "shell/shell_core.h"
#include "shell/sounds.h"
#include "shell/startup.h"
#include "shell/title_frames.h"

namespace shell {

class FieldRegistry;

// The hub's parts, each a base of GameShell.
template <class... Parts>
class PartList : public Parts... {
 public:
  // Each part's table of transient fields into the registry.
  static void addFieldTables(FieldRegistry& registry);
  // The "declaration" pass over every part's DH_DECLARED fields.
  void declareAllFields() { (Parts::declareFields(), ...); }
};

using GameShellParts = PartList<ShellCorePart, StartupPart, BandFilesPart, SoundsPart, LanguageSheetsPart,
                                LevelVersionsPart, TitleFramesPart, AnalyticsPart, OutboundLinksPart, PauseResumePart,
                                GameServicesPart, CloudSavePart,
                                level::LevelPart,
                                economy::EconomyPart,
                                level_road::LevelRoadPart, menus::MenusPart, rewards::RewardsPart>;

class GameShell : public rt::MovieClip, public SavedFields, public GameShellParts {
 public:
  // The main timeline has this many frames; the constructor gives each a script.
  static constexpr int kFrames = 19;

  GameShell();
  ~GameShell() override;

  // An operation of any part as a handler with identity (a listener, a
  // service callback): handler(&menus::MenusPart::buttonPressed).
  template <class Part, class... Args>
  rt::Callback<Args...> handler(void (Part::*operation)(Args...)) {
    return rt::Callback<Args...>::method(static_cast<Part*>(this), operation);
  }
};

template <class Part>
GameShell& ShellPart<Part>::shell() {
  return static_cast<GameShell&>(static_cast<Part&>(*this));
}
template <class Part>
const GameShell& ShellPart<Part>::shell() const {
  return static_cast<const GameShell&>(static_cast<const Part&>(*this));
}

}  // namespace shell
