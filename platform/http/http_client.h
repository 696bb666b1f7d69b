// The HTTP(S) client: GET requests run on libcurl's multi interface, driven
// from the event loop without any thread of their own.
//
// The client registers a poller with the loop. Each poll moves the transfers
// on without blocking and delivers what has happened since the last one, each
// handler call as one dispatch of the loop. For one request the handlers run
// in this order:
//   onStatus   once, when the headers of the final response have arrived
//              (after redirects), or at the end when the request failed after
//              a response had started;
//   onProgress zero or more times, bytes loaded rising; after a whole body
//              the last one has loaded equal to total;
//   onComplete or onError, exactly one of them, last.
// A status outside 200-299 is reported through onStatus and then onError; such
// a request never completes. A body cut short of its Content-Length, a
// time-out, a refused connection, a certificate that does not verify and a
// redirect to anything but http(s) or beyond the redirect limit also end in
// onError.
//
// Proxies named in the environment are used, never for the loopback interface.
//
// Nothing is ever delivered inside get(): even a malformed address fails on a
// later poll. After cancel(), or once the request's owner has been released,
// none of the request's handlers runs again.
//
// Certificates are always verified against the system's CA bundle (or the
// bundle named in the options); there is no way to turn verification off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/loop/event_loop.h"

namespace plat {

struct HttpOptions {
  // Longest wait for the connection (TCP and TLS) to be set up.
  long connectTimeoutMs = 15000;
  // A transfer slower than lowSpeedBytesPerSec for lowSpeedTimeSec seconds is
  // abandoned as a network failure; a server that stops sending, or that
  // trickles a few bytes a second, is caught so. 0 seconds: no check.
  long lowSpeedBytesPerSec = 1024;
  long lowSpeedTimeSec = 30;
  // Longest time a whole request may take; 0: no limit (large downloads on
  // slow lines are allowed as long as they keep moving).
  long totalTimeoutMs = 0;
  // Redirects followed per request, only to http and https.
  long maxRedirects = 5;
  // The most any request may take in: a body announced or arriving larger
  // than this (or than the request's own, smaller limit) is abandoned with
  // an error. The largest thing the game fetches is a level movie (64 MB).
  std::uint64_t maxBodyBytes = 64ull * 1024 * 1024;
  // CA bundle file; empty: libcurl's default bundle.
  std::string caBundle;
  std::string userAgent = "duskhollow/0.1";
  // Only loopback hosts (localhost, 127.0.0.0/8, [::1]) are reached; any
  // other address fails at once without a name lookup, and redirects are not
  // followed. Headless runs use this: they talk only to the asset servers a
  // test starts on this machine.
  bool loopbackOnly = false;
};

// True for localhost, an address in 127.0.0.0/8 and [::1].
bool isLoopbackUrl(const std::string& url);

struct HttpHandlers {
  std::function<void(std::uint64_t loaded, std::uint64_t total)> onProgress;  // total 0: unknown
  std::function<void(int status)> onStatus;
  std::function<void(std::string body)> onComplete;
  std::function<void(const std::string& message)> onError;
};

using HttpRequestId = std::uint64_t;  // 0 is never a valid id

// What one request sets for itself in place of the client's options.
struct HttpRequestOptions {
  // Longest time the whole request may take, after which it ends in onError
  // as a time-out; 0: no limit; below 0: HttpOptions::totalTimeoutMs. The
  // low-speed rule applies as well either way.
  long totalTimeoutMs = -1;
  // The most this request's body may hold, checked against the announced
  // length when the headers arrive and again as the body arrives; past it the
  // request ends in onError. 0: HttpOptions::maxBodyBytes (never more).
  std::uint64_t maxBodyBytes = 0;
  // The seconds the low-speed rule waits; below 0: HttpOptions::lowSpeedTimeSec.
  long lowSpeedTimeSec = -1;
};

class HttpClient {
 public:
  explicit HttpClient(rt::EventLoop& loop, HttpOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET of url (unsafe characters are percent-encoded first). The
  // handlers run only while owner is alive.
  HttpRequestId get(const std::string& url, HttpHandlers handlers, rt::OwnerId owner,
                    HttpRequestOptions request = {});
  // Stops the request; none of its handlers runs afterwards. Unknown or
  // finished ids are ignored.
  void cancel(HttpRequestId id);
  // True while the request has not delivered its last event and has not been
  // cancelled or dropped with its owner.
  bool active(HttpRequestId id) const;

  // Requests not yet finished (their final event not yet delivered).
  std::size_t inFlight() const;
  // Waits at most maxMs for network activity (or a libcurl timer) of the
  // requests in flight; returns at once when nothing is in flight or events
  // are ready to deliver. Returns true when there may be something to deliver.
  // Meant for a driver that runs the loop on the real clock.
  bool waitForActivity(int maxMs);
  // Moves the transfers on and delivers their events. The loop calls this as
  // a poller; calling it by hand is harmless.
  void poll();

  const HttpOptions& options() const { return options_; }

 private:
  struct Transfer;

  void startTransfer(Transfer& t);
  void finishCurl(Transfer& t);
  void deliver(Transfer& t);
  bool deliverable(const Transfer& t) const;
  void sweep();

  rt::EventLoop& loop_;
  HttpOptions options_;
  std::string noProxy_;
  void* multi_ = nullptr;  // CURLM*
  std::uint64_t pollerId_ = 0;
  HttpRequestId nextId_ = 1;
  std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
  int polling_ = 0;
};

}  // namespace plat
