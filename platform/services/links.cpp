/*
 * Checks and escapes links, builds mailto links from mail messages, and hands the result to
 * xdg-open in a detached process. The link opener and the mail composer both record the call at
 * once, then check and launch in a task on the event loop and report the outcome through their
 * signals. A mail takes the same path as a link once its mailto text is built. The launcher is
 * passed in, so either class works with the real one or a replacement.
 */
#include "platform/services/links.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace plat {

namespace {

const char kHex[] = "0123456789ABCDEF";

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

// Characters that may stand unescaped somewhere in a URL (RFC 3986).
bool isUrlChar(unsigned char c) {
  // Bytes from 0x80 up belong to non-ASCII text. They are turned away before isalnum, whose answer
  // for them depends on the locale.
  if (c >= 0x80) return false;
  return isUnreserved(c) || std::strchr(":/?#[]@!$&'()*+,;=", c) != nullptr;
}

// Writes the high half of the byte first: a blank, 0x20, becomes "%20".
void appendEscaped(std::string& out, unsigned char c) {
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

// Escapes what may not stand in a URL, keeping existing %XX escapes.
std::string escapeLoose(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const auto c = static_cast<unsigned char>(raw[i]);
    // An escape counts only when two hex digits follow. Just the '%' is copied here; the digits
    // pass as ordinary characters in the next rounds. So "a%20b%" becomes "a%20b%25".
    if (c == '%' && i + 2 < raw.size() && isHex(raw[i + 1]) && isHex(raw[i + 2])) {
      out += raw[i];
    } else if (c != '%' && isUrlChar(c)) {
      out += raw[i];
    } else {
      appendEscaped(out, c);
    }
  }
  return out;
}

// Escapes everything but the unreserved characters (and those in keep).
std::string escapeStrict(std::string_view text, const char* keep = "") {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // strchr also finds the terminating zero of keep, so a zero byte is excluded first and ends up
    // escaped.
    if (isUnreserved(c) || (c != 0 && std::strchr(keep, c) != nullptr)) {
      out += ch;
    } else {
      appendEscaped(out, c);
    }
  }
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

UrlCheck refuse(std::string reason) {
  UrlCheck check;
  check.reason = std::move(reason);
  return check;
}

}  // namespace

UrlCheck checkOpenableUrl(std::string_view raw) {
  if (raw.empty()) return refuse("the link is empty");
  if (raw.size() > kMaxUrlBytes) return refuse("the link is longer than " + std::to_string(kMaxUrlBytes) + " bytes");
  const std::size_t colon = raw.find(':');
  const auto schemeChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  };
  // A scheme is a letter followed by letters, digits, '+', '-' or '.'. "example.com:80/x" gets
  // through here with the scheme "example.com" and is refused by the list below.
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(raw[0])) ||
      !std::all_of(raw.begin(), raw.begin() + colon, schemeChar)) {
    return refuse("not an absolute link with a scheme");
  }
  const std::string scheme = lower(raw.substr(0, colon));
  if (scheme != "http" && scheme != "https" && scheme != "mailto") {
    return refuse("only http, https and mailto links are opened, not \"" + scheme + ":\"");
  }
  const std::string_view rest = raw.substr(colon + 1);
  if (scheme != "mailto") {
    if (rest.substr(0, 2) != "//") return refuse("a web link needs \"//\" and a host after \"" + scheme + ":\"");
    // The host part ends at the first '/', '?' or '#'. For "//host/x" the search finds position 6,
    // and 6 - 2 gives the 4 characters of "host". When nothing is found the count is huge, and
    // substr cuts it to what is left.
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (authority.empty()) return refuse("the web link names no host");
    for (const char c : authority) {
      const auto u = static_cast<unsigned char>(c);
      // A blank is refused in the host, while in the path or query it is merely escaped below.
      if (u <= 0x20 || u == 0x7F || c == '\\')
        return refuse("the web link's host contains a blank or control character");
    }
  }
  UrlCheck check;
  check.ok = true;
  check.url = scheme + ":" + escapeLoose(rest);
  return check;
}

std::string mailtoUrl(const MailMessage& message) {
  // A comma inside an address is escaped, so the bare commas in the cc list are just the ones put
  // between addresses.
  const auto address = [](const std::string& a) { return escapeStrict(a, "@+"); };
  const auto crlf = [](const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Adds a CR only where the line feed has none, so "a\nb" gains one and text that already
      // uses CR LF stays as it is.
      if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
      out += text[i];
    }
    return out;
  };
  std::string url = "mailto:" + address(message.to);
  std::string query;
  const auto add = [&query](const char* key, const std::string& value) {
    // The first field opens the query and later ones extend it, as in "?subject=Hi&body=Yes".
    // Empty fields are left out by the checks below.
    query += query.empty() ? "?" : "&";
    query += key;
    query += '=';
    query += value;
  };
  if (!message.cc.empty()) {
    std::string cc;
    for (const std::string& a : message.cc) {
      if (!cc.empty()) cc += ',';
      cc += address(a);
    }
    add("cc", cc);
  }
  if (!message.subject.empty()) add("subject", escapeStrict(crlf(message.subject)));
  if (!message.body.empty()) add("body", escapeStrict(crlf(message.body)));
  return url + query;
}

std::vector<std::string> xdgOpenCommand(const std::string& url) { return {"xdg-open", url}; }

namespace {

// Starts the program through two forks and learns over a pipe whether execvp worked. It waits for
// the short-lived first child and for that answer, not for the program itself.
LaunchResult spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return {false, "nothing to start"};
  // Everything the child needs is prepared before fork.
  std::vector<char*> cargv;
  cargv.reserve(argv.size() + 1);
  // The pointers refer to the caller's strings, which outlive this call; execvp does not modify
  // them despite its signature.
  for (const std::string& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
  cargv.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return {false, std::string("pipe: ") + std::strerror(errno)};
  const pid_t child = ::fork();
  if (child < 0) {
    const int err = errno;
    ::close(report[0]);
    ::close(report[1]);
    return {false, std::string("fork: ") + std::strerror(err)};
  }
  if (child == 0) {
    // The first child only forks the program and leaves, so the program is
    // adopted by init and never becomes a zombie of ours.
    ::close(report[0]);
    const pid_t grandchild = ::fork();
    if (grandchild != 0) {
      // A failed second fork is reported through the same pipe as a failed execvp, so the parent
      // needs only one check.
      if (grandchild < 0) {
        const int err = errno;
        (void)!::write(report[1], &err, sizeof err);
      }
      ::_exit(0);
    }
    ::setsid();
    const int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      ::dup2(devnull, STDIN_FILENO);
      ::dup2(devnull, STDOUT_FILENO);
      // If /dev/null itself landed on a standard descriptor, closing it would undo the
      // redirection.
      if (devnull > STDERR_FILENO) ::close(devnull);
    }
    ::execvp(cargv[0], cargv.data());
    const int err = errno;
    (void)!::write(report[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without data when execvp succeeded (close-on-exec).
  int err = 0;
  // The parent's write end had to be closed first, or this read would never see the end of the
  // pipe.
  ssize_t n;
  while ((n = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  // A whole errno value means the start failed. A program that starts and fails later still counts
  // as launched.
  if (n == static_cast<ssize_t>(sizeof err)) return {false, "cannot start " + argv[0] + ": " + std::strerror(err)};
  return {true, ""};
}

}  // namespace

Launcher processLauncher() { return spawnDetached; }

// ---- link opener ----

LauncherLinkOpener::LauncherLinkOpener(rt::EventLoop& loop, Launcher launcher, CallLog* log)
    : LoopBound(loop), launcher_(std::move(launcher)), log_(log) {}

// The task keeps its own copy of url. Both signals carry the link as the caller gave it, not the
// escaped form.
void LauncherLinkOpener::open(const std::string& url) {
  record(log_, "links.open " + url);
  deliver([this, url] {
    const UrlCheck check = checkOpenableUrl(url);
    if (!check.ok) {
      onFailed.emit(url, check.reason);
      return;
    }
    // An empty launcher becomes an ordinary failure here, since calling an empty std::function
    // would throw.
    const LaunchResult launched = launcher_ ? launcher_(xdgOpenCommand(check.url)) : LaunchResult{false, "no launcher"};
    if (launched.ok) {
      onOpened.emit(url);
    } else {
      onFailed.emit(url, launched.error);
    }
  });
}

// ---- mail ----

LauncherMailComposer::LauncherMailComposer(rt::EventLoop& loop, Launcher launcher, std::function<bool()> available,
                                           CallLog* log)
    : LoopBound(loop), launcher_(std::move(launcher)), available_(std::move(available)), log_(log) {}

// Without a probe, mail counts as available.
bool LauncherMailComposer::isAvailable() const { return available_ ? available_() : true; }

void LauncherMailComposer::compose(const MailMessage& message) {
  record(log_, "mail.compose " + message.to + " " + message.subject);
  // Availability is asked at the time of the call, and the task uses that answer even if it has
  // changed since.
  const bool available = isAvailable();
  deliver([this, message, available] {
    if (!available) {
      onComposeFailed.emit("no mail application");
      return;
    }
    // Checked here because checkOpenableUrl accepts a mailto link with nothing after the colon.
    if (message.to.empty()) {
      onComposeFailed.emit("the mail has no recipient");
      return;
    }
    // The text is escaped already and passes through unchanged; what can still be refused is a
    // link longer than kMaxUrlBytes.
    const UrlCheck check = checkOpenableUrl(mailtoUrl(message));
    if (!check.ok) {
      onComposeFailed.emit(check.reason);
      return;
    }
    const LaunchResult launched = launcher_ ? launcher_(xdgOpenCommand(check.url)) : LaunchResult{false, "no launcher"};
    if (launched.ok) {
      onComposed.emit();
    } else {
      onComposeFailed.emit(launched.error);
    }
  });
}

}  // namespace plat
