#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace zindra {

// Downloads the small documents of the game's server: rootUrl + versionAPI + "/" + name.
class ConnectServer : public engine::Component {
 public:
  // Documents are a few kilobytes; anything much larger is not one of them.
  static constexpr size_t kMaxDocumentBytes = 64 * 1024;

  // Settings of the scene. An empty rootUrl means offline: nothing is requested.
  std::string rootUrl;
  std::string versionAPI;
  // A server that has not answered by then counts as unreachable.
  double timeoutSeconds = 10;

  using OnGetDataSuccess = std::function<void(const std::string&)>;

  // The address of document `name`; empty when offline. A missing '/' after the root is
  // supplied.
  std::string DocumentUrl(std::string_view name) const;

  // Requests `url` and waits for the answer. A failure (no connection, an error status, a
  // time-out after `timeout` seconds, an answer over kMaxDocumentBytes) is logged as "Error: GetDataFromServer - "
  // and the reason, never the address; an empty answer is ignored; any other text goes to
  // `onGetDataSuccess`. Without a web client nothing happens.
  static engine::Routine GetDataFromServer(std::string url, OnGetDataSuccess onGetDataSuccess, double timeout = 10);

 protected:
  // Starts the download of document `name` on this component, when online.
  void Download(std::string_view name, OnGetDataSuccess onGetDataSuccess);
};

}  // namespace zindra
