// The picture cache names a file after a downloaded address. Whatever the address, the
// name must stay one plain file inside the cache folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "game/progress/c_utils.h"
#include "game/progress/picture_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view url(reinterpret_cast<const char*>(data), size);
  const std::string name = zindra::PictureCacheFileName(url);
  FUZZ_CHECK(!name.empty() && name != "." && name != "..");
  FUZZ_CHECK(name.size() <= 255);
  for (unsigned char c : name) FUZZ_CHECK(c >= 0x20 && c != 0x7f && c != '/' && c != '\\');
  FUZZ_CHECK(zindra::PictureCacheFileName(url) == name);

  zindra::CUtils::SetCacheFolder("/cache");
  const std::filesystem::path local = zindra::CUtils::GetLocalPath(url);
  FUZZ_CHECK(local.parent_path() == "/cache");
  FUZZ_CHECK(local.filename() == name);
  return 0;
}
