#include "shell/game_shell.h"

namespace shell {

GameShell::GameShell() {
  setClassName("GameShell");
  for (int frame = 1; frame <= kFrames; ++frame)
    addFrameScript(frame, Script::keyed(this, "frame" + std::to_string(frame), [this, frame] { frameScript(frame); }));
}

GameShell::~GameShell() = default;

void GameShell::frameScript(int frame) {
  switch (frame) {
    case 1: frame1Script(); break;
    case 2: declarationScript(); break;
    default: break;  // the later frames have nothing to do yet
  }
}

}  // namespace shell
