/*
 * Runs one accept loop per server and answers each connection on its own worker thread. RawServer
 * owns the listening socket and the threads; TestServer sits on top and gives it a handler that
 * reads the request head, parses it into a decoded path and parameters, and picks an answer. The
 * body and hit maps are shared between the workers and the test's own thread, so a mutex guards
 * them. On destruction the stop flag is set first, then the accept thread is joined, then the
 * workers, and the listening socket is closed last.
 */
#include "test_servers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace httptest {

namespace {

// Upper bound on the pieces respondPaced cuts a body into; the rounding there can give fewer.
constexpr int kPieces = 16;

// Returns a bound socket that is not yet listening and that the caller must close. Port 0 lets the
// kernel pick a free port, which getsockname then reads back.
int bindLoopback(int* portOut) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    throw std::runtime_error("bind failed");
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *portOut = ntohs(addr.sin_port);
  return fd;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes %XX, and '+' as a blank when plusIsSpace (query strings).
std::string decode(std::string_view text, bool plusIsSpace) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both digits must be present and valid; otherwise the percent sign is copied as it stands, so
    // "%4" and "%zz" come out unchanged. For "%2F", 2 * 16 + 15 gives 47, a slash.
    if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
        hexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else if (c == '+' && plusIsSpace) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

struct Request {
  std::string path;
  std::map<std::string, std::string> params;
};

Request parseRequest(const std::string& head) {
  Request req;
  const std::size_t lineEnd = head.find("\r\n");
  const std::string line = head.substr(0, lineEnd);
  const std::size_t a = line.find(' ');
  const std::size_t b = line.find(' ', a + 1);
  // The empty path returned here is what makes handle() answer 400.
  if (a == std::string::npos || b == std::string::npos) return req;
  const std::string target = line.substr(a + 1, b - a - 1);
  const std::size_t q = target.find('?');
  // Splitting at '?' comes before decoding, so an escaped %3F stays part of the path.
  req.path = decode(target.substr(0, q), false);
  if (q == std::string::npos) return req;
  std::string_view query(target);
  query.remove_prefix(q + 1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const std::size_t eq = pair.find('=');
    // A repeated key keeps its last value and a key without '=' gets an empty one: "a=1&a=2&b"
    // yields a as "2" and b as "".
    req.params[decode(pair.substr(0, eq), true)] =
        eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1), true);
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return req;
}

std::string reasonOf(int code) {
  switch (code) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 302: return "Found";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 410: return "Gone";
    case 500: return "Internal Server Error";
    // Codes without an entry still make a valid status line, such as "HTTP/1.1 503 Status".
    default: return "Status";
  }
}

std::string head(int code, const std::vector<std::string>& headers) {
  std::string out = "HTTP/1.1 " + std::to_string(code) + " " + reasonOf(code) + "\r\n";
  for (const auto& h : headers) out += h + "\r\n";
  out += "Connection: close\r\n\r\n";
  return out;
}

void respond(int fd, int code, const std::string& body, std::vector<std::string> headers = {}) {
  // A 204 carries no body, so both the length and the text passed in are dropped.
  if (code != 204) headers.push_back("Content-Length: " + std::to_string(body.size()));
  RawServer::sendAll(fd, head(code, headers) + (code == 204 ? std::string() : body));
}

void respondPaced(int fd, const std::string& body, bool chunked) {
  // Adding 1 keeps the step above zero for short bodies and the count within kPieces. A body of
  // 1000 bytes gives a step of 63: fifteen full pieces and a last one of 55.
  const std::size_t piece = body.size() / kPieces + 1;
  std::vector<std::string> headers;
  headers.push_back(chunked ? "Transfer-Encoding: chunked" : "Content-Length: " + std::to_string(body.size()));
  RawServer::sendAll(fd, head(200, headers));
  for (std::size_t offset = 0; offset < body.size(); offset += piece) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    const std::string part = body.substr(offset, piece);
    if (chunked) {
      char size[32];
      // The size line is in hex, so a 63-byte piece goes out under "3f". A piece is never empty
      // here, which matters because a chunk of size 0 ends the body.
      std::snprintf(size, sizeof size, "%zx\r\n", part.size());
      RawServer::sendAll(fd, size + part + "\r\n");
    } else {
      RawServer::sendAll(fd, part);
    }
  }
  if (chunked) RawServer::sendAll(fd, "0\r\n\r\n");
}

}  // namespace

// ---------------------------------------------------------------- RawServer

struct RawServer::Impl {
  // Workers may call this at the same time, so state it shares needs its own locking.
  Handler handler;
  int listenFd = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::atomic<int> connections{0};
  std::thread acceptThread;
  std::mutex mutex;
  std::vector<std::thread> workers;
};

RawServer::RawServer(Handler handler) : impl_(std::make_unique<Impl>()) {
  impl_->handler = std::move(handler);
  impl_->listenFd = bindLoopback(&impl_->port);
  ::listen(impl_->listenFd, 64);
  impl_->acceptThread = std::thread([this] {
    while (!impl_->stopping) {
      pollfd p{impl_->listenFd, POLLIN, 0};
      // The timeout brings the loop back to check stopping every 20 ms; a blocking accept would
      // hold up the destructor until another client came.
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(impl_->listenFd, nullptr, nullptr);
      if (fd < 0) continue;
      ++impl_->connections;
      std::lock_guard<std::mutex> lock(impl_->mutex);
      impl_->workers.emplace_back([this, fd] {
        // The worker shuts down and closes fd once the handler returns, so a handler must neither
        // close it nor keep it.
        impl_->handler(fd, *this);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
      });
    }
  });
}

RawServer::~RawServer() {
  impl_->stopping = true;
  if (impl_->acceptThread.joinable()) impl_->acceptThread.join();
  // With the accept thread gone nothing adds to workers, so no lock is needed. This blocks until
  // every handler has returned.
  for (auto& worker : impl_->workers) worker.join();
  ::close(impl_->listenFd);
}

int RawServer::port() const { return impl_->port; }

std::string RawServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

bool RawServer::stopping() const { return impl_->stopping; }

// Counts accepted connections, even those that never send a request, unlike TestServer::hits().
int RawServer::connections() const { return impl_->connections; }

std::string RawServer::readRequestHead(int fd) {
  std::string head;
  char buffer[1024];
  // The deadline covers the whole head, not each read, so a client that trickles bytes can't hold
  // the worker longer. Callers must look for the blank line themselves, since a partial head is
  // returned as well.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 &&
         std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    head.append(buffer, static_cast<std::size_t>(n));
    if (head[0] < 'A' || head[0] > 'Z') break;  // not an HTTP request (a TLS hello, say)
  }
  return head;
}

void RawServer::sendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // The kernel may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
    // closed connection into an error instead of a SIGPIPE that would end the test process.
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) return;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

void RawServer::waitUntilStopping(int maxMs) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  while (!impl_->stopping && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

int unusedLoopbackPort() {
  int port = 0;
  // The socket is bound but never put into listening, so connecting to the port is refused.
  // Nothing reserves the port after the close.
  const int fd = bindLoopback(&port);
  ::close(fd);
  return port;
}

// ---------------------------------------------------------------- TestServer

struct TestServer::Impl {
  mutable std::mutex mutex;
  std::map<std::string, std::string> bodies;
  std::map<std::string, int> hits;
  std::unique_ptr<RawServer> raw;

  void handle(int fd) {
    const std::string requestHead = RawServer::readRequestHead(fd);
    const Request req = parseRequest(requestHead);
    // Requests refused here are not counted in hits. Besides a cut-off head, this catches targets
    // that don't start with a slash, such as a full URL.
    if (requestHead.find("\r\n\r\n") == std::string::npos || req.path.empty() || req.path[0] != '/') {
      respond(fd, 400, "bad request");
      return;
    }
    std::string served;
    bool found = false;
    {
      // The body is copied under the lock and sent after it is released, so a slow client can't
      // block serve(), hits() or other workers.
      std::lock_guard<std::mutex> lock(mutex);
      ++hits[req.path];
      if (auto it = bodies.find(req.path); it != bodies.end()) {
        served = it->second;
        found = true;
      }
    }
    const std::string& path = req.path;
    const auto param = [&](const std::string& key) {
      const auto it = req.params.find(key);
      return it == req.params.end() ? std::string() : it->second;
    };
    // Checked before the fixed routes, so serve("/loop", ...) replaces the built-in answer.
    if (found) {
      respond(fd, 200, served);
    } else if (path.starts_with("/status/")) {
      respond(fd, std::stoi(path.substr(8)), "status " + path.substr(8));
    } else if (path == "/redirect") {
      respond(fd, 302, "moved", {"Location: " + param("to")});
    } else if (path == "/loop") {
      respond(fd, 302, "moved", {"Location: /loop"});
    } else if (path == "/echo") {
      std::string body;
      for (const auto& [key, value] : req.params) body += key + "=" + value + "\n";
      respond(fd, 200, body);
    } else if (path.starts_with("/paced/")) {
      respondPaced(fd, patternBody(std::stoul(path.substr(7))), false);
    } else if (path.starts_with("/chunked/")) {
      respondPaced(fd, patternBody(std::stoul(path.substr(9))), true);
    } else {
      respond(fd, 404, "not found");
    }
  }
};

TestServer::TestServer() : impl_(std::make_unique<Impl>()) {
  Impl* impl = impl_.get();
  // The handler holds the plain Impl pointer, which stays valid because Impl lives on the heap and
  // outlasts the server.
  impl_->raw = std::make_unique<RawServer>([impl](int fd, const RawServer&) { impl->handle(fd); });
}

// Joins the workers while the mutex and maps they use still exist.
TestServer::~TestServer() { impl_->raw.reset(); }

int TestServer::port() const { return impl_->raw->port(); }

std::string TestServer::url(std::string_view path) const { return impl_->raw->url(path); }

void TestServer::serve(const std::string& path, std::string body) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->bodies[path] = std::move(body);
}

int TestServer::hits(const std::string& path) const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  const auto it = impl_->hits.find(path);
  return it == impl_->hits.end() ? 0 : it->second;
}

std::string TestServer::patternBody(std::size_t n) {
  std::string body(n, '\0');
  // The i / 251 term breaks the 256-byte repeat that i * 7 alone would have: byte 0 is 0 but byte
  // 256 is 1793 % 256 = 1. A piece that is lost, repeated or out of place therefore tends to show
  // up in a comparison.
  for (std::size_t i = 0; i < n; ++i) body[i] = static_cast<char>((i * 7 + i / 251) % 256);
  return body;
}

}  // namespace httptest
