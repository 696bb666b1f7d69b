/*
 * Checks the way of a link or mail from the request to the program that opens it. A link passes
 * the URL filter, is handed to a launcher as an argument list, and ends in a success or failure
 * signal on a later turn of the loop; a mail is first turned into a mailto link and then takes the
 * same way. In most tests a recording function or a double stands in for the launcher, so nothing
 * is really opened. One test runs the real process launcher with harmless commands.
 */
#include "platform/services/links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/service_doubles.h"
#include "runtime/loop/event_loop.h"

namespace {

TEST(UrlFilter, RefusesEverythingButWebAndMailLinks) {
  struct Case {
    const char* url;
    const char* reason;
  };
  // The rows go from an empty link over refused schemes and texts without a scheme to web links
  // whose host is absent or malformed. The scheme is compared without regard to case and reported
  // in lower case, as the JavaScript row shows. A leading dash or blank means that the text does
  // not begin with a scheme.
  const Case refused[] = {
      {"", "the link is empty"},
      {"file:///etc/passwd", "only http, https and mailto links are opened, not \"file:\""},
      {"javascript:alert(1)", "only http, https and mailto links are opened, not \"javascript:\""},
      {"JavaScript:alert(1)", "only http, https and mailto links are opened, not \"javascript:\""},
      {"data:text/html,<b>x</b>", "only http, https and mailto links are opened, not \"data:\""},
      {"market://details?id=x", "only http, https and mailto links are opened, not \"market:\""},
      {"/home/user/file.html", "not an absolute link with a scheme"},
      {"--help", "not an absolute link with a scheme"},
      {"-https://example.com", "not an absolute link with a scheme"},
      {" https://example.com", "not an absolute link with a scheme"},
      {"https:example.com", "a web link needs \"//\" and a host after \"https:\""},
      {"http://", "the web link names no host"},
      {"https:///path", "the web link names no host"},
      {"https://exa mple.com/", "the web link's host contains a blank or control character"},
  };
  for (const Case& c : refused) {
    const plat::UrlCheck check = plat::checkOpenableUrl(c.url);
    EXPECT_FALSE(check.ok) << c.url;
    EXPECT_EQ(check.reason, c.reason) << c.url;
  }
  // The characters are all acceptable, so only the length can refuse this link; the 20 bytes
  // before the letters take it over kMaxUrlBytes.
  EXPECT_FALSE(plat::checkOpenableUrl("https://example.com/" + std::string(plat::kMaxUrlBytes, 'a')).ok);
}

TEST(UrlFilter, EscapesWhatCannotStandInALinkAndKeepsTheRest) {
  struct Case {
    const char* raw;
    const char* passed;
  };
  // Escapes that are already there stay, so %41 passes unchanged, while a percent sign without two
  // hex digits after it becomes %25: "%zz%" turns into "%25zz%25". The scheme is put in lower
  // case, but the case of the host and path is kept. Characters outside ASCII are escaped byte by
  // byte, so the two bytes C3 A9 give %C3%A9.
  const Case cases[] = {
      {"https://example.com/a?b=c&d=e#f", "https://example.com/a?b=c&d=e#f"},
      {"HTTPS://Example.com/Path", "https://Example.com/Path"},
      {"https://example.com/a b", "https://example.com/a%20b"},
      {"https://example.com/%41%zz%", "https://example.com/%41%25zz%25"},
      {"https://example.com/\"<x>`|", "https://example.com/%22%3Cx%3E%60%7C"},
      {"mailto:a@example.com?subject=Hi there&body=line1\nline2",
       "mailto:a@example.com?subject=Hi%20there&body=line1%0Aline2"},
      {"mailto:a@example.com?body=\xC3\xA9", "mailto:a@example.com?body=%C3%A9"},
  };
  for (const Case& c : cases) {
    const plat::UrlCheck check = plat::checkOpenableUrl(c.raw);
    ASSERT_TRUE(check.ok) << c.raw << ": " << check.reason;
    EXPECT_EQ(check.url, c.passed) << c.raw;
  }
}

TEST(MailtoUrl, EncodesSubjectAndBodyAndJoinsCopies) {
  plat::MailMessage mail;
  mail.to = "support@example.com";
  mail.cc = {"a@example.com", "b+x@example.org"};
  mail.subject = "Issue/Feedback & more";
  mail.body = "Device OS : \nHello QMB,\n\nGame: DUSK HOLLOW";
  // An "&" in the subject must become %26, or it would end the field and start another. Each "\n"
  // of the body becomes the pair %0D%0A, unlike the filter above, which escapes a bare line feed
  // as %0A. The addresses keep their "@" and "+", and copies are joined with a comma.
  EXPECT_EQ(plat::mailtoUrl(mail),
            "mailto:support@example.com?cc=a@example.com,b+x@example.org&subject=Issue%2FFeedback%20%26%20more"
            "&body=Device%20OS%20%3A%20%0D%0AHello%20QMB%2C%0D%0A%0D%0AGame%3A%20DUSK%20HOLLOW");
  // Empty fields are left out altogether, so not even a "?" remains.
  EXPECT_EQ(plat::mailtoUrl(plat::MailMessage{"x@example.com", {}, "", ""}), "mailto:x@example.com");
}

class LauncherLinks : public ::testing::Test {
 protected:
  rt::EventLoop loop;
  std::vector<std::vector<std::string>> launched;
  // Read at the moment of the launch, so a test can set a failure before it runs the loop.
  plat::LaunchResult result{true, ""};
  plat::CallLog calls;
  // Declared after the members which its launcher and call log refer to, so they exist before it
  // and are destroyed after it.
  plat::LauncherLinkOpener opener{loop,
                                  [this](const std::vector<std::string>& argv) {
                                    launched.push_back(argv);
                                    return result;
                                  },
                                  &calls};
  std::vector<std::string> outcomes;

  void SetUp() override {
    opener.onOpened.add(rt::Callback<const std::string&>::anonymous(
        [this](const std::string& url) { outcomes.push_back("opened " + url); }));
    opener.onFailed.add(rt::Callback<const std::string&, const std::string&>::anonymous(
        [this](const std::string& url, const std::string& why) { outcomes.push_back("failed " + url + ": " + why); }));
  }
};

TEST_F(LauncherLinks, ShellMetacharactersStayInsideTheOneArgument) {
  const std::string url = "https://example.com/?q=1;echo$(id)&x='y'*";
  opener.open(url);
  EXPECT_TRUE(launched.empty()) << "launched inside the call";
  loop.runDue();
  ASSERT_EQ(launched.size(), 1u);
  // The link is one element of the argument list and no shell reads it, so "$(id)", ";" and "*"
  // stay plain characters. The filter passes them unescaped, which makes this separation matter.
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
  EXPECT_EQ(outcomes, (std::vector<std::string>{"opened " + url}));
  EXPECT_EQ(calls.entries(), (std::vector<std::string>{"links.open " + url}));
}

TEST_F(LauncherLinks, RefusedLinksAreReportedAndNeverLaunched) {
  // A refused link ends at the filter, but it still gets its answer on a later turn, with the link
  // and the reason.
  opener.open("file:///etc/passwd");
  opener.open("javascript:void(0)");
  loop.runDue();
  EXPECT_TRUE(launched.empty());
  EXPECT_EQ(outcomes,
            (std::vector<std::string>{
                "failed file:///etc/passwd: only http, https and mailto links are opened, not \"file:\"",
                "failed javascript:void(0): only http, https and mailto links are opened, not \"javascript:\""}));
}

TEST_F(LauncherLinks, LaunchFailureIsReported) {
  result = {false, "cannot start xdg-open: No such file or directory"};
  opener.open("https://example.com/");
  loop.runDue();
  EXPECT_EQ(
      outcomes,
      (std::vector<std::string>{"failed https://example.com/: cannot start xdg-open: No such file or directory"}));
}

TEST(LauncherMail, ComposesThroughTheMailtoLinkOrSaysWhyNot) {
  rt::EventLoop loop;
  std::vector<std::vector<std::string>> launched;
  bool available = true;
  plat::LauncherMailComposer mail(
      loop,
      [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return plat::LaunchResult{true, ""};
      },
      [&] { return available; }, nullptr);
  std::vector<std::string> outcomes;
  mail.onComposed.add(rt::Callback<>::anonymous([&] { outcomes.push_back("composed"); }));
  mail.onComposeFailed.add(
      rt::Callback<const std::string&>::anonymous([&](const std::string& why) { outcomes.push_back(why); }));

  const plat::MailMessage message{"support@example.com", {}, "Subject", "Body"};
  mail.compose(message);
  mail.compose(plat::MailMessage{"", {}, "no recipient", ""});
  // Changed before the loop has run, yet the first mail is still composed: availability is judged
  // in the call to compose, and only the signals wait for the loop.
  available = false;
  mail.compose(message);
  loop.runDue();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"composed", "the mail has no recipient", "no mail application"}));
  // The mails without a recipient or an application never reach the launcher.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0],
            (std::vector<std::string>{"xdg-open", "mailto:support@example.com?subject=Subject&body=Body"}));
}

TEST(ProcessLauncher, ReportsAProgramThatCannotStart) {
  // The path does not exist, so starting it fails, and the system's error text must find its way
  // back to the caller.
  const plat::LaunchResult missing = plat::processLauncher()({"/nonexistent/duskhollow-no-such-program", "x"});
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("No such file"), std::string::npos) << missing.error;
  // An empty argument list names no program and is reported as a failure instead of being run.
  EXPECT_FALSE(plat::processLauncher()({}).ok);
  EXPECT_TRUE(plat::processLauncher()({"true"}).ok);
}

TEST(LinksDoubles, RecordEveryLinkAndMailAndFollowTheirStubs) {
  rt::EventLoop loop;
  auto services = plat::Services::createDoubles(loop);
  std::vector<std::string> outcomes;
  services->links().onOpened.add(
      rt::Callback<const std::string&>::anonymous([&](const std::string& u) { outcomes.push_back("opened " + u); }));
  services->links().onFailed.add(rt::Callback<const std::string&, const std::string&>::anonymous(
      [&](const std::string& u, const std::string& why) { outcomes.push_back("failed " + u + " " + why); }));
  services->mail().onComposed.add(rt::Callback<>::anonymous([&] { outcomes.push_back("composed"); }));
  services->mail().onComposeFailed.add(
      rt::Callback<const std::string&>::anonymous([&](const std::string& w) { outcomes.push_back("mail " + w); }));

  services->links().open("https://store.example.com/apps/details?id=com.example.duskhollow");
  services->links().open("file:///x");
  services->mail().compose(plat::MailMessage{"support@example.com", {}, "Regarding Issue/Feedback", "x"});
  loop.runDue();
  // The stubs are set after the first round has been answered, so they affect only the two
  // requests that follow.
  ASSERT_TRUE(services->stub("links", "open", "fail"));
  ASSERT_TRUE(services->stub("mail", "available", "no"));
  EXPECT_FALSE(services->mail().isAvailable());
  services->links().open("https://example.com/");
  services->mail().compose(plat::MailMessage{"support@example.com", {}, "s", "b"});
  loop.runDue();

  EXPECT_EQ(outcomes, (std::vector<std::string>{
                          "opened https://store.example.com/apps/details?id=com.example.duskhollow",
                          "failed file:///x only http, https and mailto links are opened, not \"file:\"", "composed",
                          "failed https://example.com/ the launch failed", "mail no mail application"}));
  // The call log holds requests and not successes: the refused link and the mail that found no
  // application are in it too.
  EXPECT_EQ(services->calls(), (std::vector<std::string>{
                                   "links.open https://store.example.com/apps/details?id=com.example.duskhollow",
                                   "links.open file:///x", "mail.compose support@example.com Regarding Issue/Feedback",
                                   "links.open https://example.com/", "mail.compose support@example.com s"}));
  // Five requests give three launches: the store link, the first mail, and the link whose launch
  // is stubbed to fail. Index 1 is therefore the mail, and its second argument is the mailto link.
  ASSERT_EQ(services->launched().size(), 3u);
  EXPECT_EQ(services->launched()[1][1], "mailto:support@example.com?subject=Regarding%20Issue%2FFeedback&body=x");
}

}  // namespace
