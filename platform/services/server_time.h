// The server-time query of the daily reward: an HTTP GET of the configured
// address with one query key, id, holding the client's epoch milliseconds (it
// only makes each request unique). The answer body is the server's time in
// whole seconds as plain decimal text.
//
// Each query has its own completion, so two queries in flight are answered
// separately. The completion always runs on a later turn of the loop.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/call_log.h"
#include "platform/services/loop_bound.h"

namespace plat {

// One HTTP GET as the server-time and reachability services need it. error is
// empty when an HTTP answer came (whatever its status).
struct FetchResponse {
  int status = 0;
  std::string body;
  std::string error;
};
using FetchDone = std::function<void(const FetchResponse&)>;
// Starts a GET of url and calls done once with the answer. The HTTP client
// provides it; tests pass a fake.
using FetchFunction = std::function<void(const std::string& url, FetchDone done)>;

struct ServerTimeResult {
  bool ok = false;
  double seconds = 0;  // the server's epoch time in seconds (when ok)
  std::string error;   // why not (when not ok)
};
using ServerTimeDone = std::function<void(const ServerTimeResult&)>;

// address + "?id=" + the whole milliseconds ("&id=" when address has a query).
std::string serverTimeQueryUrl(const std::string& address, double epochMs);
// The seconds of an answer body: optional blanks, decimal digits, optional
// blanks; anything else is not an answer.
std::optional<double> parseServerSeconds(std::string_view body);

class ServerTime {
 public:
  virtual ~ServerTime() = default;
  virtual void query(ServerTimeDone done) = 0;
};

// Queries the address through a fetch function. Without one every query
// fails ("no HTTP client").
class FetchServerTime : public ServerTime, private LoopBound {
 public:
  FetchServerTime(rt::EventLoop& loop, std::string address, FetchFunction fetch, CallLog* log);
  void query(ServerTimeDone done) override;

 private:
  std::string address_;
  FetchFunction fetch_;
  CallLog* log_;
};

}  // namespace plat
