#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// What a GET came to. Every failure (no connection, time-out, a body over the size cap,
// an HTTP status outside 2xx, a cancelled request) has ok false and a message; the
// message never contains the address asked for.
struct WebResult {
  bool ok = false;
  int httpStatus = 0;
  std::string body;
  std::string error;
};

struct WebRequestOptions {
  double timeoutSeconds = 10;
  size_t maxBodyBytes = 1 << 20;
  // Redirects are followed only to http and https addresses.
  int maxRedirects = 5;
};

namespace detail {
struct WebRequestState;
class WebTransport;
}  // namespace detail

// A GET in flight, shared by copies. Its result arrives in WebClient::Poll on the main
// thread, so a routine can wait for it: auto done = [r] { return r.done(); }; co_await WaitUntil(done);
class WebRequest {
 public:
  WebRequest() = default;

  bool valid() const { return state_ != nullptr; }
  // The result has been handed over (or the request was cancelled).
  bool done() const;
  // Meaningful once done().
  const WebResult& result() const;
  // Aborts the transfer; the completion never runs and the result is a "cancelled" failure.
  void Cancel();

 private:
  friend class WebClient;
  explicit WebRequest(std::shared_ptr<detail::WebRequestState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::WebRequestState> state_;
};

// Cancels the request, unless it is done, when it goes: a routine that waits for a GET
// and ends early (its owner went away) leaves no transfer behind.
struct CancelUnfinished {
  WebRequest request;
  ~CancelUnfinished() {
    if (request.valid() && !request.done()) request.Cancel();
  }
};

// Web GETs: on the desktop on one worker thread (all transfers share it), created on the
// first request; in the browser through the page's fetch. Results wait for Poll, which the
// main loop calls once a frame and which runs the completions on the calling thread.
// Whoever runs the platform owns the client; game code reaches it through Current().
class WebClient {
 public:
  using Completion = std::function<void(const WebResult&)>;

  WebClient();
  // Aborts what is in flight; completions not yet polled never run.
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  static WebClient* Current() { return current_; }

  // Only http and https addresses; anything else fails (reported through Poll too).
  WebRequest Get(std::string url, Completion onDone = {}, WebRequestOptions options = {});

  // Hands over every finished result and runs its completion, on this thread.
  void Poll();

  // Blocks until every request made so far has finished on the worker (its result
  // waiting for Poll) or `seconds` pass; says whether they all finished. For tools and
  // tests that have no frame loop to wait in: in the browser nothing finishes while the
  // page is blocked.
  bool WaitForResults(double seconds);

 private:
  struct Finished {
    std::shared_ptr<detail::WebRequestState> state;
    WebResult result;
  };
  // From any thread.
  void Deliver(std::shared_ptr<detail::WebRequestState> state, WebResult result);

  static inline WebClient* current_ = nullptr;
  std::mutex mutex_;
  std::condition_variable settled_;
  std::vector<Finished> finished_;
  size_t inFlight_ = 0;
  std::unique_ptr<detail::WebTransport> transport_;
};

}  // namespace engine
