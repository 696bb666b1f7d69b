// What the loader tests share: a recorder of one request's events and a
// driver that runs the loop on the real network, bounded in time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "platform/http/http_client.h"
#include "platform/http/loader.h"
#include "runtime/loop/event_loop.h"

namespace httptest {

// Records the events of one load in arrival order: "status 404", "progress",
// "complete", "error".
struct Recorder {
  std::vector<std::string> events;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
  std::optional<plat::LoadedData> data;
  std::string error;
  int status = -1;

  bool finished() const { return data.has_value() || !error.empty(); }

  // The sequence of event kinds with repeated progress events merged.
  std::vector<std::string> shape() const {
    std::vector<std::string> out;
    for (const auto& e : events) {
      if (e == "progress" && !out.empty() && out.back() == "progress") continue;
      out.push_back(e);
    }
    return out;
  }

  plat::LoadCallbacks callbacks() {
    plat::LoadCallbacks cb;
    cb.onProgress = [this](std::uint64_t loaded, std::uint64_t total) {
      events.push_back("progress");
      progress.emplace_back(loaded, total);
    };
    cb.onStatus = [this](int code) {
      events.push_back("status " + std::to_string(code));
      status = code;
    };
    cb.onComplete = [this](const plat::LoadedData& d) {
      events.push_back("complete");
      data = d;
    };
    cb.onError = [this](const std::string& message) {
      events.push_back("error");
      error = message.empty() ? "(empty message)" : message;
    };
    return cb;
  }
};

// Runs the loop (which polls the client) until done() holds or limitMs of real
// time have passed; returns whether done() held.
inline bool driveUntil(rt::EventLoop& loop, plat::HttpClient& http, const std::function<bool()>& done,
                       int limitMs = 10000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    loop.runDue();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (!http.waitForActivity(10)) {
      // Nothing on the network: give posted work and other threads a moment.
      loop.runDue();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

// Runs the loop for a while regardless, to show that nothing more arrives.
inline void driveFor(rt::EventLoop& loop, plat::HttpClient& http, int ms) {
  driveUntil(loop, http, [] { return false; }, ms);
}

}  // namespace httptest
