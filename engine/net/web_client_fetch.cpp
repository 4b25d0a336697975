#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/net/web_transfer.h"

namespace engine::detail {

namespace {

// Emscripten's fetch keeps each transfer's XMLHttpRequest in Fetch.xhrs, one before its
// id. Closing a fetch in flight frees it without stopping the request, whose later events
// would then write into the freed fetch: the request is stopped first.
EM_JS(void, AbortFetchRequest, (unsigned id), {
  var xhr = Fetch.xhrs[id - 1];
  if (xhr) xhr.abort();
});

// XMLHttpRequest throws on an address it cannot parse, and the exception would unwind
// through the game's frame: such an address is refused before it gets there.
EM_JS(int, IsParsableAddress, (const char* url), {
  try {
    new URL(UTF8ToString(url));
    return 1;
  } catch (e) {
    return 0;
  }
});

// The browser follows redirects itself (only to http and https, at most 20) and says only
// where they ended: 0 at the address asked for, 1 at another http or https address, 2
// anywhere else.
EM_JS(int, RedirectOfFetch, (unsigned id, const char* asked), {
  var xhr = Fetch.xhrs[id - 1];
  if (!xhr || !xhr.responseURL) return 0;
  try {
    var start = new URL(UTF8ToString(asked));
    start.hash = "";
    if (start.href === xhr.responseURL) return 0;
  } catch (e) {
  }
  return /^https?:/i.test(xhr.responseURL) ? 1 : 2;
});

// The page's events arrive without a word on what went wrong, and the browser keeps the
// reason (a refused cross-origin read among them) to its console.
constexpr const char* kNotFetched = "the browser could not fetch it (no connection, or the server does not share it)";
// An XMLHttpRequest's time-out fires no earlier than asked, on the same clock.
constexpr double kTimerSlackMs = 1;

class FetchTransport;

struct Transfer {
  FetchTransport* owner = nullptr;
  std::shared_ptr<WebRequestState> state;
  emscripten_fetch_t* fetch = nullptr;
  double startedMs = 0;
  // Being aborted: what the fetch reports meanwhile is not an outcome.
  bool closing = false;
};

// Transfers through emscripten's fetch, on the main thread: the browser runs them between
// frames and their events land here, to wait for Poll like the desktop's.
class FetchTransport final : public WebTransport {
 public:
  explicit FetchTransport(Deliver deliver) : deliver_(std::move(deliver)) {}

  ~FetchTransport() override {
    for (auto& t : transfers_) Close(*t);
  }

  void Start(std::shared_ptr<WebRequestState> state) override;

  // Cancelling only flags a request; its transfer stops here, at the latest a frame later.
  void Poll() override {
    std::vector<Transfer*> cancelled;
    for (auto& t : transfers_)
      if (t->state->cancelled && t->fetch) cancelled.push_back(t.get());
    for (Transfer* t : cancelled) Finish(*t, t->fetch, WebFailure("cancelled"));
  }

 private:
  static void OnSuccess(emscripten_fetch_t* fetch);
  static void OnError(emscripten_fetch_t* fetch);
  static void OnProgress(emscripten_fetch_t* fetch);
  static Transfer& TransferOf(emscripten_fetch_t* fetch) { return *static_cast<Transfer*>(fetch->userData); }

  static void Close(Transfer& t) {
    if (!t.fetch) return;
    t.closing = true;
    AbortFetchRequest(t.fetch->id);
    emscripten_fetch_close(t.fetch);
    t.fetch = nullptr;
  }
  std::unique_ptr<Transfer> Take(Transfer& t) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&t](const auto& owned) { return owned.get() == &t; });
    if (it == transfers_.end()) return nullptr;
    std::unique_ptr<Transfer> owned = std::move(*it);
    transfers_.erase(it);
    return owned;
  }
  // Ends the transfer on `fetch` (which its callbacks may name before Start has kept it).
  void Finish(Transfer& t, emscripten_fetch_t* fetch, WebResult result) {
    std::unique_ptr<Transfer> owned = Take(t);
    t.fetch = fetch;
    Close(t);
    deliver_(std::move(t.state), std::move(result));
  }

  Deliver deliver_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

void FetchTransport::Start(std::shared_ptr<WebRequestState> state) {
  if (!IsParsableAddress(state->url.c_str())) {
    deliver_(std::move(state), WebFailure("not a well-formed address"));
    return;
  }
  auto owned = std::make_unique<Transfer>();
  Transfer* t = owned.get();
  t->owner = this;
  t->state = std::move(state);
  t->startedMs = emscripten_get_now();
  transfers_.push_back(std::move(owned));

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  // Straight from the network into memory, never through the fetch's own IndexedDB cache.
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
  attr.timeoutMSecs = static_cast<unsigned long>(std::ceil(t->state->options.timeoutSeconds * 1000));
  attr.userData = t;
  attr.onsuccess = &OnSuccess;
  attr.onerror = &OnError;
  attr.onprogress = &OnProgress;
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, t->state->url.c_str());
  // A request the browser refuses at once has already ended through OnError.
  if (std::none_of(transfers_.begin(), transfers_.end(), [t](const auto& owned) { return owned.get() == t; })) return;
  if (!fetch) {
    std::unique_ptr<Transfer> failed = Take(*t);
    deliver_(std::move(failed->state), WebFailure("cannot start a transfer"));
    return;
  }
  t->fetch = fetch;
}

void FetchTransport::OnProgress(emscripten_fetch_t* fetch) {
  Transfer& t = TransferOf(fetch);
  if (t.closing) return;
  if (t.state->cancelled) {
    t.owner->Finish(t, fetch, WebFailure("cancelled"));
    return;
  }
  // Before the whole body sits in memory: the announced length, then what has arrived.
  const uint64_t cap = t.state->options.maxBodyBytes;
  if (fetch->totalBytes <= cap && fetch->dataOffset <= cap) return;
  TransferEnd end;
  end.httpStatus = fetch->status;
  end.oversize = true;
  t.owner->Finish(t, fetch, TransferOutcome(std::move(end), t.state->options));
}

void FetchTransport::OnSuccess(emscripten_fetch_t* fetch) {
  Transfer& t = TransferOf(fetch);
  if (t.closing) return;
  const WebRequestOptions& options = t.state->options;
  TransferEnd end;
  end.httpStatus = fetch->status;
  const int redirect = RedirectOfFetch(fetch->id, t.state->url.c_str());
  if (redirect == 2)
    end.brokeOff = "redirected to an address that is neither http nor https";
  else if (redirect == 1 && options.maxRedirects == 0)
    end.brokeOff = "redirected, which this request does not allow";
  else if (fetch->numBytes > options.maxBodyBytes)
    end.oversize = true;
  else
    end.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  t.owner->Finish(t, fetch, TransferOutcome(std::move(end), options));
}

void FetchTransport::OnError(emscripten_fetch_t* fetch) {
  Transfer& t = TransferOf(fetch);
  if (t.closing) return;
  const WebRequestOptions& options = t.state->options;
  TransferEnd end;
  end.httpStatus = fetch->status;
  if (emscripten_get_now() - t.startedMs + kTimerSlackMs >= options.timeoutSeconds * 1000)
    end.timedOut = true;
  else if (fetch->status == 0)
    end.brokeOff = kNotFetched;
  // Otherwise the answer came whole with a status outside 2xx.
  t.owner->Finish(t, fetch, TransferOutcome(std::move(end), options));
}

}  // namespace

std::unique_ptr<WebTransport> WebTransport::Make(Deliver deliver) {
  return std::make_unique<FetchTransport>(std::move(deliver));
}

}  // namespace engine::detail
