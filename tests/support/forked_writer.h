// A writer in a child process that the test kills with SIGKILL: the child
// writes in a loop and reports each completed write over a pipe, so that the
// test can kill it after a chosen number of reports and then look at what it
// left. Header-only and on nothing of the project, for tests of every layer.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace test_support {

// Seq is the type of the number the child reports after each write.
template <class Seq>
class ForkedWriter {
 public:
  ForkedWriter() = default;
  ForkedWriter(const ForkedWriter&) = delete;
  ForkedWriter& operator=(const ForkedWriter&) = delete;
  // Kills and reaps the child however the test leaves.
  ~ForkedWriter() {
    killAndReap();
    closeReports();
  }

  // Forks a child that runs body(report) and never returns to the test
  // framework: body writes in a loop and calls report(seq) after each
  // completed write. Call under ASSERT_NO_FATAL_FAILURE.
  template <class Body>
  void start(Body&& body) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      ::close(fds[0]);
      const int fd = fds[1];
      body([fd](Seq seq) {
        if (::write(fd, &seq, sizeof seq) != sizeof seq) ::_exit(4);
      });
      ::_exit(0);
    }
    ::close(fds[1]);
    reportFd_ = fds[0];
  }

  // Reads one report; false at the end of the pipe or when nothing comes for
  // a long time (a stuck child, not a timing assumption of the test).
  bool readReport(Seq& seq) {
    std::size_t got = 0;
    auto* out = reinterpret_cast<std::uint8_t*>(&seq);
    while (got < sizeof seq) {
      pollfd p{reportFd_, POLLIN, 0};
      if (::poll(&p, 1, 60000) <= 0) return false;
      ssize_t n = ::read(reportFd_, out + got, sizeof seq - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
    return true;
  }

  void killAndReap() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status_, 0);
    pid_ = -1;
  }

  // Closes the read end, once the reports still in the pipe are read.
  void closeReports() {
    if (reportFd_ >= 0) ::close(reportFd_);
    reportFd_ = -1;
  }

  // The child's wait status, once reaped.
  int status() const { return status_; }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
  int reportFd_ = -1;
};

}  // namespace test_support
