/*
 * Turns the shell's current level into the number a label shows, and forwards the presses of two
 * button clips to CommonCode. One label class serves four registered names, which differ only in
 * the numbering handed to the constructor. The label reads the level when its operation runs, so a
 * later level change shows only after that operation has run again.
 */
#include "CL_UI/library_clips.h"

#include "CL_UI/common_code.h"
#include "runtime/content/class_registry.h"
#include "runtime/display/event.h"
#include "runtime/display/lookup.h"
#include "shell/game_shell.h"

namespace cl_ui {

namespace {

constexpr const char* kShowOperation = "showLevelNumber";

// The first level of each chapter after the first, and the levels before it.
int withinChapter(int n) {
  // Tested from the highest start down, because level 60 also passes the lower tests: here it
  // gives 60 - 55 = 5, while testing 10 first would give 50.
  if (n > 75) return n - 75;
  if (n > 55) return n - 55;
  if (n > 30) return n - 30;
  if (n > 10) return n - 10;
  return n;
}

}  // namespace

int shownLevelNumber(LevelNumbering numbering, int n) {
  switch (numbering) {
    case LevelNumbering::Plain: return n;
    case LevelNumbering::InChapter: return withinChapter(n);
    // Level 10 still shows 10, and level 11 shows 1.
    case LevelNumbering::Minus10: return n > 10 ? n - 10 : n;
    case LevelNumbering::Minus25: return n > 25 ? n - 25 : n;
  }
  // Reached only by a value that is none of the enumerators.
  return n;
}

LevelNumberLabel::LevelNumberLabel(LevelNumbering numbering) : numbering_(numbering) {
  registerOperation(kShowOperation, [this] { showLevelNumber(); });
}

void LevelNumberLabel::showLevelNumber() {
  auto shell = CommonCode::getInstance()->root();
  // Without a shell the text field is left untouched.
  if (!shell) return;
  const char* field = numbering_ == LevelNumbering::Plain ? "txt" : "ltxt";
  rt::setNumberText(rt::partOf(this, field), shownLevelNumber(numbering_, shell->ssst));
}

void LevelNumberLabel::registerAs(rt::ClassRegistry& registry, const std::string& name, LevelNumbering numbering) {
  // The numbering is captured by value, since the factory runs after registerAs has returned. The
  // operation is listed under the same constant the constructor registers, which keeps the two
  // names equal.
  registry.add(
      name, rt::ClassKind::Clip,
      [numbering](const rt::ClassContext&) -> std::shared_ptr<rt::Referent> {
        return std::make_shared<LevelNumberLabel>(numbering);
      },
      {kShowOperation});
}

LanguageButtonClip::LanguageButtonClip() {
  addEventListener(rt::events::press, Listener::keyed(this, "langbtnfun", [](rt::Event& e) {
                     CommonCode::getInstance()->langbtnfun(e);
                   }));
}

HomeButtonClip::HomeButtonClip() {
  addEventListener(rt::events::press, Listener::keyed(this, "GotoLevels", [](rt::Event& e) {
                     CommonCode::getInstance()->GotoLevels(e);
                   }));
}

void registerLibraryClips(rt::ClassRegistry& registry) {
  LevelNumberLabel::registerAs(registry, "LevelNumberLabel", LevelNumbering::Plain);
  LevelNumberLabel::registerAs(registry, "LevelNumberInChapter", LevelNumbering::InChapter);
  LevelNumberLabel::registerAs(registry, "LevelNumberMinus10", LevelNumbering::Minus10);
  LevelNumberLabel::registerAs(registry, "LevelNumberMinus25", LevelNumbering::Minus25);
  registry.add<LanguageButtonClip>("LanguageButtonClip");
  registry.add<HomeButtonClip>("HomeButtonClip");
}

}  // namespace cl_ui
