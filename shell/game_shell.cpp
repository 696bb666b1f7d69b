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

namespace {

// The scripts of the main timeline's frames, each run on every entry into its
// frame; the frames not named here have nothing to do yet. The table stands
// outside the class body: inside it, GCC 12 converts a part's member function
// pointer to GameShell's without the part's offset.
constexpr rt::FrameHandler<GameShell> kFrameHandlers[] = {
    {1, &GameShell::startupFrame1},        {2, &GameShell::declarationScript},
    {3, &GameShell::uiLibraryFrame},       {4, &GameShell::ganalyticsFrame},
    {5, &GameShell::admobFrame},           {6, &GameShell::promoteFrame},
    {7, &GameShell::coremobFrame},         {8, &GameShell::preloaderFrame},
    {9, &GameShell::maintitleFrame},       {10, &GameShell::titleFrame},
    {13, &GameShell::gamePageFrame},       {16, &GameShell::profileFrame},
    {17, &GameShell::selectionLevelFrame}, {18, &GameShell::LangBgFrame},
    {19, &GameShell::chapterselectsFrame},
};

}  // namespace

GameShell::GameShell() {
  // A name declared twice stops the start here, naming both owners.
  hubFieldRegistry();
  setClassName("GameShell");
  // Every frame has a script, so that no authored action of the main timeline
  // runs; the table's frames then take their handlers.
  for (int frame = 1; frame <= kFrames; ++frame) addFrameScript(frame, [] {});
  rt::bindFrames(*this, *this, kFrameHandlers);
}

GameShell::~GameShell() = default;

}  // namespace shell
