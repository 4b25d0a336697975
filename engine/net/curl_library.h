#pragma once

#include <curl/curl.h>

namespace engine {

// The parts of libcurl the web client uses, opened when it first makes a request rather
// than linked: loading libcurl and the TLS libraries it pulls in costs every start about
// 10 ms, which a run that never goes online (every headless one) need not pay.
struct CurlLibrary {
  decltype(&curl_easy_init) easyInit;
  decltype(&curl_easy_cleanup) easyCleanup;
  decltype(&curl_easy_setopt) easySetopt;
  decltype(&curl_easy_getinfo) easyGetinfo;
  decltype(&curl_easy_strerror) easyStrerror;
  decltype(&curl_multi_init) multiInit;
  decltype(&curl_multi_cleanup) multiCleanup;
  decltype(&curl_multi_add_handle) multiAddHandle;
  decltype(&curl_multi_remove_handle) multiRemoveHandle;
  decltype(&curl_multi_perform) multiPerform;
  decltype(&curl_multi_info_read) multiInfoRead;
  decltype(&curl_multi_poll) multiPoll;
  decltype(&curl_multi_wakeup) multiWakeup;

  // Loaded and globally initialised on the first call (from any thread); null when the
  // library or one of its functions cannot be found, which is logged once.
  static const CurlLibrary* Load();
};

}  // namespace engine
