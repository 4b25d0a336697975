/*
 * Builds a document's address from the scene settings and fetches it in a routine on the
 * component. Download stops at an empty address; otherwise GetDataFromServer waits for the
 * transfer and passes a non-empty body to the callback.
 */
#include "game/progress/connect_server.h"

#include "engine/core/log.h"
#include "engine/net/web_client.h"

namespace zindra {

std::string ConnectServer::DocumentUrl(std::string_view name) const {
  if (rootUrl.empty()) return {};
  std::string url = rootUrl;
  // Root "r" or "r/" with version "2" and name "a.txt" gives "r/2/a.txt" either way.
  if (url.back() != '/') url += '/';
  return url + versionAPI + "/" + std::string(name);
}

// Parameters are taken by value because the coroutine can outlive the call that created it.
engine::Routine ConnectServer::GetDataFromServer(std::string url, OnGetDataSuccess onGetDataSuccess, double timeout) {
  engine::WebClient* web = engine::WebClient::Current();
  if (!web) co_return;
  engine::WebRequestOptions options;
  options.timeoutSeconds = timeout;
  options.maxBodyBytes = kMaxDocumentBytes;
  // Held in the coroutine frame, so its destructor also runs when the routine is destroyed while
  // still waiting.
  engine::CancelUnfinished transfer{web->Get(std::move(url), {}, options)};
  engine::WebRequest request = transfer.request;
  // Named, not a temporary of the co_await expression: GCC mishandles the destruction of
  // such temporaries when they own something.
  auto done = [request] { return request.done(); };
  co_await engine::WaitUntil(done);
  const engine::WebResult& result = request.result();
  if (!result.ok) {
    engine::Log::Warning("Error: GetDataFromServer - " + result.error);
    co_return;
  }
  if (!result.body.empty() && onGetDataSuccess) onGetDataSuccess(result.body);
}

void ConnectServer::Download(std::string_view name, OnGetDataSuccess onGetDataSuccess) {
  std::string url = DocumentUrl(name);
  if (url.empty()) return;
  StartRoutine(GetDataFromServer(std::move(url), std::move(onGetDataSuccess), timeoutSeconds));
}

}  // namespace zindra
