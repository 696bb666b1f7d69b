// Servers on the loopback interface for the HTTP tests, each running in
// threads of the test process on an ephemeral port.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace httptest {

// A small HTTP/1.1 server (one connection per request, each answered on a
// thread of its own, "Connection: close") with a few fixed routes:
//   any path given to serve()   200 with that body
//   /status/<code>             that status with a short body
//   /redirect?to=<url>         302 to the given address
//   /loop                      302 to itself
//   /echo?k=v...               200, the decoded parameters as "k=v" lines, sorted
//   /paced/<n>                 n bytes with a Content-Length, sent in 16 pieces a few ms apart
//   /chunked/<n>               the same n bytes with chunked encoding (no length)
//   anything else              404
// Every request is counted by path.
class TestServer {
 public:
  TestServer();
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  int port() const;
  std::string url(std::string_view path) const;
  void serve(const std::string& path, std::string body);
  int hits(const std::string& path) const;

  // The body /paced/<n> and /chunked/<n> send.
  static std::string patternBody(std::size_t n);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A bare TCP server that hands each connection to a handler on a thread of
// its own, for answers no well-behaved server gives (a body cut short, a
// server that stops talking). stopping() turns true when the server is being
// destroyed; a handler that waits must watch it.
class RawServer {
 public:
  using Handler = std::function<void(int fd, const RawServer& server)>;
  explicit RawServer(Handler handler);
  ~RawServer();
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  int port() const;
  std::string url(std::string_view path) const;
  bool stopping() const;
  int connections() const;

  // Reads one request's head (up to the blank line, bounded).
  static std::string readRequestHead(int fd);
  static void sendAll(int fd, std::string_view data);
  // Waits until the server stops or maxMs have passed.
  void waitUntilStopping(int maxMs) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A loopback port on which nothing listens.
int unusedLoopbackPort();

}  // namespace httptest
