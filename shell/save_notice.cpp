/*
 * Builds a captioned panel, adds it to the shell and sets a timeout that takes it away again. The
 * timeout belongs to the shell's owner on the loop and holds the panel only weakly.
 */
#include "shell/save_notice.h"

#include <memory>
#include <string>

#include "CL_UI/language_table.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/event_loop.h"
#include "shell/environment.h"
#include "shell/game_shell.h"

namespace shell {

namespace {

constexpr double kWidth = 1100, kHeight = 110, kTop = 24;

}  // namespace

void showSaveFailureNotice(GameShell& shell, int languageColumn) {
  const std::string_view* caption = cl_ui::languageText(languageColumn, "notSaved");
  if (!caption) caption = cl_ui::languageText(1, "notSaved");
  auto notice = std::make_shared<rt::Container>();
  notice->setName(kSaveNoticeName);
  const double left = (rt::Stage::kWidth - kWidth) / 2;
  auto back = std::make_shared<rt::Shape>();
  back->setName("bg");
  back->addRect(left, kTop, kWidth, kHeight, 0x5A1F1F);
  notice->addChild(back);
  auto text = std::make_shared<rt::TextField>();
  text->setName(kSaveNoticeTextName);
  rt::TextFormat format;
  format.size = 36;
  format.colour = 0xFFF1D6;
  format.align = "center";
  text->setFormat(format);
  text->setWordWrap(true);
  text->setMultiline(true);
  // The text is inset 30 on each side, 1100 - 60 = 1040 wide; downwards it runs from 38 to 128
  // inside a panel ending at 134.
  text->setX(left + 30);
  text->setY(kTop + 14);
  text->setWidth(kWidth - 60);
  text->setHeight(kHeight - 20);
  text->setText(std::string(*caption));
  notice->addChild(text);
  notice->setMouseEnabled(false);
  shell.addChild(notice);
  rt::EventLoop& loop = *Environment::current().loop;
  std::weak_ptr<rt::Container> placed = notice;
  loop.setTimeout(shell.owner(loop), kSaveNoticeMs, [placed] {
    // If the notice is already gone, lock() gives null; if it was detached, parent() does. Either
    // way nothing is removed.
    if (auto n = placed.lock())
      if (auto* parent = n->parent()) parent->removeChild(n.get());
  });
}

}  // namespace shell
