/*
 * Builds the page from one shape and one text field. Later failures are appended to that same
 * field, which is found again by its name, so the name set here and the one looked up must stay
 * equal.
 */
#include "shell/error_screen.h"

#include "runtime/display/shape.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"

namespace shell {

std::shared_ptr<rt::Container> makeStartupErrorScreen(const std::string& movie, const std::string& reason) {
  auto screen = std::make_shared<rt::Container>();
  screen->setName(kStartupErrorName);
  auto back = std::make_shared<rt::Shape>();
  back->setName("bg");
  back->addRect(0, 0, rt::Stage::kWidth, rt::Stage::kHeight, 0x14101C);
  // The panel is centred across the stage: 260 are left free on each side, 520 together.
  back->addRect(260, 300, rt::Stage::kWidth - 520, 500, 0x2B2238);
  screen->addChild(back);
  auto text = std::make_shared<rt::TextField>();
  text->setName(kStartupErrorTextName);
  rt::TextFormat format;
  format.size = 40;
  format.colour = 0xF3E6C8;
  format.align = "center";
  text->setFormat(format);
  text->setMultiline(true);
  text->setWordWrap(true);
  // The text keeps 40 from the panel's edges: 300 is 260 + 40, and 340 + 420 ends at 760 in a
  // panel that ends at 800.
  text->setX(300);
  text->setY(340);
  text->setWidth(rt::Stage::kWidth - 600);
  text->setHeight(420);
  text->setText(
      "The game could not start: a part of it is missing, damaged or cannot be read.\n"
      "The line below says which, and why.\n\n" +
      movie + ": " + reason);
  screen->addChild(text);
  return screen;
}

// A screen without that text field is left as it is.
void addStartupErrorLine(rt::Container& screen, const std::string& movie, const std::string& reason) {
  if (auto text = screen.child<rt::TextField>(kStartupErrorTextName)) text->appendText("\n" + movie + ": " + reason);
}

}  // namespace shell
