#include "engine/net/web_client.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "engine/net/curl_library.h"
#include "engine/net/url_scheme.h"

namespace engine {

namespace detail {
struct WebRequestState {
  std::string url;
  WebRequestOptions options;
  WebClient::Completion completion;
  // Set on the main thread, read by the worker to abort the transfer.
  std::atomic<bool> cancelled{false};
  // Main thread only.
  bool done = false;
  WebResult result;
};
}  // namespace detail

namespace {

constexpr int kMaxRedirectsCap = 20;
constexpr double kMaxTimeoutSeconds = 24 * 60 * 60;
constexpr long kIdleWaitMs = 1000;

// Only asked for once a request was made, when the library is loaded.
const CurlLibrary& Curl() { return *CurlLibrary::Load(); }

WebRequestOptions Sanitized(WebRequestOptions options) {
  if (!(options.timeoutSeconds > 0) || !std::isfinite(options.timeoutSeconds))
    options.timeoutSeconds = WebRequestOptions{}.timeoutSeconds;
  options.timeoutSeconds = std::min(options.timeoutSeconds, kMaxTimeoutSeconds);
  if (options.maxRedirects < 0) options.maxRedirects = 0;
  if (options.maxRedirects > kMaxRedirectsCap) options.maxRedirects = kMaxRedirectsCap;
  return options;
}

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

WebResult Failure(std::string error, int status = 0) {
  WebResult r;
  r.httpStatus = status;
  r.error = std::move(error);
  return r;
}

}  // namespace

bool WebRequest::done() const { return state_ && state_->done; }

const WebResult& WebRequest::result() const {
  static const WebResult kNone = Failure("no request");
  return state_ ? state_->result : kNone;
}

void WebRequest::Cancel() {
  if (!state_ || state_->done) return;
  state_->cancelled = true;
  state_->done = true;
  state_->result = Failure("cancelled");
  state_->completion = nullptr;
}

struct WebClient::Transfer {
  std::shared_ptr<detail::WebRequestState> state;
  CURL* easy = nullptr;
  std::string body;
  bool oversize = false;

  ~Transfer() {
    if (easy) Curl().easyCleanup(easy);
  }

  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (t->body.size() + bytes > t->state->options.maxBodyBytes) {
      t->oversize = true;
      return 0;  // anything but `bytes` aborts the transfer
    }
    t->body.append(data, bytes);
    return bytes;
  }

  static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->state->cancelled ? 1 : 0;
  }
};

WebClient::WebClient() { current_ = this; }

WebClient::~WebClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (worker_.joinable()) {
    Curl().multiWakeup(multi_);
    worker_.join();
  }
  if (multi_) Curl().multiCleanup(multi_);
  if (current_ == this) current_ = nullptr;
}

WebRequest WebClient::Get(std::string url, Completion onDone, WebRequestOptions options) {
  auto state = std::make_shared<detail::WebRequestState>();
  state->url = std::move(url);
  state->options = Sanitized(options);
  state->completion = std::move(onDone);
  WebRequest request(state);

  std::unique_lock lock(mutex_);
  ++inFlight_;
  if (!HasScheme(state->url, "http") && !HasScheme(state->url, "https")) {
    lock.unlock();
    Deliver(std::move(state), Failure("only http and https addresses can be fetched"));
    return request;
  }
  // The library is loaded (and the worker started) by the first request that needs it.
  if (!multi_) {
    const CurlLibrary* curl = CurlLibrary::Load();
    multi_ = curl ? curl->multiInit() : nullptr;
    if (!multi_) {
      lock.unlock();
      Deliver(std::move(state), Failure("cannot start a transfer"));
      return request;
    }
  }
  incoming_.push_back(std::move(state));
  lock.unlock();
  if (!worker_.joinable()) worker_ = std::thread([this] { RunWorker(); });
  Curl().multiWakeup(multi_);
  return request;
}

void WebClient::Deliver(std::shared_ptr<detail::WebRequestState> state, WebResult result) {
  std::lock_guard lock(mutex_);
  finished_.push_back({std::move(state), std::move(result)});
  --inFlight_;
  if (inFlight_ == 0) settled_.notify_all();
}

void WebClient::Poll() {
  std::vector<Finished> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(finished_);
  }
  for (Finished& f : ready) {
    detail::WebRequestState& state = *f.state;
    if (state.cancelled) continue;
    state.result = std::move(f.result);
    state.done = true;
    // Moved out first: the completion may drop the last handle on the request.
    if (Completion completion = std::move(state.completion)) completion(state.result);
  }
}

bool WebClient::WaitForResults(double seconds) {
  std::unique_lock lock(mutex_);
  return settled_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return inFlight_ == 0; });
}

void WebClient::Start(std::shared_ptr<detail::WebRequestState> state,
                      std::vector<std::unique_ptr<Transfer>>& transfers) {
  auto t = std::make_unique<Transfer>();
  t->state = std::move(state);
  t->easy = Curl().easyInit();
  if (!t->easy) {
    Deliver(std::move(t->state), Failure("cannot start a transfer"));
    return;
  }
  const WebRequestOptions& o = t->state->options;
  CURL* e = t->easy;
  Curl().easySetopt(e, CURLOPT_URL, t->state->url.c_str());
  Curl().easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Curl().easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  Curl().easySetopt(e, CURLOPT_MAXREDIRS, static_cast<long>(o.maxRedirects));
  Curl().easySetopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(o.timeoutSeconds * 1000)));
  Curl().easySetopt(e, CURLOPT_NOSIGNAL, 1L);
  // Refuses early when the announced length is over the cap; Write catches the rest.
  const auto maxSize = std::min<uintmax_t>(o.maxBodyBytes, static_cast<uintmax_t>(INT64_MAX));
  Curl().easySetopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxSize));
  Curl().easySetopt(e, CURLOPT_ACCEPT_ENCODING, "");
  Curl().easySetopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  Curl().easySetopt(e, CURLOPT_WRITEDATA, t.get());
  Curl().easySetopt(e, CURLOPT_NOPROGRESS, 0L);
  Curl().easySetopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
  Curl().easySetopt(e, CURLOPT_XFERINFODATA, t.get());
  if (Curl().multiAddHandle(multi_, e) != CURLM_OK) {
    Deliver(std::move(t->state), Failure("cannot start a transfer"));
    return;
  }
  transfers.push_back(std::move(t));
}

void WebClient::Finish(Transfer& t, int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  Curl().easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  const int httpStatus = static_cast<int>(status);
  const WebRequestOptions& o = t.state->options;
  WebResult r;
  const bool oversize = t.oversize || code == CURLE_FILESIZE_EXCEEDED;
  if ((code == CURLE_OK || oversize) && httpStatus >= 400) {
    r = Failure("HTTP status " + std::to_string(httpStatus), httpStatus);
  } else if (oversize) {
    r = Failure("response larger than " + std::to_string(o.maxBodyBytes) + " bytes", httpStatus);
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    r = Failure("timed out after " + SecondsText(o.timeoutSeconds) + " s", httpStatus);
  } else if (code != CURLE_OK) {
    // curl's own messages for the code, which unlike its error buffer never name the host.
    r = Failure(Curl().easyStrerror(code), httpStatus);
  } else if (httpStatus < 200 || httpStatus > 299) {
    r = Failure("unexpected HTTP status " + std::to_string(httpStatus), httpStatus);
  } else {
    r.ok = true;
    r.httpStatus = httpStatus;
    r.body = std::move(t.body);
  }
  Deliver(std::move(t.state), std::move(r));
}

void WebClient::RunWorker() {
  std::vector<std::unique_ptr<Transfer>> transfers;
  for (;;) {
    std::deque<std::shared_ptr<detail::WebRequestState>> arrived;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      arrived.swap(incoming_);
    }
    for (auto& state : arrived) Start(std::move(state), transfers);

    int running = 0;
    Curl().multiPerform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = Curl().multiInfoRead(multi_, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      const CURLcode code = msg->data.result;
      Curl().multiRemoveHandle(multi_, easy);
      for (auto it = transfers.begin(); it != transfers.end(); ++it) {
        if ((*it)->easy != easy) continue;
        Finish(**it, code);
        transfers.erase(it);
        break;
      }
    }
    Curl().multiPoll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
  }
  for (auto& t : transfers) Curl().multiRemoveHandle(multi_, t->easy);
}

}  // namespace engine
