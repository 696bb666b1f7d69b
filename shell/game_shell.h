// GameShell: the main movie's timeline object and the hub of the game. All
// global state lives in its fields; the operations of the shell, the level
// road, the economy, the menus and the rewards are its operations, each
// subsystem's declared in its own part.
#pragma once

#include "economy/economy_part.h"
#include "level_road/level_road_part.h"
#include "menus/menus_part.h"
#include "rewards/rewards_part.h"
#include "runtime/display/movie_clip.h"
#include "shell/band_files.h"
#include "shell/language_sheets.h"
#include "shell/level_versions.h"
#include "shell/part.h"
#include "shell/saved_fields.h"
#include "shell/shell_core.h"
#include "shell/sounds.h"
#include "shell/startup.h"

namespace shell {

class GameShell : public rt::MovieClip,
                  public SavedFields,
                  public ShellCorePart,
                  public StartupPart,
                  public BandFilesPart,
                  public SoundsPart,
                  public LanguageSheetsPart,
                  public LevelVersionsPart,
                  public economy::EconomyPart,
                  public level_road::LevelRoadPart,
                  public menus::MenusPart,
                  public rewards::RewardsPart {
 public:
  // The main timeline has this many frames; the constructor gives each a script.
  static constexpr int kFrames = 19;

  GameShell();
  ~GameShell() override;

  // The script of frame k (1 to 19), run on each entry into the frame.
  void frameScript(int frame);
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
