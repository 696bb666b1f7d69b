// The language screen through the headless driver: the first launch walks to
// "LangBg" with English marked, each choice sets the shell's language fields
// and their keys without writing the save file, continue leads to "Title",
// and the next launch walks straight there.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <png.h>

#include "app/headless_driver.h"
#include "tests/support/headless_run.h"

namespace {

// Driver path of the language panel; the button paths are made by appending ".l1" to ".l26".
constexpr const char* kPanel = "Lmc.#0";

class LanguageScreenTest : public HeadlessRunTest {
 protected:
  static std::string label(app::HeadlessDriver& d, const std::string& path = ".") {
    return ask(d, "get " + path)["currentLabel"];
  }
  // Lists the buttons that stand on frame 2, the marked look, each name followed by a blank.
  // Comparing with "l1 " therefore checks two things at once: l1 is marked and no other is. With
  // l1 and l19 both marked the result would be "l1 l19 ".
  static std::string marked(app::HeadlessDriver& d) {
    std::string on;
    for (int n = 1; n <= 26; ++n) {
      const std::string b = std::string(kPanel) + ".l" + std::to_string(n);
      if (ask(d, "get " + b)["currentFrame"] == 2) on += "l" + std::to_string(n) + " ";
    }
    return on;
  }
};

TEST_F(LanguageScreenTest, FirstLaunchShowsThePanelWithEnglishMarkedAndEveryButtonLabelledAndLarge) {
  app::HeadlessDriver d(options());
  // Long enough for the start-up walk to reach the frame where it stops.
  ask(d, "advance 9000");
  EXPECT_EQ(label(d), "LangBg");
  EXPECT_EQ(ask(d, std::string("get ") + kPanel)["class"], "languagepanel_mc1");
  EXPECT_EQ(marked(d), "l1 ");
  // The order is that of the buttons: entry n - 1 belongs to button ln, so index 18, "vietnamese",
  // is l19. A new language needs its place here and a higher bound in both loops over the buttons.
  const char* own[] = {"english", "arabic", "french", "german", "greek", "italian", "polish", "portuguese", "russian",
                       "turkish", "chineses", "chineseT", "danish", "japanese", "korean", "malay", "spanish", "swedish",
                       "vietnamese", "dutch", "czech", "hebrew", "thailand", "hungarian", "indonesia", "hindi"};
  for (int n = 1; n <= 26; ++n) {
    SCOPED_TRACE(n);
    const std::string b = std::string(kPanel) + ".l" + std::to_string(n);
    json button = ask(d, "get " + b);
    EXPECT_TRUE(button["visible"]);
    EXPECT_GE(button["width"].get<double>(), 200);  // finger-sized on the 1920 x 1100 stage
    EXPECT_GE(button["height"].get<double>(), 100);
    EXPECT_EQ(label(d, b + ".txt"), own[n - 1]);  // named in its own language
    EXPECT_NE(ask(d, "get " + b + ".txt.caption")["text"], "");
    // The hit path has to begin with the button's own path, so a press landing on a child such as
    // its caption counts too.
    EXPECT_EQ(ask(d, "press " + b)["hit"].get<std::string>().rfind(b, 0), 0u);  // nothing lies over it
  }
  // Still English after the loop has pressed all 26 buttons, because a press without a click
  // chooses nothing.
  EXPECT_EQ(label(d, std::string(kPanel) + ".lang_btn"), "english");
  EXPECT_EQ(ask(d, std::string("get ") + kPanel + ".Titlecontinue.txt1.caption")["text"], "Continue");
}

TEST_F(LanguageScreenTest, EachChoiceSetsTheLanguageFieldsAndKeysAndMarksOnlyItsButtonWithoutWriting) {
  app::HeadlessDriver d(options());
  ask(d, "advance 9000");
  // Taken after the start-up walk, so anything the launch itself saves is already in the bytes
  // compared below.
  const rt::Bytes before = fileBytes("duskhollow.conf");
  struct Case {
    int n;
    const char* id;
  } cases[] = {{19, "vietnamese"}, {26, "hindi"}, {12, "chineseT"}, {12, "chineseT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string button = std::string(kPanel) + ".l" + std::to_string(c.n);
    ask(d, "click " + button);
    EXPECT_EQ(field(d, "strlanguageno"), c.n);
    // One choice sets four fields: strlanguageno and str3 hold the button number, Langstr the same
    // number as text and Language the id. For l19 these are 19, 19, "19" and "vietnamese".
    EXPECT_EQ(field(d, "Langstr"), std::to_string(c.n));
    EXPECT_EQ(field(d, "Language"), c.id);
    EXPECT_EQ(field(d, "str3"), c.n);
    // The record in memory must follow the fields at once, although the file stays unchanged until
    // a later save.
    json record = field(d, "sharedobj3");
    EXPECT_EQ(record["strlanguageno"], c.n);
    EXPECT_EQ(record["Langstr"], std::to_string(c.n));
    EXPECT_EQ(record["Language"], c.id);
    EXPECT_EQ(record["str3"], c.n);
    EXPECT_EQ(marked(d), "l" + std::to_string(c.n) + " ");
    for (const char* clip : {".lang_btn", "._atext", ".Titlecontinue.txt1"})
      EXPECT_EQ(label(d, kPanel + std::string(clip)), c.id) << clip;
    EXPECT_EQ(fileBytes("duskhollow.conf"), before);  // no file written
  }
  // Only the language panel's click plays; a press alone chooses nothing.
  ask(d, std::string("press ") + kPanel + ".l3");
  // l3 is the French button; Language keeps the value from the last click in the table.
  EXPECT_EQ(field(d, "Language"), "chineseT");
}

// The first driver is destroyed at the end of the inner block, before the second starts on the
// same storage folder, so the second sees only what was saved. As a choice alone writes no file,
// finding "vietnamese" there shows that a save followed it.
TEST_F(LanguageScreenTest, ContinueLeadsToTheTitleAndTheNextLaunchWalksStraightThere) {
  {
    app::HeadlessDriver d(options());
    ask(d, "advance 9000");
    ask(d, std::string("click ") + kPanel + ".l19");
    // Choosing a language does not count as having seen the panel; only continuing sets
    // LangPanelSaw.
    EXPECT_FALSE(field(d, "LangPanelSaw"));
    // Continue answers to a press alone, unlike the language buttons, which need a click.
    ask(d, std::string("press ") + kPanel + ".Titlecontinue");
    EXPECT_EQ(label(d), "Title");
    EXPECT_TRUE(field(d, "LangPanelSaw"));
    EXPECT_EQ(field(d, "sharedobj3")["LangPanelSaw"], true);
    ask(d, "quit");
  }
  app::HeadlessDriver d(options());
  ask(d, "advance 9000");
  EXPECT_EQ(label(d), "Title");
  EXPECT_EQ(field(d, "Language"), "vietnamese");
}

TEST_F(LanguageScreenTest, ReopeningThePanelMarksTheSavedLanguageAndANumberOfNoButtonMarksEnglish) {
  struct Case {
    const char* langstr;
    const char* language;
    const char* marked;
  } cases[] = {{"19", "vietnamese", "l19 "}, {"12", "chineseT", "l12 "}, {"40", "english", "l1 "}, {"x", "english", "l1 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.langstr);
    // The record holds a language but no LangPanelSaw, so the launch still stops at the panel
    // instead of going on to "Title".
    rt::ObjectRef record = rt::makeObject();
    record->set("tcoin", rt::Value(0));
    record->set("Langstr", rt::Value(std::string(c.langstr)));
    record->set("Language", rt::Value(std::string(c.language)));
    writeRecord(rt::Value(record));
    app::HeadlessDriver d(options());
    ask(d, "advance 9000");
    EXPECT_EQ(label(d), "LangBg");
    EXPECT_EQ(marked(d), c.marked);
    EXPECT_EQ(label(d, std::string(kPanel) + ".lang_btn"), c.language);
  }
}

// Whether the PNG has more than a handful of colours: drawn controls, not a
// blank or single-colour stage.
std::size_t coloursIn(const std::string& file) {
  png_image image{};
  // libpng's simplified reader needs a zeroed structure with its version set before the first
  // call.
  image.version = PNG_IMAGE_VERSION;
  // An unreadable file counts as 0 colours, so the caller's check fails without separate error
  // handling.
  if (!png_image_begin_read_from_file(&image, file.c_str())) return 0;
  // Has to be set after the header is read and before the buffer is sized: it makes libpng deliver
  // three bytes a pixel whatever the file holds.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return 0;
  std::set<std::uint32_t> seen;
  // Steps 21 bytes, which is every seventh pixel: enough to tell a drawn screen from a blank one
  // without looking at every pixel. The step must stay a multiple of 3, or the channels of
  // neighbouring pixels would mix.
  for (std::size_t i = 0; i + 2 < pixels.size(); i += 3 * 7)
    seen.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
  return seen.size();
}

TEST_F(LanguageScreenTest, TheScreenshotShowsDrawnControls) {
  app::HeadlessDriver d(options());
  ask(d, "advance 9000");
  const std::string file = (storage_ / "language.png").string();
  ask(d, "screenshot " + file);
  EXPECT_GT(coloursIn(file), 20u);
}

}  // namespace
