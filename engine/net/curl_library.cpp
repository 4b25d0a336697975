/*
 * Opens libcurl at run time and collects the addresses of its functions in one CurlLibrary table.
 * Load runs Open on its first call and keeps the outcome in a static; Open loads the library,
 * looks up each symbol through Resolve and runs libcurl's global initialisation only when the
 * whole set was found. Callers get a pointer to that one table, or null.
 */
#include "engine/net/curl_library.h"

#include <dlfcn.h>

#include <optional>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// The soname of the libcurl the engine is built against.
constexpr const char* kLibraryName = "libcurl.so.4";

template <class F>
bool Resolve(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  if (!function) Log::Error(std::string("web: ") + kLibraryName + " has no " + name);
  return function != nullptr;
}

std::optional<CurlLibrary> Open() {
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    Log::Error(std::string("web: cannot load ") + kLibraryName + (why ? std::string(": ") + why : std::string()));
    return std::nullopt;
  }
  CurlLibrary curl{};
  decltype(&curl_global_init) globalInit = nullptr;
  // && stops at the first symbol that is missing, so one failed load logs one missing name.
  const bool complete =
      Resolve(library, "curl_global_init", globalInit) && Resolve(library, "curl_easy_init", curl.easyInit) &&
      Resolve(library, "curl_easy_cleanup", curl.easyCleanup) &&
      Resolve(library, "curl_easy_setopt", curl.easySetopt) &&
      Resolve(library, "curl_easy_getinfo", curl.easyGetinfo) &&
      Resolve(library, "curl_easy_strerror", curl.easyStrerror) &&
      Resolve(library, "curl_multi_init", curl.multiInit) &&
      Resolve(library, "curl_multi_cleanup", curl.multiCleanup) &&
      Resolve(library, "curl_multi_add_handle", curl.multiAddHandle) &&
      Resolve(library, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
      Resolve(library, "curl_multi_perform", curl.multiPerform) &&
      Resolve(library, "curl_multi_info_read", curl.multiInfoRead) &&
      Resolve(library, "curl_multi_poll", curl.multiPoll) && Resolve(library, "curl_multi_wakeup", curl.multiWakeup);
  if (!complete) return std::nullopt;
  // Never closed: the handles made with it live until the program ends.
  globalInit(CURL_GLOBAL_DEFAULT);
  return curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::Load() {
  // C++ runs this initialiser once even when several threads arrive together, and a failed load is
  // kept too: later calls return null without trying again.
  static const std::optional<CurlLibrary> curl = Open();
  return curl ? &*curl : nullptr;
}

}  // namespace engine
