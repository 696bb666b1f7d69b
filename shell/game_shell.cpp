#include "shell/game_shell.h"

#include "shell/fields.h"

namespace shell {

template <class... Parts>
void PartList<Parts...>::addFieldTables(FieldRegistry& registry) {
  (registry.add(Parts::kPartName, Parts::transientFields()), ...);
}

const FieldRegistry& hubFieldRegistry() {
  static const FieldRegistry registry = [] {
    FieldRegistry r;
    GameShellParts::addFieldTables(r);
    return r;
  }();
  return registry;
}

GameShell::GameShell() {
  // A name declared twice stops the start here, naming both owners.
  hubFieldRegistry();
  setClassName("GameShell");
  for (int frame = 1; frame <= kFrames; ++frame)
    addFrameScript(frame, Script::keyed(this, "frame" + std::to_string(frame), [this, frame] { frameScript(frame); }));
}

GameShell::~GameShell() = default;

void GameShell::frameScript(int frame) {
  switch (frame) {
    case 1: startupFrame1(); break;
    case 2: declarationScript(); break;
    case 3: uiLibraryFrame(); break;
    case 4: ganalyticsFrame(); break;
    case 5: admobFrame(); break;
    case 6: promoteFrame(); break;
    case 7: coremobFrame(); break;
    case 8: preloaderFrame(); break;
    case 9: maintitleFrame(); break;
    case 10: titleFrame(); break;
    case 13: gamePageFrame(); break;
    case 16: profileFrame(); break;
    case 17: selectionLevelFrame(); break;
    case 18: LangBgFrame(); break;
    case 19: chapterselectsFrame(); break;
    default: break;  // the later frames have nothing to do yet
  }
}

}  // namespace shell
