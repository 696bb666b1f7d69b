// A private virtual X server (Xvfb) for tests that run a real window, the
// child processes such a test starts (each killed and reaped when dropped),
// X tools run with a bounded time, and the reading of an xwd capture.
// Header-only; X itself is reached only through the server's own tools.
//
// The server takes the first free display number (-displayfd), so tests
// running at the same time each get their own, and stops with the object
// however the test leaves.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/render/image.h"

extern char** environ;

namespace test_support {

using Clock = std::chrono::steady_clock;

// Calls done() every interval until it is true or the time is up; true when
// it came true. The only waiting tests do on real processes: bounded polls.
inline bool pollUntil(double timeoutMs, const std::function<bool()>& done, double intervalMs = 50) {
  const auto deadline = Clock::now() + std::chrono::duration<double, std::milli>(timeoutMs);
  for (;;) {
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    const auto ns = static_cast<long long>(intervalMs * 1e6);
    const timespec pause{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    ::nanosleep(&pause, nullptr);
  }
}

// The environment of this process with some variables set (NAME=VALUE) and
// some removed (NAME alone).
inline std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  auto nameOf = [](const std::string& s) { return s.substr(0, s.find('=')); };
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    bool changed = false;
    for (const std::string& c : changes) changed = changed || nameOf(c) == nameOf(entry);
    if (!changed) env.push_back(entry);
  }
  for (const std::string& c : changes)
    if (c.find('=') != std::string::npos) env.push_back(c);
  return env;
}

// The program's path on PATH; empty when it is not there.
inline std::string onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t from = 0;
  while (from <= dirs.size()) {
    std::size_t to = dirs.find(':', from);
    if (to == std::string::npos) to = dirs.size();
    const std::string candidate = dirs.substr(from, to - from) + "/" + program;
    if (to > from && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    from = to + 1;
  }
  return "";
}

// A child process; its standard output and error go to files. Dropping it
// ends the process (SIGTERM, then SIGKILL after a while) and reaps it.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { stop(); }

  // Starts argv[0] (a path) with the environment given; keepFd stays open
  // in the child (the others opened with O_CLOEXEC do not). False with the
  // reason when it cannot be started.
  bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::filesystem::path& out, const std::filesystem::path& err, std::string* error,
             int keepFd = -1) {
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (outFd < 0 || errFd < 0) {
      if (outFd >= 0) ::close(outFd);
      if (errFd >= 0) ::close(errFd);
      *error = "cannot open the output files in " + out.parent_path().string();
      return false;
    }
    // The exec's failure comes back over a pipe that a successful exec closes.
    int failPipe[2];
    if (::pipe2(failPipe, O_CLOEXEC) != 0) {
      ::close(outFd);
      ::close(errFd);
      *error = std::string("pipe: ") + std::strerror(errno);
      return false;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(outFd, 1);
      ::dup2(errFd, 2);
      if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
      ::setpgid(0, 0);
      ::execve(args[0], args.data(), envp.data());
      const int e = errno;
      (void)!::write(failPipe[1], &e, sizeof e);
      ::_exit(127);
    }
    ::close(outFd);
    ::close(errFd);
    ::close(failPipe[1]);
    if (pid_ < 0) {
      ::close(failPipe[0]);
      *error = std::string("fork: ") + std::strerror(errno);
      return false;
    }
    int execError = 0;
    const ssize_t got = ::read(failPipe[0], &execError, sizeof execError);
    ::close(failPipe[0]);
    if (got == sizeof execError) {
      reap(true);
      *error = "cannot run " + argv[0] + ": " + std::strerror(execError);
      return false;
    }
    return true;
  }

  pid_t pid() const { return pid_; }
  bool running() {
    if (pid_ <= 0 || status_) return false;
    reap(false);
    return !status_;
  }
  // The wait status (as waitpid gives it) once the process has ended.
  const std::optional<int>& status() const { return status_; }
  // Waits up to timeoutMs for the process to end; its wait status, or
  // nothing when it is still running.
  std::optional<int> waitExit(double timeoutMs) {
    pollUntil(timeoutMs, [this] { return !running(); }, 20);
    return status_;
  }
  void stop() {
    if (pid_ <= 0 || status_) return;
    if (running()) {
      ::kill(-pid_, SIGTERM);
      ::kill(pid_, SIGTERM);
      if (waitExit(10000)) return;
      ::kill(-pid_, SIGKILL);
      ::kill(pid_, SIGKILL);
    }
    reap(true);
  }

 private:
  void reap(bool block) {
    int st = 0;
    pid_t r;
    do r = ::waitpid(pid_, &st, block ? 0 : WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == pid_) status_ = st;
  }

  pid_t pid_ = -1;
  std::optional<int> status_;
};

// A tool's run: its exit code (-1 when it did not end in time or was
// killed) and what it printed.
struct ToolRun {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs a tool found on PATH with the environment given, for at most
// timeoutMs (then it is killed); its output goes through files in dir.
inline ToolRun runTool(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       const std::filesystem::path& dir, double timeoutMs) {
  ToolRun run;
  std::vector<std::string> args = argv;
  args[0] = onPath(argv[0]);
  if (args[0].empty()) {
    run.err = argv[0] + " is not on PATH";
    return run;
  }
  const std::filesystem::path out = dir / (argv[0] + ".out"), err = dir / (argv[0] + ".err");
  std::error_code ec;
  std::filesystem::remove(err, ec);
  {
    ChildProcess child;
    std::string error;
    if (!child.start(args, env, out, err, &error)) {
      run.err = error;
      return run;
    }
    std::optional<int> status = child.waitExit(timeoutMs);
    if (status && WIFEXITED(*status)) run.code = WEXITSTATUS(*status);
  }
  auto slurp = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  run.out = slurp(out);
  run.err = slurp(err);
  if (run.code < 0) run.err += argv[0] + " did not end within " + std::to_string(timeoutMs) + " ms";
  return run;
}

// Xvfb on a display number of its own choosing; stopped with the object.
class VirtualXServer {
 public:
  static constexpr double kStartMs = 20000;

  // Starts the server with one screen of the size given (24-bit colour) and
  // waits until it takes connections. False with the reason when there is
  // no Xvfb or it does not come up.
  bool start(const std::filesystem::path& dir, std::string* why, int width = 1600, int height = 1000) {
    const std::string xvfb = onPath("Xvfb");
    if (xvfb.empty()) {
      *why = "Xvfb is not installed (scripts/setup installs it)";
      return false;
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      *why = std::string("pipe: ") + std::strerror(errno);
      return false;
    }
    const std::vector<std::string> argv = {xvfb,      "-displayfd", std::to_string(fds[1]),
                                           "-screen", "0",          std::to_string(width) + "x" +
                                                                        std::to_string(height) + "x24",
                                           "-nolisten", "tcp",       "-nocursor"};
    log_ = dir / "xvfb.log";
    std::string error;
    const bool started = server_.start(argv, environmentWith({}), log_, log_, &error, fds[1]);
    ::close(fds[1]);
    if (!started) {
      ::close(fds[0]);
      *why = error;
      return false;
    }
    // The server writes its display number and a newline once it listens;
    // the pipe ends without one when it stops first.
    std::string number;
    const auto deadline = Clock::now() + std::chrono::duration<double, std::milli>(kStartMs);
    while (number.empty() || number.back() != '\n') {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd p{fds[0], POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
      char c[16];
      const ssize_t got = ::read(fds[0], c, sizeof c);
      if (got <= 0) break;
      number.append(c, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    if (number.empty() || number.back() != '\n') {
      *why = "Xvfb did not start within " + std::to_string(static_cast<int>(kStartMs)) + " ms; its log: " +
             tail(log_);
      server_.stop();
      return false;
    }
    number.pop_back();
    display_ = ":" + number;
    return true;
  }

  // ":N", once started.
  const std::string& display() const { return display_; }
  bool running() { return server_.running(); }
  const std::filesystem::path& log() const { return log_; }

  static std::string tail(const std::filesystem::path& file, std::size_t bytes = 2000) {
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    return text.size() > bytes ? text.substr(text.size() - bytes) : text;
  }

 private:
  ChildProcess server_;
  std::string display_;
  std::filesystem::path log_;
};

// Reads an xwd capture (ZPixmap, 24 or 32 bits a pixel, TrueColor or
// DirectColor, whose colours go through the capture's colour map) into an
// opaque image. False with the reason for anything else.
inline bool readXwd(const std::filesystem::path& file, plat::Image& image, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  auto u32 = [&](std::size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
  };
  if (bytes.size() < 100) {
    *error = "not an xwd file (" + std::to_string(bytes.size()) + " bytes)";
    return false;
  }
  enum : std::size_t {
    kHeaderSize = 0, kVersion = 4, kFormat = 8, kWidth = 16, kHeight = 20, kByteOrder = 28,
    kBitsPerPixel = 44, kBytesPerLine = 48, kVisualClass = 52, kRedMask = 56, kGreenMask = 60,
    kBlueMask = 64, kColours = 76,
  };
  const std::uint32_t headerSize = u32(kHeaderSize), width = u32(kWidth), height = u32(kHeight),
                      bpp = u32(kBitsPerPixel), perLine = u32(kBytesPerLine), visual = u32(kVisualClass),
                      colours = u32(kColours);
  constexpr std::uint32_t kZPixmap = 2, kTrueColor = 4, kDirectColor = 5;
  if (u32(kVersion) != 7 || u32(kFormat) != kZPixmap || (bpp != 24 && bpp != 32) ||
      (visual != kTrueColor && visual != kDirectColor) || width == 0 || height == 0 ||
      width > static_cast<std::uint32_t>(plat::Image::kMaxSide) ||
      height > static_cast<std::uint32_t>(plat::Image::kMaxSide) || perLine < width * (bpp / 8)) {
    *error = "an xwd capture of a kind not read here (version " + std::to_string(u32(kVersion)) + ", format " +
             std::to_string(u32(kFormat)) + ", " + std::to_string(bpp) + " bits, visual class " +
             std::to_string(visual) + ")";
    return false;
  }
  const std::size_t mapAt = headerSize, pixelsAt = mapAt + std::size_t{colours} * 12;
  if (bytes.size() < pixelsAt + std::size_t{perLine} * height) {
    *error = "the xwd capture is cut short";
    return false;
  }
  // One channel's value for a pixel: its bits, through the colour map of a
  // DirectColor visual (entry i holds each channel's value for index i).
  struct Channel {
    std::uint32_t mask;
    int shift, bits;
  };
  auto channel = [](std::uint32_t mask) {
    Channel c{mask, 0, 0};
    if (mask == 0) return c;
    while (!(mask >> c.shift & 1)) ++c.shift;
    while (mask >> (c.shift + c.bits) & 1) ++c.bits;
    return c;
  };
  const Channel rgb[3] = {channel(u32(kRedMask)), channel(u32(kGreenMask)), channel(u32(kBlueMask))};
  const bool mapped = visual == kDirectColor;
  if (mapped && colours == 0) {
    *error = "a DirectColor capture without its colour map";
    return false;
  }
  auto value = [&](std::uint32_t pixel, int k) -> std::uint8_t {
    const Channel& c = rgb[k];
    if (c.bits == 0) return 0;
    const std::uint32_t index = (pixel & c.mask) >> c.shift;
    if (mapped) {
      if (index >= colours) return 0;
      const auto* e = reinterpret_cast<const unsigned char*>(bytes.data() + mapAt + std::size_t{index} * 12);
      return e[4 + 2 * k];  // the high byte of the entry's 16-bit red, green or blue
    }
    const std::uint32_t top = (1u << c.bits) - 1;
    return static_cast<std::uint8_t>(index * 255 / top);
  };
  const bool msbFirst = u32(kByteOrder) == 1;
  const std::uint32_t step = bpp / 8;
  image.reset(static_cast<int>(width), static_cast<int>(height));
  for (std::uint32_t y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const unsigned char*>(bytes.data() + pixelsAt + std::size_t{y} * perLine);
    std::uint8_t* out = image.row(static_cast<int>(y));
    for (std::uint32_t x = 0; x < width; ++x, out += 4) {
      const unsigned char* p = line + std::size_t{x} * step;
      std::uint32_t pixel = 0;
      for (std::uint32_t i = 0; i < step; ++i)
        pixel |= std::uint32_t{p[i]} << (8 * (msbFirst ? step - 1 - i : i));
      out[0] = value(pixel, 0);
      out[1] = value(pixel, 1);
      out[2] = value(pixel, 2);
      out[3] = 255;
    }
  }
  return true;
}

}  // namespace test_support
