// The server's documents: the remote configuration and the promotion list. Whatever the
// text, a refusal says why, and a promotion that is kept can neither change the store
// address made from its package nor point its picture anywhere but the web.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/url_scheme.h"
#include "fuzz/fuzz_check.h"
#include "game/progress/game_config.h"
#include "game/progress/promote.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  std::string error;
  auto config = zindra::GameConfig::Parse(text, error);
  FUZZ_CHECK(config.has_value() == error.empty());
  if (config) {
    FUZZ_CHECK(config->adPeriod >= 0 && config->rewardedVideoPeriod >= 0);
    FUZZ_CHECK(config->rewardedVideoAmount >= 0);
  }

  error.clear();
  auto promotes = zindra::ParsePromotes(text, error);
  FUZZ_CHECK(promotes.has_value() == error.empty());
  for (unsigned char c : error) FUZZ_CHECK(c >= 0x20 && c < 0x7f);
  if (!promotes) return 0;
  for (const zindra::Promote& p : *promotes) {
    FUZZ_CHECK(!p.package.empty());
    for (char c : p.package)
      FUZZ_CHECK((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.');
    FUZZ_CHECK(engine::HasScheme(p.featureUrl, "http") || engine::HasScheme(p.featureUrl, "https"));
    FUZZ_CHECK(p.featureWidth > 0 && p.featureHeight > 0);
    FUZZ_CHECK(p.rewardValue >= 0);
  }
  return 0;
}
