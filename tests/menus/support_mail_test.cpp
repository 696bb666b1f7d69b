// The support mail's texts per language, its mailto link, and the key the
// new-game bar may mark.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "menus/menus_part.h"
#include "menus/support_mail.h"
#include "platform/services/links.h"
#include "shell/game_shell.h"
#include "tests/support/inline_hub.h"

namespace {

// Cuts the text at each '\n' and keeps empty pieces, so blank rows in a mail body count as rows:
// "a\n\nb" gives "a", "", "b". An empty text gives one empty string, and a trailing newline gives
// a last empty piece.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::string::size_type start = 0;
  for (;;) {
    const auto end = text.find('\n', start);
    // On the last piece `end` is npos, and npos - start is still larger than what remains, so
    // substr clips it to the end of the text.
    out.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

// %XX escapes back to bytes, CR LF back to LF.
std::string decoded(const std::string& escaped) {
  std::string out;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    // The bound lets an escape be the last three characters ("%41" has i = 0 and size 3) but
    // copies a '%' with fewer than two characters after it unchanged. A '+' is not turned into a
    // space, so a link that wrote spaces that way would fail the comparison.
    if (escaped[i] == '%' && i + 2 < escaped.size()) {
      out += static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += escaped[i];
    }
  }
  std::string lf;
  // A CR goes just when an LF follows it. A lone CR stays in the result and shows up as a
  // difference.
  for (std::size_t i = 0; i < out.size(); ++i)
    if (!(out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n')) lf += out[i];
  return lf;
}

// Takes the first "key=" found anywhere, not tied to '?' or '&', so the key must not be the ending
// of an earlier parameter's name. A missing key gives an empty string.
std::string queryValue(const std::string& url, const std::string& key) {
  const auto at = url.find(key + "=");
  if (at == std::string::npos) return {};
  const auto start = at + key.size() + 1;
  // The value ends at the next '&' or at the end of the link. A raw '&' inside a text would
  // therefore cut it short and fail the round trip.
  return url.substr(start, url.find('&', start) - start);
}

class SupportMailTest : public ::testing::Test, public test_support::InlineHub {
 protected:
  SupportMailTest() : InlineHub({.globalDomain = "support-mail-global"}) {}
  std::shared_ptr<shell::GameShell> hubPtr = std::make_shared<shell::GameShell>();
  // Bound to the object hubPtr owns, so it must stay declared after hubPtr: members are
  // initialised in declaration order.
  shell::GameShell& hub = *hubPtr;
};

TEST_F(SupportMailTest, TheEnglishBodyReadsLineByLineWithEmptyDeviceValues) {
  hub.Language = "english";
  hub.version = "2.6.0";
  hub.ContactDetails();
  EXPECT_EQ(hub.GameName, "DUSK HOLLOW");
  EXPECT_EQ(hub.subj, "Regarding Issue/Feedback");
  // The whole body is spelled out once here, including the trailing spaces after the labels, while
  // the next test builds its expectation from the table's own rows.
  EXPECT_EQ(hub.MySpecs,
            "Device OS : \nDevice Manufacturer : \nDevice Model : \n\nHello QMB,\n\nGame: DUSK HOLLOW\n"
            "For Version: 2.6.0\n\nWrite Your Issue : \nFor Level: \nComment : ");
}

TEST_F(SupportMailTest, EveryLanguageComposesItsOwnRowsTexts) {
  hub.version = "2.6.0";
  // One shell serves all rows, so ContactDetails has to replace the previous language's texts
  // completely; a leftover or appended part would fail the next row.
  for (const menus::SupportMailTexts& row : menus::supportMailTable()) {
    SCOPED_TRACE(std::string(row.language));
    hub.Language = std::string(row.language);
    hub.ContactDetails();
    EXPECT_EQ(hub.subj, row.subject);
    EXPECT_EQ(hub.GameName, row.title);
    const std::vector<std::string> body = lines(hub.MySpecs);
    const std::vector<std::string> expected = {std::string(row.osLabel),
                                               std::string(row.manufacturerLabel),
                                               std::string(row.modelLabel),
                                               "",
                                               std::string(row.greeting),
                                               "",
                                               std::string(row.gameLabel) + std::string(row.title),
                                               std::string(row.versionLabel) + "2.6.0",
                                               "",
                                               std::string(row.issueLabel),
                                               std::string(row.levelLabel),
                                               std::string(row.commentLabel)};
    EXPECT_EQ(body, expected);
    // MyMess is the body without the three device rows and the blank row after them. If the
    // greeting were not in the body, find would give npos and substr would throw.
    EXPECT_EQ(hub.MySpecs.substr(hub.MySpecs.find(row.greeting)), hub.MyMess);
    if (row.language != "english") {
      EXPECT_NE(row.title, "DUSK HOLLOW") << "translated";
    }
  }
}

TEST_F(SupportMailTest, TheTablesKeepTheirOddTextsAsTheyAre) {
  struct Case {
    const char* language;
    // A pointer to member picks which text of the row a case looks at, so one loop can check
    // greetings, issue labels and OS labels alike.
    std::string_view menus::SupportMailTexts::*text;
    const char* expected;
  };
  const Case cases[] = {
      {"korean", &menus::SupportMailTexts::greeting, "안녕하십니까?,"},
      {"indonesia", &menus::SupportMailTexts::greeting, "halo qmb,,"},
      {"hebrew", &menus::SupportMailTexts::issueLabel, "כתוב את הנושא שלך:"},
      {"greek", &menus::SupportMailTexts::osLabel, "OS:"},
      {"chineses", &menus::SupportMailTexts::osLabel, "设备OS： "},
      {"japanese", &menus::SupportMailTexts::osLabel, "デバイスのOS："},
  };
  for (const Case& c : cases) {
    const menus::SupportMailTexts* row = menus::supportMailTexts(c.language);
    // ASSERT rather than EXPECT, as the next line dereferences the row. A missing language ends
    // the test and skips the later cases.
    ASSERT_NE(row, nullptr) << c.language;
    EXPECT_EQ(row->*c.text, c.expected) << c.language;
  }
  EXPECT_EQ(menus::supportMailTable().size(), 26u);
}

TEST_F(SupportMailTest, ALanguageOfNoneOfTheTwentySixChangesNothing) {
  hub.Language = "german";
  // Composes once first, so that there are texts the unknown language could wrongly clear or
  // overwrite.
  hub.ContactDetails();
  const std::string subject = hub.subj, body = hub.MySpecs, title = hub.GameName;
  hub.Language = "klingon";
  hub.ContactDetails();
  EXPECT_EQ(hub.subj, subject);
  EXPECT_EQ(hub.MySpecs, body);
  EXPECT_EQ(hub.GameName, title);
}

TEST_F(SupportMailTest, TheMailtoLinkDecodesBackToTheTexts) {
  for (const char* language : {"english", "korean", "hebrew"}) {
    SCOPED_TRACE(language);
    hub.Language = language;
    hub.version = "2.6.0";
    hub.ContactDetails();
    const std::string url = plat::mailtoUrl(hub.supportMailMessage());
    // Checked on the raw link, because decoding would hide a space or newline that had been left
    // unescaped.
    EXPECT_EQ(url.find_first_of(" \n"), std::string::npos) << "one well-formed link";
    EXPECT_EQ(decoded(queryValue(url, "subject")), hub.subj);
    EXPECT_EQ(decoded(queryValue(url, "body")), hub.MySpecs);
  }
}

// Refused are the empty key, a key with a space, one longer than 32 characters, and Game, SGame or
// Rew followed by nothing but digits. "Game" without digits and "Rew_2" pass, so the prefix alone
// is no reason to refuse.
TEST(NewGameKey, OnlyAKeyOfItsOwnMayBeMarked) {
  struct Case {
    std::string key;
    bool allowed;
  };
  const Case cases[] = {{"NewGame7", true},   {"Game50", false}, {"SGame3", false}, {"Rew12", false},
                        {std::string(33, 'a'), false}, {std::string(32, 'a'), true}, {"a b", false},
                        {"", false},          {"Game", true},    {"Rew_2", true}};
  for (const Case& c : cases) EXPECT_EQ(menus::MenusPart::isNewGameKey(c.key), c.allowed) << c.key;
}

}  // namespace
