// Opening links in the browser or the store, and composing an e-mail.
//
//   LinkOpener::open(url)        -> onOpened(url) | onFailed(url, reason)
//   MailComposer::compose(mail)  -> onComposed | onComposeFailed(reason)
//
// Only http, https and mailto links are opened; anything else ("file:",
// "javascript:", a bare path, ...) is refused and reported through onFailed.
// Characters that may not stand in a URL (blanks, line feeds, non-ASCII
// letters, quotes, a '%' that starts no escape) are percent-encoded first, so
// a link built from plain text is still one well-formed URL.
//
// On this machine a link is handed to xdg-open as one argument of its own,
// started directly (fork and execvp, never through a shell) by a Launcher,
// which tests replace to see the argument vector without starting anything.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/call_log.h"
#include "platform/services/loop_bound.h"
#include "platform/services/signal.h"

namespace plat {

struct UrlCheck {
  bool ok = false;
  std::string url;     // the URL to open, escaped where needed (when ok)
  std::string reason;  // why it is refused (when not ok)
};

inline constexpr std::size_t kMaxUrlBytes = 64 * 1024;

// Decides whether raw may be opened and how it is passed on.
UrlCheck checkOpenableUrl(std::string_view raw);

struct MailMessage {
  std::string to;
  std::vector<std::string> cc;
  std::string subject;
  std::string body;
};

// The mailto link of a message (RFC 6068): addresses joined by ",", subject
// and body percent-encoded as UTF-8, line feeds as CR LF.
std::string mailtoUrl(const MailMessage& message);

struct LaunchResult {
  bool ok = false;
  std::string error;
};

// Starts a program with an argument vector (argv[0] is the program, looked up
// on PATH) and does not wait for it to finish.
using Launcher = std::function<LaunchResult(const std::vector<std::string>& argv)>;

// The real launcher: fork and execvp, detached, stdin and stdout on /dev/null.
// Reports a program that cannot be started.
Launcher processLauncher();

// The argument vector that opens url on this machine: {"xdg-open", url}.
std::vector<std::string> xdgOpenCommand(const std::string& url);

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void open(const std::string& url) = 0;

  Signal<const std::string&> onOpened;
  Signal<const std::string&, const std::string&> onFailed;  // url, reason
};

class MailComposer {
 public:
  virtual ~MailComposer() = default;
  // A mail application can be reached.
  virtual bool isAvailable() const = 0;
  virtual void compose(const MailMessage& message) = 0;

  Signal<> onComposed;
  Signal<const std::string&> onComposeFailed;
};

// Opens links through a launcher (xdg-open on the desktop; a recording
// launcher in the doubles). The link is checked and launched on the next turn
// of the loop.
class LauncherLinkOpener : public LinkOpener, private LoopBound {
 public:
  LauncherLinkOpener(rt::EventLoop& loop, Launcher launcher, CallLog* log);
  void open(const std::string& url) override;

 private:
  Launcher launcher_;
  CallLog* log_;
};

// Composes a mail by opening its mailto link through a launcher.
class LauncherMailComposer : public MailComposer, private LoopBound {
 public:
  LauncherMailComposer(rt::EventLoop& loop, Launcher launcher, std::function<bool()> available, CallLog* log);
  bool isAvailable() const override;
  void compose(const MailMessage& message) override;

 private:
  Launcher launcher_;
  std::function<bool()> available_;
  CallLog* log_;
};

}  // namespace plat
