// The main movie's scripted clips and panels in a headless run: their frame
// actions on the virtual clock, the operations they start and the links they
// hand to the system.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "runtime/content/movie_loader.h"
#include "runtime/core/log.h"
#include "runtime/display/lookup.h"
#include "runtime/display/movie_clip.h"
#include "shell/game_shell.h"
#include "tests/support/headless_run.h"
#include "tests/support/in_child.h"
#include "tests/support/start_record.h"

namespace {

// A link's query fields, percent-decoded ("mailto:a?cc=b&subject=c").
std::map<std::string, std::string> queryFields(const std::string& url, std::string* address) {
  // A percent sign is decoded only when two more characters follow it, so "%23" gives '#' while a
  // trailing "%2" stays as it is. A plus sign is kept, since it does not mean a space in a mailto
  // link.
  auto decode = [](const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '%' && i + 2 < s.size()) {
        out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += s[i];
      }
    }
    return out;
  };
  std::map<std::string, std::string> fields;
  const auto q = url.find('?');
  *address = url.substr(0, q);
  // Without a '?' the find gives npos, so the address above is the whole link and there are no
  // fields.
  if (q == std::string::npos) return fields;
  std::string rest = url.substr(q + 1);
  std::size_t start = 0;
  // The bound is inclusive, so an empty query or one that ends in '&' still yields an item with an
  // empty name. A stray separator therefore shows up in the size of the map.
  while (start <= rest.size()) {
    const auto amp = rest.find('&', start);
    const std::string item = rest.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    const auto eq = item.find('=');
    // The split is at the first '=' of the item, so later ones stay in the value. Names are not
    // decoded, and a repeated name keeps the last value.
    fields[item.substr(0, eq)] = eq == std::string::npos ? "" : decode(item.substr(eq + 1));
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return fields;
}

class ScriptedClipsTest : public HeadlessRunTest {
 protected:
  // A returning player on the title screen.
  std::unique_ptr<app::HeadlessDriver> onTitle() {
    // The record is filled and written before the driver is constructed, so the run starts from it
    // as a returning player.
    rt::ObjectRef record = rt::makeObject();
    record->set("tcoin", rt::Value(40));
    test_support::settledPlayer(record);
    record->set("playertype", rt::Value(true));
    writeRecord(rt::Value(record));
    auto d = std::make_unique<app::HeadlessDriver>(options());
    ask(*d, "advance 9000");
    // The virtual clock needs no real waiting for these nine seconds. A helper that returns a
    // value cannot use ASSERT, so a wrong frame is noted here and the test goes on.
    EXPECT_EQ(ask(*d, "get .")["currentFrame"], 10);
    return d;
  }
  static shell::GameShell& hub(app::HeadlessDriver& d) {
    // The main timeline has to be a GameShell, as the cast result is dereferenced directly. The
    // reference is borrowed from the driver's application, so the driver must outlive its use.
    return *dynamic_cast<shell::GameShell*>(d.application()->mainTimeline());
  }
  static std::shared_ptr<rt::MovieClip> clip(app::HeadlessDriver& d, const std::string& path) {
    auto c = rt::pathAs<rt::MovieClip>(&hub(d), path);
    // A missing clip is noted as a failure with its path, but null is still returned to the
    // caller.
    EXPECT_NE(c, nullptr) << path;
    return c;
  }
  // Advances the clock in small steps until done() holds (at most limitMs),
  // recording the clip's frame after each step.
  static std::vector<int> framesUntil(app::HeadlessDriver& d, rt::MovieClip& c, double limitMs,
                                      const std::function<bool()>& done) {
    // At 24 frames per second a frame lasts about 42 ms, so steps of 10 ms look at each frame
    // several times and skip none. If done() already holds on entry, the list comes back empty.
    std::vector<int> seen;
    for (double t = 0; t < limitMs && !done(); t += 10) {
      ask(d, "advance 10");
      // Only changes are stored, so a frame that lasts four steps is listed once. The push comes
      // before the next done() test, so the last entry is the frame on which the condition came
      // true.
      if (seen.empty() || seen.back() != c.currentFrame()) seen.push_back(c.currentFrame());
    }
    return seen;
  }
};

TEST_F(ScriptedClipsTest, TheSupportMailLinkCarriesSubjectAndBodyIntactWhateverTheyHold) {
  // The texts hold the characters that structure a link ('&', '#', '?', '=') as well as line
  // breaks. The last body looks like extra recipients and has to stay plain text.
  struct Case {
    const char* subject;
    const char* body;
  } cases[] = {
      {"Duskhollow & friends", "plain body"},
      {"level #4 ?", "model: A&B #2\nos: 14?x=1"},
      {"line\nfeed", "cc=evil@example.com&bcc=x"},
  };
  auto d = onTitle();
  shell::GameShell& g = hub(*d);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject);
    g.subj = c.subject;
    g.MySpecs = c.body;
    clip(*d, "mailpop1")->setVisible(true);
    ask(*d, "calls links");
    const std::size_t before = ask(*d, "calls links")["calls"].size();
    ask(*d, "press mailpop1.mailqmb");
    ask(*d, "advance 10");
    const json calls = ask(*d, "calls links")["calls"];
    ASSERT_EQ(calls.size(), before + 1);
    const std::string line = calls.back();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The prefix is 11 characters long, which is what the next step cuts off.
    ASSERT_EQ(line.rfind("links.open ", 0), 0u) << line;
    const std::string url = line.substr(11);
    // A raw '#' would start a fragment and cut the text short, and spaces or line breaks may not
    // stand in a link at all.
    EXPECT_EQ(url.find_first_of("#\n\r "), std::string::npos) << url;
    std::string address;
    const auto fields = queryFields(url, &address);
    EXPECT_EQ(address, "mailto:support@example.com");
    // Exactly cc, subject and body are allowed. Were the third body left unescaped, its "&bcc=x"
    // would make a fourth field.
    ASSERT_EQ(fields.size(), 3u) << url;
    EXPECT_EQ(fields.at("cc"), "team@example.com,care@example.org,help@example.net");
    // Line breaks are expected as CR LF, so "line\nfeed" becomes "line\r\nfeed". The search
    // resumes at i + 2, past the newline just written; resuming earlier would find the same one
    // again without end.
    auto crlf = [](std::string s) {
      for (std::size_t i = s.find('\n'); i != std::string::npos; i = s.find('\n', i + 2)) s.replace(i, 1, "\r\n");
      return s;
    };
    EXPECT_EQ(fields.at("subject"), crlf(c.subject));
    EXPECT_EQ(fields.at("body"), crlf(c.body));
  }
}

TEST_F(ScriptedClipsTest, TheContactPanelsSocialLinksAndCloseAct) {
  auto d = onTitle();
  clip(*d, "mailpop")->setVisible(true);
  const std::pair<const char*, const char*> links[] = {
      {"fbqmb", "https://social.example.com/maker"},
      {"instaqmb", "https://photos.example.com/maker"},
      {"tweetqmb", "https://short.example.com/maker"},
      {"Wappqmb", "https://chat.example.com/send?phone=0000000000"},
  };
  for (const auto& [button, url] : links) {
    // The count is taken anew in each round, because every confirmed link adds to the same list.
    const std::size_t before = ask(*d, "calls links")["calls"].size();
    ask(*d, std::string("press mailpop.") + button);
    ask(*d, "advance 10");
    // The button alone must leave the list unchanged; the link goes out after the yes on askpanel.
    EXPECT_EQ(ask(*d, "calls links")["calls"].size(), before) << "only after the confirmation";
    ask(*d, "press askpanel.yes");
    ask(*d, "advance 10");
    EXPECT_EQ(ask(*d, "calls links")["calls"].back(), std::string("links.open ") + url);
  }
  ask(*d, "press mailpop.btnClose");
  EXPECT_EQ(ask(*d, "get mailpop")["visible"], false);
}

TEST_F(ScriptedClipsTest, TheCreditsRollRunsToFrame1277ThenStartsAgainAtFrame2) {
  auto d = onTitle();
  auto roll = clip(*d, "creditpage");
  // The times and frame numbers below all rest on this length, so a different one ends the test
  // here.
  ASSERT_EQ(roll->totalFrames(), 1277);
  EXPECT_EQ(roll->currentFrame(), 1);
  EXPECT_FALSE(roll->isPlaying());
  roll->setVisible(true);
  roll->gotoAndPlay(2);
  // One pass is 1276 frames at 24 per second: about 53 s.
  ask(*d, "advance 52000");
  // 52 s at 24 per second is 1248 frames, which puts the roll near frame 1250, shortly before its
  // end.
  EXPECT_GT(roll->currentFrame(), 1200);
  bool wrapped = false;
  // The flag stays set once a frame below 1000 has been seen. Waiting on to frame 4 leaves some
  // frames after the wrap in the list.
  const std::vector<int> seen = framesUntil(*d, *roll, 5000, [&] {
    wrapped = wrapped || roll->currentFrame() < 1000;
    return wrapped && roll->currentFrame() >= 4;
  });
  ASSERT_GE(seen.size(), 4u);
  // Frame 1277 sends the roll on to frame 2 as it arrives.
  auto last = std::find(seen.begin(), seen.end(), 1276);
  // Frame 1276 is the last one that can be observed. Both iterators are checked before the entry
  // after it is read.
  ASSERT_NE(last, seen.end());
  ASSERT_NE(last + 1, seen.end());
  EXPECT_EQ(*(last + 1), 2);
  EXPECT_TRUE(roll->isPlaying());
  // The close hides it; it runs on unseen.
  ask(*d, "click creditpage.clbtn");
  EXPECT_FALSE(roll->visible());
  const int at = roll->currentFrame();
  // Half a second is about 12 frames, enough to tell a running clip from a stopped one.
  ask(*d, "advance 500");
  EXPECT_NE(roll->currentFrame(), at);
}

TEST_F(ScriptedClipsTest, TheLoadingClipAtFrame42AsksForThePackagedLoadOfItsKind) {
  struct Case {
    const char* what;
    int level;
    bool miniGame;
    const char* asked;  // the operation asked for, or nothing
  } cases[] = {
      {"the packaged level", 1, false, "Llod"},
      {"a mini-game", 1, true, "Llod3"},
      {"a mini-game while a stored level is current", 7, true, "Llod3"},
      {"a stored or downloaded level", 7, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case in a child of its own: a not-built operation says so once
    // per process.
    const auto outcome = test_support::runInChild([&] {
      auto d = onTitle();
      shell::GameShell& g = hub(*d);
      // The shell is moved to frame 13 before board1 is looked up.
      g.gotoAndStop(13);
      // The mini-game flag outranks the level number: with level 7 and the flag set, the mini-game
      // load is still expected.
      g.ssst = c.level;
      g.isMiniGameSelect = c.miniGame;
      g.ffft = 2;
      // The name is built from the same number as ffft, and the check on loader5 below looks for
      // it again.
      g.strUrl3 = shell::GameShell::miniGameMovieName(2);
      auto board = rt::pathAs<rt::MovieClip>(&g, "board1");
      if (!board) return false;
      rt::log::Capture log;
      // The packaged level's load stays pending, so the clip is seen at rest.
      rt::MovieLoader::setLoadStub("DE_1", rt::MovieLoader::LoadStub{false, 1e9});
      board->gotoAndPlay(2);
      ask(*d, "advance 1500");
      // From frame 2 to 42 is 40 frames, about 1667 ms. After 1500 ms the clip must still be on
      // its way, and after 2000 ms it must have arrived.
      if (board->currentFrame() == 42) return false;  // not there yet at 40 frames
      ask(*d, "advance 500");
      const bool stopped = board->currentFrame() == 42 && !board->isPlaying();
      // The packaged level's load starts in the game page's level loader.
      const bool level = g.loader && g.loader->source().find(shell::GameShell::levelMovieName(1)) != std::string::npos;
      // The mini-game's load starts in the game page's mini-game loader.
      const bool miniGame =
          g.loader5 && g.loader5->source().find(shell::GameShell::miniGameMovieName(2)) != std::string::npos;
      // A null pointer cannot be made into a std::string, so "nothing asked" becomes an empty text
      // that matches neither operation.
      const std::string asked = c.asked ? c.asked : "";
      // Each comparison works both ways: the expected load must have started and the other must
      // not. For the stored level both have to be absent.
      return stopped && level == (asked == "Llod") && miniGame == (asked == "Llod3");
    });
    EXPECT_EQ(outcome, test_support::ChildOutcome::Passed) << test_support::childOutcomeName(outcome);
  }
}

TEST_F(ScriptedClipsTest, TheConsentWaitTimesOutAtFrame118BackOnFrame1AndHidden) {
  auto d = onTitle();
  auto popup = clip(*d, "consentrtpopup");
  auto pros = clip(*d, "consentrtpopup.pros");
  EXPECT_FALSE(popup->visible());
  EXPECT_EQ(pros->currentFrame(), 1);
  EXPECT_FALSE(pros->isPlaying());
  popup->setVisible(true);
  pros->gotoAndPlay(2);
  // The clip was sent to frame 2 first, so the condition is not already true. The 116 frames to
  // frame 118 take about 4.8 s, well inside the limit.
  const std::vector<int> seen = framesUntil(*d, *pros, 8000, [&] { return pros->currentFrame() == 1; });
  ASSERT_GE(seen.size(), 2u);
  // Frame 118 sends the clip back as it arrives, so 117 is the last frame seen before 1.
  EXPECT_EQ(seen[seen.size() - 2], 117);
  EXPECT_EQ(seen.back(), 1);
  EXPECT_FALSE(pros->isPlaying());
  EXPECT_FALSE(popup->visible());
}

TEST_F(ScriptedClipsTest, CoinFlyClipsComeBackToRestOnFrame1AtTheirLastFrame) {
  struct Case {
    const char* path;
    int lastFrame;
  } cases[] = {
      {"convertpopup.coinanim", 30},  {"convertpopup.keyanim", 23},  {"convertpopup.coinanim2", 25},
      {"convertpopup.keyanim1", 33},  {"convertpopup.keyanim2", 24}, {"convertpopup.keyanim4", 25},
      {"convertpopup.keyanim5", 24},
  };
  auto d = onTitle();
  clip(*d, "convertpopup")->setVisible(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto fly = clip(*d, c.path);
    // clip() only notes a missing clip, so this stops the test before the pointer is used.
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(fly->currentFrame(), 1);
    EXPECT_FALSE(fly->isPlaying());
    fly->gotoAndPlay(2);
    const std::vector<int> seen = framesUntil(*d, *fly, 3000, [&] { return !fly->isPlaying(); });
    ASSERT_FALSE(seen.empty());
    // The last frame returns to 1 on arrival and is not observed: for coinanim with 30 frames the
    // highest one seen is 29.
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), c.lastFrame - 1);
    EXPECT_EQ(fly->currentFrame(), 1);
  }
}

TEST_F(ScriptedClipsTest, TheNewsPanelsFramesHideItRefillItAndGoBack) {
  const auto outcome = test_support::runInChild([&] {
    auto d = onTitle();
    shell::GameShell& g = hub(*d);
    auto panel = std::dynamic_pointer_cast<rt::MovieClip>(g.getClass("NewsPanelMc"));
    if (!panel) return false;
    // Made: frame 1, stopped and hidden.
    bool ok = panel->currentFrame() == 1 && !panel->isPlaying() && !panel->visible();
    // The name is set before the panel is added, and the press below reaches the close button by
    // that name.
    panel->setName("Newspanel");
    rt::pathAs<rt::Container>(&g, "Newspanelv")->addChild(panel);
    panel->setVisible(true);
    // Frame 2 wires the close and refills the panel through NewsFun.
    g.Newspanel = panel;
    panel->gotoAndStop(2);
    ok = ok && rt::partOf(panel, "reach") && rt::partOf(panel, "reach")->visible();
    // The close hides it and keeps its frame.
    ask(*d, "press Newspanelv.Newspanel.close_btn");
    // Once ok is false the later checks are skipped, though the actions between them still run.
    ok = ok && !panel->visible() && panel->currentFrame() == 2;
    // Frame 3 sends it back to frame 1, hidden.
    panel->setVisible(true);
    panel->gotoAndStop(3);
    // No clock step lies between the call and this check, so the frame's action has to run inside
    // gotoAndStop.
    ok = ok && panel->currentFrame() == 1 && !panel->visible() && !panel->isPlaying();
    return ok;
  });
  EXPECT_EQ(outcome, test_support::ChildOutcome::Passed) << test_support::childOutcomeName(outcome);
}

TEST_F(ScriptedClipsTest, TheAdvertUnavailablePanelShowsItsLanguageAndCloses) {
  auto d = onTitle();
  shell::GameShell& g = hub(*d);
  // The language is set before the panel is made, so its text clips can pick their label from it.
  g.Language = "hebrew";
  std::shared_ptr<rt::MovieClip> panel;
  {
    // The panel is created, named and added while the batch is in scope. Its clips are checked
    // only after the scope has closed.
    rt::FirstFrameBatch batch;
    panel = std::dynamic_pointer_cast<rt::MovieClip>(g.getClass("adspanelMc"));
    ASSERT_NE(panel, nullptr);
    panel->setName("adspanel");
    g.addChild(panel);
  }
  for (const char* text : {"txt77", "txt78", "txt79"}) {
    auto t = rt::pathAs<rt::MovieClip>(panel, text);
    ASSERT_NE(t, nullptr) << text;
    EXPECT_EQ(t->currentFrameLabel(), "hebrew") << text;
    EXPECT_FALSE(t->isPlaying()) << text;
  }
  EXPECT_TRUE(panel->visible());
  // A press alone does not close it: the close is a click.
  ask(*d, "press adspanel.btnClose");
  EXPECT_TRUE(panel->visible());
  // The release completes the click that the press began.
  ask(*d, "release adspanel.btnClose");
  EXPECT_FALSE(panel->visible());
}

}  // namespace
