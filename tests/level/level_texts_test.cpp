// The instruction screen's texts: the LanguageBox frames by language, the
// sheet text written with the real text layout and re-centred by half the
// height it lost or gained, the drawn Arabic and Hebrew frames, and a key
// the sheet lacks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "CL_UI/language_table.h"
#include "app/headless_driver.h"
#include "level/level_texts.h"
#include "levels/level1/rgamecontainer1.h"
#include "runtime/core/log.h"
#include "runtime/display/lookup.h"
#include "runtime/display/text_field.h"
#include "shell/game_shell.h"
#include "support/level_run.h"
#include "support/placed_level.h"
#include "tests/support/headless_run.h"

namespace {

using test_support::PlacedLevel;

// Places level 1's movie in the running shell and lets a test choose the language and the sheet's
// rows before entering the "inst" screen, where the texts are filled in. The order matters:
// language and rows must be set before the jump to that frame.
class LevelTextsTest : public test_support::LevelRunTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the driver and the shell used below belong to the base
    // fixture.
    LevelRunTest::SetUp();
    level_ = PlacedLevel::place(*driver_->application(), *g_, 1, "DE_1");
    ASSERT_TRUE(level_.container);
    ASSERT_TRUE(level_.container->getAccess(*g_, rt::makeObject(), g_->Language, 1));
  }

  // Every column of the row `key` holds `text`.
  void sheetRow(const std::string& key, const std::string& text) {
    // Element 0 is the key itself and the texts start at element 1, so a language's number can
    // serve directly as the index into the row.
    rt::ListRef row = rt::makeList({rt::Value(key)});
    for (std::size_t n = 1; n <= cl_ui::kLanguageCount; ++n) row->push(rt::Value(text));
    g_->csvData->set(key, rt::Value(row));
  }
  // The id and the number are set together because they serve different ends: the id names the
  // frame to show, the number picks the sheet's column.
  void language(const std::string& id) {
    g_->Language = id;
    g_->strlanguageno = cl_ui::languageNumber(id);
  }
  std::shared_ptr<rt::MovieClip> box(int k) const {
    return level_.container->gameMc->child<rt::MovieClip>("intstbox" + std::to_string(k));
  }
  // Gives null when the part is absent or is not a text field, so the tests look it up after the
  // frame change and check it where that matters.
  std::shared_ptr<rt::TextField> field(int k) const {
    return std::dynamic_pointer_cast<rt::TextField>(rt::partOf(box(k), "Txtbox1"));
  }

};

TEST_F(LevelTextsTest, InstructionBoxesTakeTheFrameAndTextOfTheLanguageAndKeepTheirCentre) {
  const std::string shortText = "Go.";
  const std::string longText =
      "Explore every room of the house, tap the objects you find to put them in your bag, and drag them onto "
      "the places where they belong; when you are stuck, a hint shows the next step.";
  const std::string cjk =
      "家の中を探索して、見つけた物をタップしてバッグに入れ、必要な場所にドラッグしてください。"
      "行き詰まったときはヒントが次の一歩を示します。";
  const std::string longCjk = cjk + cjk;
  struct Case {
    const char* language;
    std::string text;
    int frame;
    bool written;
    int grows;  // -1 the field shrinks, +1 it grows, 0 untouched
  };
  const Case cases[] = {
      {"english", shortText, 2, true, -1},
      {"english", longText, 2, true, +1},
      {"japanese", shortText, 1, true, -1},
      {"japanese", longCjk, 1, true, +1},
      {"vietnamese", longText, 5, true, +1},
      {"arabic", longText, 3, false, 0},
      {"hebrew", shortText, 4, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.language) + ": " + k.text.substr(0, 20));
    language(k.language);
    sheetRow("L1_instructiontext_1", k.text);
    sheetRow("L1_instructiontext_2", k.text);
    // Going by way of "start" leaves the instruction screen, so that each case enters it anew and
    // its boxes are measured from the authored place, not from the previous case's shift.
    level_.container->gameMc->gotoAndStop(std::string("start"));
    level_.container->gameMc->gotoAndStop(std::string("inst"));
    EXPECT_EQ(level_.container->col, g_->strlanguageno);
    EXPECT_EQ(level_.container->csvDatafinal, g_->csvData) << "the sheet is the shell's, not a copy";
    for (int b = 1; b <= 2; ++b) {
      ASSERT_TRUE(box(b));
      EXPECT_EQ(box(b)->currentFrame(), k.frame);
      auto f = field(b);
      ASSERT_TRUE(f);
      const double authored = 110;  // the field's authored height, at y 0
      if (!k.written) {
        // Arabic and Hebrew frames carry their own drawn text, so the sheet's text must not appear
        // and the field must not move.
        EXPECT_NE(f->text(), k.text);
        EXPECT_DOUBLE_EQ(f->y(), 0);
        continue;
      }
      EXPECT_EQ(f->text(), k.text);
      EXPECT_DOUBLE_EQ(f->width(), 1520) << "the field keeps its width";
      EXPECT_EQ(f->height() > authored, k.grows > 0) << f->height();
      // Half the change in height keeps the centre in place: a field shrunk to 50 moves down to y
      // 30, and one grown to 170 moves up to y -30.
      EXPECT_DOUBLE_EQ(f->y(), (authored - f->height()) / 2);
    }
    EXPECT_EQ(level_.container->gameMc->child<rt::MovieClip>("Ttxt1")->currentFrameLabel(), k.language);
  }
}

TEST_F(LevelTextsTest, AKeyTheSheetLacksShowsAnEmptyTextAndIsLogged) {
  language("english");
  // Only the second row is removed, so the first box shows that one missing key does not stop the
  // other text.
  g_->csvData->remove("L1_instructiontext_2");
  sheetRow("L1_instructiontext_1", "Go.");
  rt::log::Capture log;
  level_.container->gameMc->gotoAndStop(std::string("inst"));
  EXPECT_EQ(field(1)->text(), "Go.");
  EXPECT_EQ(field(2)->text(), "");
  EXPECT_TRUE(log.contains("L1_instructiontext_2")) << log.text();
  // A row without the column: empty, logged.
  EXPECT_EQ(level::sheetText(g_->csvData, "L1_instructiontext_1", 40), "");
}

// A box re-centred twice measures from where the first text left it.
TEST_F(LevelTextsTest, ASecondTextInAReCentredBoxMovesFromItsCurrentPlace) {
  language("english");
  sheetRow("L1_instructiontext_1", "Go.");
  sheetRow("L1_instructiontext_2", "Go.");
  level_.container->gameMc->gotoAndStop(std::string("inst"));
  auto f = field(1);
  const double y1 = f->y();
  // The earlier height is rounded down before the difference is taken, while the new one is used
  // as it is: from 170.6 to 300 the field moves by (170 - 300) / 2 = -65.
  const double h1 = std::floor(f->height());
  const std::string longer(400, 'x');
  level::showInLanguageBox(*box(1), "english", "a b c d e f g h i j k l m n o p q r s t u v w x y z " + longer,
                           {level::LanguageBoxLayout::Fit::Center, true, true});
  // The shift is added to y1, not to the authored y of 0, so successive texts build on each other.
  EXPECT_DOUBLE_EQ(f->y(), y1 + (h1 - f->height()) / 2);
}

}  // namespace
