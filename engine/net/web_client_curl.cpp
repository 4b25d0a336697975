/*
 * Carries out GETs with libcurl's multi interface on a single worker thread. Start puts a request
 * state into incoming_ and wakes the worker; RunWorker swaps that queue out, lets Begin turn each
 * state into a Transfer with its own easy handle, drives them all together and passes ended ones
 * to Finish, which delivers the result. mutex_ guards incoming_ and stopping_, while the list of
 * transfers belongs to the worker alone. The multi handle is made before the worker starts and
 * cleaned up after it has been joined.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/curl_library.h"
#include "engine/net/web_transfer.h"

namespace engine::detail {

namespace {

constexpr long kIdleWaitMs = 1000;

// Only asked for once a request was made, when the library is loaded.
const CurlLibrary& Curl() { return *CurlLibrary::Load(); }

struct Transfer {
  std::shared_ptr<WebRequestState> state;
  CURL* easy = nullptr;
  std::string body;
  bool oversize = false;

  ~Transfer() {
    if (easy) Curl().easyCleanup(easy);
  }

  // Called by libcurl with each piece of the body, on the worker thread. The size is tested before
  // appending, so the buffer never passes the cap: with a cap of 1000 and 900 held, 100 more fit
  // and 101 abort.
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

  // Cancel only sets a flag; a non-zero return here makes libcurl abort the transfer, which then
  // ends through Finish like any other.
  static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->state->cancelled ? 1 : 0;
  }
};

// All transfers on one worker thread, started with the first request; libcurl itself is
// loaded then too.
class CurlTransport final : public WebTransport {
 public:
  explicit CurlTransport(Deliver deliver) : deliver_(std::move(deliver)) {}

  ~CurlTransport() override {
    {
      // The flag is set before the wakeup, so the worker finds it when multiPoll returns; it must
      // be joined before the multi handle it uses is cleaned up.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    if (worker_.joinable()) {
      Curl().multiWakeup(multi_);
      worker_.join();
    }
    if (multi_) Curl().multiCleanup(multi_);
  }

  void Start(std::shared_ptr<WebRequestState> state) override {
    std::unique_lock lock(mutex_);
    if (!multi_) {
      const CurlLibrary* curl = CurlLibrary::Load();
      multi_ = curl ? curl->multiInit() : nullptr;
      if (!multi_) {
        lock.unlock();
        deliver_(std::move(state), WebFailure("cannot start a transfer"));
        return;
      }
    }
    incoming_.push_back(std::move(state));
    lock.unlock();
    if (!worker_.joinable()) worker_ = std::thread([this] { RunWorker(); });
    // A wakeup sent while the worker is not polling is kept and ends its next multiPoll at once,
    // so a request queued just before the poll does not wait out kIdleWaitMs.
    Curl().multiWakeup(multi_);
  }

  // The worker sees cancelled requests through their flag.
  void Poll() override {}

 private:
  void Begin(std::shared_ptr<WebRequestState> state, std::vector<std::unique_ptr<Transfer>>& transfers);
  void Finish(Transfer& transfer, CURLcode code);
  void RunWorker();

  Deliver deliver_;
  void* multi_ = nullptr;  // CURLM
  std::thread worker_;
  std::mutex mutex_;
  std::deque<std::shared_ptr<WebRequestState>> incoming_;
  bool stopping_ = false;
};

void CurlTransport::Begin(std::shared_ptr<WebRequestState> state, std::vector<std::unique_ptr<Transfer>>& transfers) {
  auto t = std::make_unique<Transfer>();
  t->state = std::move(state);
  t->easy = Curl().easyInit();
  if (!t->easy) {
    deliver_(std::move(t->state), WebFailure("cannot start a transfer"));
    return;
  }
  const WebRequestOptions& o = t->state->options;
  CURL* e = t->easy;
  Curl().easySetopt(e, CURLOPT_URL, t->state->url.c_str());
  Curl().easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  Curl().easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  Curl().easySetopt(e, CURLOPT_MAXREDIRS, static_cast<long>(o.maxRedirects));
  // libcurl reads 0 as no time limit; rounding up keeps a tiny positive time at 1 ms or more, so
  // 0.0004 s becomes 1.
  Curl().easySetopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(o.timeoutSeconds * 1000)));
  Curl().easySetopt(e, CURLOPT_NOSIGNAL, 1L);
  // Refuses early when the announced length is over the cap; Write catches the rest.
  const auto maxSize = std::min<uintmax_t>(o.maxBodyBytes, static_cast<uintmax_t>(INT64_MAX));
  Curl().easySetopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxSize));
  Curl().easySetopt(e, CURLOPT_ACCEPT_ENCODING, "");
  Curl().easySetopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  // A raw pointer that stays good when the vector grows or shrinks, because the vector holds
  // unique_ptrs and the Transfer itself does not move.
  Curl().easySetopt(e, CURLOPT_WRITEDATA, t.get());
  // Without this libcurl does not call Progress and a cancel would go unseen.
  Curl().easySetopt(e, CURLOPT_NOPROGRESS, 0L);
  Curl().easySetopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
  Curl().easySetopt(e, CURLOPT_XFERINFODATA, t.get());
  if (Curl().multiAddHandle(multi_, e) != CURLM_OK) {
    deliver_(std::move(t->state), WebFailure("cannot start a transfer"));
    return;
  }
  transfers.push_back(std::move(t));
}

void CurlTransport::Finish(Transfer& t, CURLcode code) {
  long status = 0;
  Curl().easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  TransferEnd end;
  end.httpStatus = static_cast<int>(status);
  end.oversize = t.oversize || code == CURLE_FILESIZE_EXCEEDED;
  end.timedOut = code == CURLE_OPERATION_TIMEDOUT;
  // curl's own messages for the code, which unlike its error buffer never name the host.
  if (code != CURLE_OK) end.brokeOff = Curl().easyStrerror(code);
  end.body = std::move(t.body);
  WebResult result = TransferOutcome(std::move(end), t.state->options);
  deliver_(std::move(t.state), std::move(result));
}

void CurlTransport::RunWorker() {
  std::vector<std::unique_ptr<Transfer>> transfers;
  for (;;) {
    std::deque<std::shared_ptr<WebRequestState>> arrived;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      arrived.swap(incoming_);
    }
    for (auto& state : arrived) Begin(std::move(state), transfers);

    int running = 0;
    Curl().multiPerform(multi_, &running);
    int queued = 0;
    while (CURLMsg* msg = Curl().multiInfoRead(multi_, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Copied out now because removing the handle invalidates msg. The removal also has to come
      // before erase, whose Transfer destructor cleans up the easy handle.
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
  // Stopping delivers nothing for these; each handle leaves the multi handle before its Transfer
  // is destroyed.
  for (auto& t : transfers) Curl().multiRemoveHandle(multi_, t->easy);
}

}  // namespace

std::unique_ptr<WebTransport> WebTransport::Make(Deliver deliver) {
  return std::make_unique<CurlTransport>(std::move(deliver));
}

}  // namespace engine::detail
