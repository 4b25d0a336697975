/*
 * Runs GETs through a transport and hands their results over on the thread that calls Poll. Get
 * makes the shared request state, counts it in flight and passes it to the transport; Deliver,
 * from whatever thread, queues the result under mutex_ and lowers the count. Poll later moves
 * queued results into their states and runs the completions, so a request becomes done only there
 * or in Cancel. TransferOutcome turns the way a transfer ended into a WebResult.
 */
#include "engine/net/web_client.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/net/url_scheme.h"
#include "engine/net/web_transfer.h"

namespace engine {

namespace detail {

WebResult WebFailure(std::string error, int status) {
  WebResult r;
  r.httpStatus = status;
  r.error = std::move(error);
  return r;
}

WebResult TransferOutcome(TransferEnd end, const WebRequestOptions& options) {
  const bool ranToEnd = !end.timedOut && end.brokeOff.empty();
  // An error status wins over the size cap, so a 404 with a huge page reads as "HTTP status 404";
  // on a transfer that timed out or broke off for another reason it does not win.
  if ((ranToEnd || end.oversize) && end.httpStatus >= 400)
    return WebFailure("HTTP status " + std::to_string(end.httpStatus), end.httpStatus);
  if (end.oversize)
    return WebFailure("response larger than " + std::to_string(options.maxBodyBytes) + " bytes", end.httpStatus);
  if (end.timedOut) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", options.timeoutSeconds);
    return WebFailure(std::string("timed out after ") + seconds + " s", end.httpStatus);
  }
  if (!end.brokeOff.empty()) return WebFailure(std::move(end.brokeOff), end.httpStatus);
  if (end.httpStatus < 200 || end.httpStatus > 299)
    return WebFailure("unexpected HTTP status " + std::to_string(end.httpStatus), end.httpStatus);
  WebResult r;
  r.ok = true;
  r.httpStatus = end.httpStatus;
  r.body = std::move(end.body);
  return r;
}

}  // namespace detail

namespace {

constexpr int kMaxRedirectsCap = 20;
constexpr double kMaxTimeoutSeconds = 24 * 60 * 60;

WebRequestOptions Sanitized(WebRequestOptions options) {
  // Written as !(x > 0) so NaN fails it too. Zero, negative, NaN and infinite times become the
  // default 10 s, while 1000000 s is cut to 86400.
  if (!(options.timeoutSeconds > 0) || !std::isfinite(options.timeoutSeconds))
    options.timeoutSeconds = WebRequestOptions{}.timeoutSeconds;
  options.timeoutSeconds = std::min(options.timeoutSeconds, kMaxTimeoutSeconds);
  if (options.maxRedirects < 0) options.maxRedirects = 0;
  if (options.maxRedirects > kMaxRedirectsCap) options.maxRedirects = kMaxRedirectsCap;
  return options;
}

}  // namespace

bool WebRequest::done() const { return state_ && state_->done; }

const WebResult& WebRequest::result() const {
  static const WebResult kNone = detail::WebFailure("no request");
  return state_ ? state_->result : kNone;
}

void WebRequest::Cancel() {
  if (!state_ || state_->done) return;
  // A result the transport still delivers for this request is dropped by Poll because of this
  // flag.
  state_->cancelled = true;
  state_->done = true;
  state_->result = detail::WebFailure("cancelled");
  state_->completion = nullptr;
}

WebClient::WebClient()
    : transport_(detail::WebTransport::Make([this](std::shared_ptr<detail::WebRequestState> state, WebResult result) {
        Deliver(std::move(state), std::move(result));
      })) {
  current_ = this;
}

WebClient::~WebClient() {
  // First, while the queue it delivers to still stands.
  transport_.reset();
  if (current_ == this) current_ = nullptr;
}

WebRequest WebClient::Get(std::string url, Completion onDone, WebRequestOptions options) {
  auto state = std::make_shared<detail::WebRequestState>();
  state->url = std::move(url);
  state->options = Sanitized(options);
  state->completion = std::move(onDone);
  WebRequest request(state);
  {
    std::lock_guard lock(mutex_);
    // Counted before the transport sees it, since Deliver may run inside Start and would otherwise
    // take the unsigned count below zero. The lock is released first because Deliver takes it
    // again.
    ++inFlight_;
  }
  if (!HasScheme(state->url, "http") && !HasScheme(state->url, "https"))
    Deliver(std::move(state), detail::WebFailure("only http and https addresses can be fetched"));
  else
    transport_->Start(std::move(state));
  return request;
}

void WebClient::Deliver(std::shared_ptr<detail::WebRequestState> state, WebResult result) {
  std::lock_guard lock(mutex_);
  finished_.push_back({std::move(state), std::move(result)});
  --inFlight_;
  if (inFlight_ == 0) settled_.notify_all();
}

void WebClient::Poll() {
  transport_->Poll();
  std::vector<Finished> ready;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock and run without it, so a completion may call Get; what is delivered
    // meanwhile waits for the next Poll.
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

}  // namespace engine
