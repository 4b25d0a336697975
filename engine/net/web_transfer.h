#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/web_client.h"

namespace engine::detail {

struct WebRequestState {
  std::string url;
  WebRequestOptions options;
  WebClient::Completion completion;
  // Set on the main thread; the transport aborts the transfer when it sees it.
  std::atomic<bool> cancelled{false};
  // Main thread only.
  bool done = false;
  WebResult result;
};

WebResult WebFailure(std::string error, int status = 0);

// How a transfer ended, as the transport saw it.
struct TransferEnd {
  int httpStatus = 0;
  // The body went over the size cap, announced or counted.
  bool oversize = false;
  bool timedOut = false;
  // Why the transfer broke off (no connection, a refused redirect); empty when it ran to
  // its end. Never names the address.
  std::string brokeOff;
  std::string body;
};

// The result a finished transfer hands over: a status of 400 or more says more than the
// size of its error page, and only a complete 2xx answer is a success.
WebResult TransferOutcome(TransferEnd end, const WebRequestOptions& options);

// Moves the bytes of a WebClient's GETs: libcurl on a worker thread on the desktop
// (web_client_curl.cpp), the browser's fetch in the page (web_client_fetch.cpp). Each build
// links one. Every started request is delivered exactly once, from whichever thread the
// transport finishes it on.
class WebTransport {
 public:
  using Deliver = std::function<void(std::shared_ptr<WebRequestState>, WebResult)>;

  static std::unique_ptr<WebTransport> Make(Deliver deliver);
  // Aborts what is in flight without delivering it.
  virtual ~WebTransport() = default;

  // `state` holds an http or https address and sanitised options.
  virtual void Start(std::shared_ptr<WebRequestState> state) = 0;
  // Called from WebClient::Poll on the main thread.
  virtual void Poll() = 0;
};

}  // namespace engine::detail
