// The screens of the UI library that a level shows before play: the
// instruction screen (class "instUI"), its information panel, and the level
// title page (class "MtitileMc"). Each sets itself up on its first frame;
// their controls reach the shell and the running level through CommonCode.
#pragma once

#include "runtime/display/movie_clip.h"

namespace rt {
class ClassRegistry;
}

namespace cl_ui {

// The instruction screen. Children: the level number `ltxt`, the per-level
// clips `m` and `h` (frame n for level n), the difficulty toggles `medium`
// and `hard` (frame 2 chosen), the information buttons `mbtn` and `hbtn`,
// the information panel `infopanel`, the home button `tHome_btn` and the
// next button `nxtbtn` (which the level container wires).
class InstructionScreen : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "InstructionScreen";

  InstructionScreen();

  // Its first frame, in this order: tHome_btn, medium and hard wired to
  // GotoLevels, mselect and hselect; ltxt := the shell's level ssst and m, h
  // stopped at its frame; infopanel hidden and stopped; mbtn and hbtn wired
  // to mbtnclk and hbtnclk; medium and hard at frame 2 when the shell's
  // Mediummode / Hardmode are true, else frame 1. Before the first hand-over
  // the number and the toggles keep their authored frames (logged).
  void prepareInstructions();

  static constexpr rt::Handler<InstructionScreen> handlers[] = {
      {"prepareInstructions", &InstructionScreen::prepareInstructions}};
};

// The instruction screen's information panel: frame 1 medium, frame 2 hard.
class InstructionInfoPanel : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "InstructionInfoPanel";

  InstructionInfoPanel();

  // Its first frame: stops there and wires its close control `btnclose` to
  // btncloseinst.
  void prepareInfoPanel();

  static constexpr rt::Handler<InstructionInfoPanel> handlers[] = {
      {"prepareInfoPanel", &InstructionInfoPanel::prepareInfoPanel}};
};

// The level title page: the title text `Ttxt1`, the buttons `btnplay`
// (Mplaybtn) and `btncontinue` (MbtnContinue). On its first frame it asks the
// shell, through the rootAccess of CommonCode, to wire the buttons to the
// running level (eneryadded); before the first hand-over it does nothing
// (logged).
class TitlePage : public rt::MovieClip {
 public:
  static constexpr const char* kBehaviour = "TitlePage";

  TitlePage();

  void wireTitlePage();

  static constexpr rt::Handler<TitlePage> handlers[] = {{"wireTitlePage", &TitlePage::wireTitlePage}};
};

void registerInstructionScreens(rt::ClassRegistry& registry);

}  // namespace cl_ui
