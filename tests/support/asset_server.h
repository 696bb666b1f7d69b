// A loopback HTTP server for the tests that download through the headless
// driver: fixed bodies by path, 404 for anything else, every request counted
// by path. A request with a query ("?...") is answered by the route of its
// full path, else by the route of its path without the query, and is counted
// under both. A held path answers only once released; holdNext holds only
// the next request to a path. A path given to drip() is answered with the
// head of a long body and then one byte every 50 ms, as long as the client
// listens.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace test_support {

class AssetServer {
 public:
  AssetServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 16) != 0) {
      ADD_FAILURE() << "the test server cannot listen";
      return;
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { run(); });
  }
  ~AssetServer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      held_.clear();
      heldOnce_.clear();
    }
    released_.notify_all();
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& t : answering_) t.join();
    ::close(fd_);
  }
  AssetServer(const AssetServer&) = delete;
  AssetServer& operator=(const AssetServer&) = delete;

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void serve(const std::string& path, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(body);
  }
  void unserve(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_.erase(path);
  }
  void hold(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_.insert(path);
  }
  // Holds only the next request to the path (later ones are answered) until
  // release(path).
  void holdNext(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    holdNext_.insert(path);
  }
  void release(const std::string& path) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      held_.erase(path);
      heldOnce_.erase(path);
    }
    released_.notify_all();
  }
  void drip(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    drips_.insert(path);
  }
  int hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }

 private:
  void run() {
    while (!stopping()) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      answering_.emplace_back([this, client] {
        answer(client);
        ::close(client);
      });
    }
  }
  bool stopping() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stop_;
  }
  void answer(int client) {
    std::string head;
    char buf[1024];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
      pollfd p{client, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) return;
      ssize_t got = ::recv(client, buf, sizeof buf, 0);
      if (got <= 0) return;
      head.append(buf, static_cast<std::size_t>(got));
    }
    const auto sp1 = head.find(' ');
    const auto sp2 = head.find(' ', sp1 + 1);
    const std::string path = head.substr(sp1 + 1, sp2 - sp1 - 1);
    std::optional<std::string> body;
    bool drips = false;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      const std::string bare = path.substr(0, path.find('?'));
      ++hits_[path];
      if (bare != path) ++hits_[bare];
      std::string once;
      for (const std::string& p : {path, bare})
        if (holdNext_.erase(p)) {
          once = p;
          heldOnce_.insert(p);
        }
      released_.wait(lock, [&] {
        return stop_ || (held_.count(path) == 0 && held_.count(bare) == 0 && (once.empty() || heldOnce_.count(once) == 0));
      });
      if (stop_) return;
      if (auto it = routes_.find(path); it != routes_.end()) body = it->second;
      else if (auto bareIt = routes_.find(bare); bareIt != routes_.end()) body = bareIt->second;
      drips = drips_.count(path) > 0 || drips_.count(bare) > 0;
    }
    if (drips) {
      // A long body, but within what a version file may announce.
      const std::string start = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 100000\r\n\r\n";
      if (::send(client, start.data(), start.size(), MSG_NOSIGNAL) <= 0) return;
      while (!stopping() && ::send(client, "<", 1, MSG_NOSIGNAL) == 1) {
        pollfd p{client, POLLIN, 0};
        ::poll(&p, 1, 50);  // paces the drip; ends early when the client closes
      }
      return;
    }
    const std::string content = body ? *body : std::string("not here");
    std::string reply = std::string("HTTP/1.1 ") + (body ? "200 OK" : "404 Not Found") +
                        "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                        std::to_string(content.size()) + "\r\nConnection: close\r\n\r\n" + content;
    std::size_t sent = 0;
    while (sent < reply.size()) {
      ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  bool stop_ = false;
  std::thread acceptor_;
  std::vector<std::thread> answering_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::string, std::string> routes_;
  std::map<std::string, int> hits_;
  std::set<std::string> held_;
  std::set<std::string> holdNext_;
  std::set<std::string> heldOnce_;
  std::set<std::string> drips_;
};


}  // namespace test_support
