/*
 * Asks a server for its time over HTTP and turns the answer into a result with either seconds or
 * an error text. query() builds the URL, hands it to the fetch function and posts the evaluation
 * to the loop, where the body goes through parseServerSeconds().
 */
#include "platform/services/server_time.h"

#include <cctype>
#include <cmath>

#include "runtime/value/value.h"

namespace plat {

std::string serverTimeQueryUrl(const std::string& address, double epochMs) {
  // With epochMs 1500.7, "/time" becomes "/time?id=1500" and "/time?zone=1" becomes
  // "/time?zone=1&id=1500".
  const char joiner = address.find('?') == std::string::npos ? '?' : '&';
  return address + joiner + "id=" + rt::numberToString(std::floor(epochMs));
}

std::optional<double> parseServerSeconds(std::string_view body) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!body.empty() && blank(body.front())) body.remove_prefix(1);
  while (!body.empty() && blank(body.back())) body.remove_suffix(1);
  // At most 15 digits stay below 2^53, so the double holds each step of the sum exactly. " 170\n"
  // is trimmed and read as 1, 17, 170; a sign or a decimal point is refused.
  if (body.empty() || body.size() > 15) return std::nullopt;
  double seconds = 0;
  for (const char c : body) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    seconds = seconds * 10 + (c - '0');
  }
  return seconds;
}

FetchServerTime::FetchServerTime(rt::EventLoop& loop, std::string address, FetchFunction fetch, CallLog* log)
    : LoopBound(loop), address_(std::move(address)), fetch_(std::move(fetch)), log_(log) {}

void FetchServerTime::query(ServerTimeDone done) {
  const std::string url = serverTimeQueryUrl(address_, loop().epochMs());
  record(log_, "servertime.query " + url);
  if (!fetch_) {
    // Posted and not called directly, so the caller sees the same later-turn completion as with a
    // client.
    deliver([done] {
      if (done) done(ServerTimeResult{false, 0, "server time: no HTTP client"});
    });
    return;
  }
  // The answer is handed on through the loop under this service's owner, so
  // it arrives on a later turn, and never after the service is gone.
  fetch_(url, [&loop = loop(), owner = owner(), done](const FetchResponse& response) {
    // The response is copied because the reference need not outlast the callback. Transport errors
    // are judged first, then the status, then the body.
    loop.post(owner, [done, response] {
      if (!done) return;
      ServerTimeResult result;
      if (!response.error.empty()) {
        result.error = "server time: " + response.error;
      } else if (response.status < 200 || response.status > 299) {
        result.error = "server time: HTTP status " + std::to_string(response.status);
      } else if (const auto seconds = parseServerSeconds(response.body)) {
        result.ok = true;
        result.seconds = *seconds;
      } else {
        result.error = "server time: the answer is not a number of seconds";
      }
      done(result);
    });
  });
}

}  // namespace plat
