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
// frame; the frames not named here have nothing to do yet. The handlers are
// functions of the shell rather than member pointers: most are a part's
// operations, and a part's member pointer converted to the shell's in a
// constant table loses the part's offset with GCC 12.
struct FrameScript {
  int frame;
  void (*run)(GameShell&);
};
constexpr FrameScript kFrameScripts[] = {
    {1, [](GameShell& g) { g.startupFrame1(); }},        {2, [](GameShell& g) { g.declarationScript(); }},
    {3, [](GameShell& g) { g.uiLibraryFrame(); }},       {4, [](GameShell& g) { g.ganalyticsFrame(); }},
    {5, [](GameShell& g) { g.admobFrame(); }},           {6, [](GameShell& g) { g.promoteFrame(); }},
    {7, [](GameShell& g) { g.coremobFrame(); }},         {8, [](GameShell& g) { g.preloaderFrame(); }},
    {9, [](GameShell& g) { g.maintitleFrame(); }},       {10, [](GameShell& g) { g.titleFrame(); }},
    {13, [](GameShell& g) { g.gamePageFrame(); }},       {16, [](GameShell& g) { g.profileFrame(); }},
    {17, [](GameShell& g) { g.selectionLevelFrame(); }}, {18, [](GameShell& g) { g.LangBgFrame(); }},
    {19, [](GameShell& g) { g.chapterselectsFrame(); }},
};

}  // namespace

GameShell::GameShell() {
  // A name declared twice stops the start here, naming both owners.
  hubFieldRegistry();
  setClassName("GameShell");
  // Every frame has a script, so that no authored action of the main timeline
  // runs; the table's frames then take their handlers.
  for (int frame = 1; frame <= kFrames; ++frame) addFrameScript(frame, [] {});
  for (const FrameScript& script : kFrameScripts)
    addFrameScript(script.frame, Script::keyed(this, "frame" + std::to_string(script.frame), [this, run = script.run] {
                     run(*this);
                   }));
}

GameShell::~GameShell() = default;

}  // namespace shell
