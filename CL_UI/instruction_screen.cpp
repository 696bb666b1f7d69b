/*
 * Sets up the screens a level shows before play. The constructors publish the handler tables, and
 * registerInstructionScreens ties each class to its behaviour name. Controls are wired to the one
 * CommonCode instance, whose handlers look up the shell only when pressed, so wiring works without
 * a shell; the level number and mode frames are read at once and do need it.
 */
#include "CL_UI/instruction_screen.h"

#include <memory>
#include <string>

#include "CL_UI/common_code.h"
#include "runtime/content/class_registry.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"

namespace cl_ui {

namespace {

// The press of the child `name` calls the CommonCode handler; wiring it again
// changes nothing.
void wire(rt::MovieClip& screen, const char* name, void (CommonCode::*handler)(rt::Event&)) {
  std::shared_ptr<rt::DisplayObject> control = rt::partOf(&screen, name);
  if (!control) {
    rt::log::warn(screen.describe() + " has no control " + name + "; it is not wired");
    return;
  }
  // The listener gets a raw pointer, which stays valid because getInstance keeps the object for
  // the life of the process.
  control->addEventListener(rt::events::press,
                            rt::DisplayObject::Listener::method(CommonCode::getInstance().get(), handler));
}

}  // namespace

InstructionScreen::InstructionScreen() { registerOperations(*this, handlers); }

void InstructionScreen::prepareInstructions() {
  stop();
  const std::shared_ptr<shell::GameShell> g = CommonCode::getInstance()->root();
  wire(*this, "tHome_btn", &CommonCode::GotoLevels);
  wire(*this, "medium", &CommonCode::mselect);
  wire(*this, "hard", &CommonCode::hselect);
  if (g) {
    // For ssst 7, ltxt reads 7 and both m and h stop at frame 7.
    const int n = g->ssst;
    rt::setNumberText(rt::partOf(this, "ltxt"), n);
    rt::stopAt(rt::pathOf(this, "m"), n);
    rt::stopAt(rt::pathOf(this, "h"), n);
  }
  if (auto panel = rt::pathAs<rt::MovieClip>(this, "infopanel")) {
    panel->setVisible(false);
    panel->stop();
  }
  wire(*this, "mbtn", &CommonCode::mbtnclk);
  wire(*this, "hbtn", &CommonCode::hbtnclk);
  // Checked this late so that the wiring and the hiding of the panel above happen even without a
  // shell.
  if (!g) {
    rt::log::warn("instUI: no shell has been handed over yet; the level number and the modes are not shown");
    return;
  }
  // These frames decide what a press does: mselect and hselect act only on a toggle at frame 1.
  rt::stopAt(rt::pathOf(this, "medium"), g->Mediummode ? 2 : 1);
  rt::stopAt(rt::pathOf(this, "hard"), g->Hardmode ? 2 : 1);
}

InstructionInfoPanel::InstructionInfoPanel() { registerOperations(*this, handlers); }

void InstructionInfoPanel::prepareInfoPanel() {
  gotoAndStop(1);
  wire(*this, "btnclose", &CommonCode::btncloseinst);
}

TitlePage::TitlePage() { registerOperations(*this, handlers); }

void TitlePage::wireTitlePage() {
  stop();
  const std::shared_ptr<shell::GameShell> g = CommonCode::getInstance()->root();
  if (!g) {
    rt::log::warn("MtitileMc: no shell has been handed over yet; its buttons are not wired");
    return;
  }
  g->eneryadded();
}

void registerInstructionScreens(rt::ClassRegistry& registry) {
  registry.add<InstructionScreen>(InstructionScreen::kBehaviour);
  registry.add<InstructionInfoPanel>(InstructionInfoPanel::kBehaviour);
  registry.add<TitlePage>(TitlePage::kBehaviour);
}

}  // namespace cl_ui
