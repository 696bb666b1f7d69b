/*
 * Keeps one Transfer record per GET, which libcurl fills and the event loop empties. get() files
 * the record in a map and hands its easy handle to one shared multi handle; poll() lets libcurl
 * work, and the header and body callbacks only note what arrived. After that, deliver() compares
 * those notes with what has already been reported and runs the handlers, and sweep() drops the
 * records that are over. Handlers therefore run outside libcurl's callbacks, where they may cancel
 * or start requests.
 */
#include "platform/http/http_client.h"

#include <algorithm>

#include <curl/curl.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/http/url.h"

namespace plat {

namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isSuccess(int code) { return code >= 200 && code <= 299; }

// Status codes that libcurl follows when the response names a Location.
bool isFollowedRedirect(int code) {
  return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// State of one request, held through a unique_ptr so that its address stays fixed while the map
// changes: libcurl keeps pointers to it and to errorBuffer until finishCurl().
struct HttpClient::Transfer {
  HttpRequestId id = 0;
  rt::OwnerId owner = 0;
  HttpHandlers handlers;
  std::string url;
  CURL* easy = nullptr;
  std::uint64_t maxBody = 0;
  long totalTimeoutMs = 0;
  long lowSpeedTimeSec = 0;

  // Response headers as they arrive, one block per response (redirects and
  // interim responses each have their own block).
  int blockCode = 0;
  bool blockHasLocation = false;
  int lastCode = 0;          // code of the last status line seen
  bool finalHeaders = false;  // the headers of the response that carries the body are complete
  int finalCode = 0;

  std::string body;
  curl_off_t contentLength = -1;
  bool statusRejected = false;  // body refused because the status is not 2xx
  bool tooLarge = false;

  bool curlDone = false;
  CURLcode result = CURLE_OK;
  std::string startError;  // set when the request could not be started at all

  bool statusDelivered = false;
  // The last pair given to onProgress, kept so that a poll with nothing new stays silent.
  std::uint64_t reportedLoaded = 0;
  std::uint64_t reportedTotal = 0;
  bool finished = false;  // the last event has been delivered
  bool cancelled = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // libcurl calls this once per complete header line, and a return value other than the full
  // length aborts the transfer. The blank line that closes a block decides whether it was an
  // interim reply, a redirect to follow or the final response.
  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const std::size_t length = size * count;
    if (t->finalHeaders) return length;  // trailers
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
      const std::size_t space = line.find(' ');
      int code = 0;
      // from_chars stops at the first non-digit: "HTTP/1.1 404 Not Found" gives 404 and "HTTP/2
      // 200" gives 200. Without a number the code stays 0, which is no success.
      if (space != std::string_view::npos) {
        const char* begin = line.data() + space + 1;
        std::from_chars(begin, line.data() + line.size(), code);
      }
      t->blockCode = code;
      t->lastCode = code;
      t->blockHasLocation = false;
    } else if (line.empty()) {
      const int code = t->blockCode;
      const bool interim = code >= 100 && code < 200;
      // A 302 with a Location leaves finalHeaders false; a 302 without one is final and fails for
      // its status. With redirects switched off the first kind stays that way to the end, and
      // deliver() takes its code from lastCode.
      const bool followed = isFollowedRedirect(code) && t->blockHasLocation;
      if (!interim && !followed) {
        t->finalHeaders = true;
        t->finalCode = code;
        // A body announced larger than the request's limit is refused before
        // any of it comes.
        t->refreshLength();
        if (isSuccess(code) && t->contentLength > 0 && static_cast<std::uint64_t>(t->contentLength) > t->maxBody) {
          t->tooLarge = true;
          return 0;
        }
      }
    } else if (startsWithNoCase(line, "location:")) {
      t->blockHasLocation = true;
    }
    return length;
  }

  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const std::size_t length = size * count;
    if (!t->finalHeaders) return length;  // the body of a redirect being followed
    if (!isSuccess(t->finalCode)) {
      t->statusRejected = true;
      return 0;  // stops the transfer: the body of an error response is not wanted
    }
    // The limit itself is allowed: with maxBody 100 and 90 bytes held, a piece of 10 is taken and
    // one of 11 ends the transfer. This also covers bodies that came without a Content-Length.
    if (t->body.size() + length > t->maxBody) {
      t->tooLarge = true;
      return 0;
    }
    if (t->body.empty()) {
      t->refreshLength();
      if (t->contentLength > 0 && static_cast<std::uint64_t>(t->contentLength) <= t->maxBody) {
        t->body.reserve(static_cast<std::size_t>(t->contentLength));
      }
    }
    t->body.append(data, length);
    return length;
  }

  // Works only while the handle exists; afterwards the last value stands. libcurl gives -1 for an
  // unknown length.
  void refreshLength() {
    if (easy == nullptr) return;
    curl_off_t length = -1;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) contentLength = length;
  }

  // CURLE_OK alone is not enough: a redirect that was not followed can end with it too, but with
  // finalHeaders still false.
  bool succeeded() const {
    return startError.empty() && curlDone && result == CURLE_OK && finalHeaders && isSuccess(finalCode) &&
           !tooLarge;
  }

  // The order counts. Refusing a body in a callback makes libcurl report a write error, so the
  // status and the size limit, which are the real reasons, come before result.
  std::string failureMessage() const {
    if (!startError.empty()) return startError;
    if (finalHeaders && !isSuccess(finalCode)) return url + ": HTTP status " + std::to_string(finalCode);
    if (tooLarge) return url + ": response larger than " + std::to_string(maxBody) + " bytes";
    if (result != CURLE_OK) {
      std::string message = url + ": " + curl_easy_strerror(result);
      if (errorBuffer[0] != '\0') {
        message += " (";
        message += errorBuffer;
        message += ")";
      }
      return message;
    }
    return url + ": no HTTP response";
  }
};

HttpClient::HttpClient(rt::EventLoop& loop, HttpOptions options) : loop_(loop), options_(std::move(options)) {
  initCurlOnce();
  // Proxies from the environment apply, but never to the loopback interface.
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
      noProxy_ = std::string(value) == "*" ? std::string("*") : std::string(value) + ",";
      break;
    }
  }
  if (noProxy_ != "*") noProxy_ += "localhost,127.0.0.1,::1";
  multi_ = curl_multi_init();
  pollerId_ = loop_.addPoller([this] { poll(); });
}

// The poller goes first, so that the loop cannot call into a dying client; then the easy handles
// leave the multi handle before that is cleaned up. Requests still open end without a handler
// call.
HttpClient::~HttpClient() {
  loop_.removePoller(pollerId_);
  for (auto& entry : transfers_) finishCurl(*entry.second);
  transfers_.clear();
  if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

bool isLoopbackUrl(const std::string& url) {
  CURLU* u = curl_url();
  if (u == nullptr) return false;
  bool loopback = false;
  char* host = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host != nullptr) {
    std::string h(host);
    curl_free(host);
    for (char& c : h) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (h == "localhost" || h == "[::1]") {
      loopback = true;
    } else if (h.rfind("127.", 0) == 0) {
      // A dotted IPv4 literal: four numbers 0-255.
      int parts = 0, value = -1;
      bool ok = true;
      for (char c : h) {
        if (c == '.') {
          if (value < 0) ok = false;
          ++parts;
          value = -1;
        } else if (c >= '0' && c <= '9') {
          value = (value < 0 ? 0 : value * 10) + (c - '0');
          if (value > 255) ok = false;
        } else {
          ok = false;
        }
      }
      loopback = ok && parts == 3 && value >= 0;
    }
  }
  curl_url_cleanup(u);
  return loopback;
}

HttpRequestId HttpClient::get(const std::string& url, HttpHandlers handlers, rt::OwnerId owner,
                              HttpRequestOptions request) {
  auto transfer = std::make_unique<Transfer>();
  Transfer& t = *transfer;
  t.id = nextId_++;
  t.owner = owner;
  t.handlers = std::move(handlers);
  t.url = escapeUnsafeUrlChars(url);
  // A request can lower the client's limit but not raise it: under 64 MB in the options, 1 MB
  // stays 1 MB and 100 MB becomes 64 MB.
  t.maxBody = request.maxBodyBytes > 0 ? std::min(request.maxBodyBytes, options_.maxBodyBytes) : options_.maxBodyBytes;
  t.totalTimeoutMs = request.totalTimeoutMs < 0 ? options_.totalTimeoutMs : request.totalTimeoutMs;
  t.lowSpeedTimeSec = request.lowSpeedTimeSec < 0 ? options_.lowSpeedTimeSec : request.lowSpeedTimeSec;
  // Filed before the checks, so that a refused request also has a record from which a later poll()
  // can report startError. The reference t stays good, because moving the unique_ptr does not move
  // the Transfer.
  transfers_.emplace(t.id, std::move(transfer));
  if (!loop_.ownerAlive(owner)) {
    t.cancelled = true;  // nothing may run for a released owner; the entry goes at the next poll
  } else if (!isHttpUrl(t.url)) {
    t.startError = "not an http or https address: \"" + url + "\"";
  } else if (options_.loopbackOnly && !isLoopbackUrl(t.url)) {
    t.startError = url + ": this run reaches only servers on this machine";
  } else {
    startTransfer(t);
  }
  return t.id;
}

void HttpClient::startTransfer(Transfer& t) {
  CURL* easy = curl_easy_init();
  if (easy == nullptr || multi_ == nullptr) {
    if (easy != nullptr) curl_easy_cleanup(easy);
    t.startError = t.url + ": the HTTP client could not start a transfer";
    return;
  }
  curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Only the first address has passed isLoopbackUrl(), so a loopback-only client must not follow a
  // redirect, which could name another host.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options_.maxRedirects > 0 && !options_.loopbackOnly ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options_.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, options_.lowSpeedBytesPerSec);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, t.lowSpeedTimeSec);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caBundle.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caBundle.c_str());
  // Without this a proxy's reply to CONNECT would reach onHeader() as a block of its own, and its
  // 200 would be taken for the final response.
  curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, options_.userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy_.c_str());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    t.startError = t.url + ": the HTTP client could not start a transfer";
    return;
  }
  t.easy = easy;
}

// Does nothing the second time. Only the handle goes; the body, codes and length stay in the
// record for deliver().
void HttpClient::finishCurl(Transfer& t) {
  if (t.easy == nullptr) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  t.easy = nullptr;
}

void HttpClient::cancel(HttpRequestId id) {
  const auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  Transfer& t = *it->second;
  t.cancelled = true;
  finishCurl(t);
  // While events are being delivered the entry stays until the end of the poll,
  // since the handler that cancels may belong to it.
  if (polling_ == 0) transfers_.erase(it);
}

bool HttpClient::deliverable(const Transfer& t) const {
  return !t.finished && !t.cancelled && loop_.ownerAlive(t.owner);
}

bool HttpClient::active(HttpRequestId id) const {
  const auto it = transfers_.find(id);
  return it != transfers_.end() && deliverable(*it->second);
}

std::size_t HttpClient::inFlight() const {
  std::size_t count = 0;
  for (const auto& entry : transfers_) {
    if (deliverable(*entry.second)) ++count;
  }
  return count;
}

bool HttpClient::waitForActivity(int maxMs) {
  bool anyRunning = false;
  for (const auto& entry : transfers_) {
    const Transfer& t = *entry.second;
    if (!deliverable(t)) continue;
    // These tests mirror deliver(): an event that is already waiting must not sit out the network
    // wait.
    const bool ready = !t.startError.empty() || t.curlDone || (t.finalHeaders && !t.statusDelivered) ||
                       (t.finalHeaders && t.body.size() > t.reportedLoaded);
    if (ready) return true;
    if (t.easy != nullptr) anyRunning = true;
  }
  if (!anyRunning || multi_ == nullptr) return false;
  int events = 0;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMs < 0 ? 0 : maxMs, &events);
  return true;
}

void HttpClient::poll() {
  // A handler may lead back into poll(). The inner call must do nothing, since the outer one is
  // still going through the records.
  if (polling_ > 0 || multi_ == nullptr) return;
  ++polling_;
  auto* multi = static_cast<CURLM*>(multi_);

  bool anyRunning = false;
  for (auto& entry : transfers_) {
    Transfer& t = *entry.second;
    if (t.easy == nullptr) continue;
    if (!loop_.ownerAlive(t.owner)) {
      t.cancelled = true;
      finishCurl(t);
    } else {
      anyRunning = true;
    }
  }
  if (anyRunning) {
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    // The message does not survive the removal of its easy handle, so the result is copied and the
    // length read before finishCurl().
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
      if (t == nullptr) continue;
      t->curlDone = true;
      t->result = message->data.result;
      t->refreshLength();
      finishCurl(*t);
    }
  }

  // With the ids collected first, a request that a handler starts during this pass waits for the
  // next poll.
  std::vector<HttpRequestId> ids;
  ids.reserve(transfers_.size());
  for (const auto& entry : transfers_) ids.push_back(entry.first);
  for (const HttpRequestId id : ids) {
    const auto it = transfers_.find(id);
    if (it != transfers_.end()) deliver(*it->second);
  }
  --polling_;
  sweep();
}

void HttpClient::deliver(Transfer& t) {
  // Each handler is copied before it runs: it may cancel its own request.
  const auto run = [this](auto handler, auto&&... args) {
    if (!handler) return;
    loop_.dispatch([&] { handler(std::forward<decltype(args)>(args)...); });
  };
  if (!deliverable(t)) return;

  if (!t.startError.empty()) {
    t.finished = true;
    run(t.handlers.onError, t.startError);
    return;
  }

  t.refreshLength();
  // lastCode serves requests that end without final headers, such as one stopped at the redirect
  // limit: onStatus then gets the code of the last redirect.
  if (!t.statusDelivered && (t.finalHeaders || (t.curlDone && t.lastCode > 0))) {
    t.statusDelivered = true;
    run(t.handlers.onStatus, t.finalHeaders ? t.finalCode : t.lastCode);
    if (!deliverable(t)) return;
  }

  if (t.finalHeaders && isSuccess(t.finalCode)) {
    const std::uint64_t loaded = t.body.size();
    std::uint64_t total = t.contentLength >= 0 ? static_cast<std::uint64_t>(t.contentLength) : 0;
    const bool whole = t.succeeded();
    if (whole) total = loaded;
    // A 5000-byte body of unknown length may be reported as (3000, 0) and (5000, 0). On success
    // total becomes 5000, which differs from the reported 0, so (5000, 5000) follows. Had the
    // length been known, the last pair would not be repeated. An empty body gives no progress at
    // all.
    if (loaded > t.reportedLoaded || (whole && total != t.reportedTotal)) {
      t.reportedLoaded = loaded;
      t.reportedTotal = total;
      run(t.handlers.onProgress, loaded, total);
      if (!deliverable(t)) return;
    }
  }

  if (!t.curlDone) return;
  // Set before the last handler runs, so that active() is already false inside it.
  t.finished = true;
  if (t.succeeded()) {
    run(t.handlers.onComplete, std::move(t.body));
  } else {
    run(t.handlers.onError, t.failureMessage());
  }
}

// Runs once the handlers of a poll are through, since erasing a record destroys the Transfer that
// deliver() works on.
void HttpClient::sweep() {
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    Transfer& t = *it->second;
    if (t.finished || t.cancelled || !loop_.ownerAlive(t.owner)) {
      finishCurl(t);
      it = transfers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace plat
