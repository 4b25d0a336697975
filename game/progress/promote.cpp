/*
 * Reads the promotion list and checks each entry before any of it reaches the caller.
 * ParsePromotes checks the outer document and the list, then passes the entries in order to
 * ReadPromote, which reads the fields and applies the rules for names, addresses and sizes. The
 * first failure ends the work, so a partly read list is never returned.
 */
#include "game/progress/promote.h"

#include <climits>

#include "engine/net/url_scheme.h"
#include "engine/render/texture.h"
#include "game/progress/remote_document.h"

namespace zindra {

namespace {

constexpr size_t kMaxPromotes = 64;
constexpr size_t kMaxPackage = 200;
constexpr size_t kMaxUrl = 2048;
constexpr size_t kMaxMessage = 1000;

// A dot is not required: "game" passes, while "1game" fails on its first character.
bool IsPackageName(std::string_view name) {
  if (name.empty() || name.size() > kMaxPackage) return false;
  if (!((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'))) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool IsPictureAddress(std::string_view url) {
  if (!engine::HasScheme(url, "http") && !engine::HasScheme(url, "https")) return false;
  // Spaces, control characters and bytes outside ASCII are refused, so such characters have to
  // arrive percent-encoded.
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return false;
  return true;
}

std::optional<Promote> ReadPromote(const nlohmann::json& entry, std::string& error) {
  using namespace RemoteDocument;
  if (!entry.is_object()) {
    error = std::string("expected an object, found ") + entry.type_name();
    return std::nullopt;
  }
  Promote p;
  // An absent key leaves 0, which means QuitDialog for the type and None for the reward.
  int type = 0, reward = 0;
  ReadInt(entry, "type", type, 0, 1, error);
  ReadString(entry, "package", p.package, kMaxPackage, error);
  ReadString(entry, "featureUrl", p.featureUrl, kMaxUrl, error);
  ReadInt(entry, "featureWidth", p.featureWidth, 1, engine::Texture::kMaxSide, error);
  ReadInt(entry, "featureHeight", p.featureHeight, 1, engine::Texture::kMaxSide, error);
  ReadString(entry, "message", p.message, kMaxMessage, error);
  ReadInt(entry, "rewardType", reward, 0, 2, error);
  ReadInt(entry, "rewardValue", p.rewardValue, 0, INT_MAX, error);
  ReadString(entry, "rewardMessage", p.rewardMessage, kMaxMessage, error);
  if (!error.empty()) return std::nullopt;
  // Also catches a missing "package", which leaves the name empty without an error from
  // ReadString.
  if (!IsPackageName(p.package)) {
    error = "package: not a store package name";
    return std::nullopt;
  }
  if (!IsPictureAddress(p.featureUrl)) {
    error = "featureUrl: not an http or https address";
    return std::nullopt;
  }
  // ReadInt applies its minimum of 1 only to a key that is present; an absent one leaves 0 and is
  // caught here.
  if (p.featureWidth == 0 || p.featureHeight == 0) {
    error = "featureWidth and featureHeight are needed";
    return std::nullopt;
  }
  // The ranges given to ReadInt, 0 to 1 and 0 to 2, match the enums' values, so both casts yield a
  // named enumerator. A new enumerator needs its range widened too.
  p.type = static_cast<Promote::PromoteType>(type);
  p.rewardType = static_cast<Promote::RewardType>(reward);
  return p;
}

}  // namespace

std::optional<std::vector<Promote>> ParsePromotes(std::string_view text, std::string& error) {
  std::optional<nlohmann::json> document = RemoteDocument::ParseObject(text, error);
  if (!document) return std::nullopt;
  auto list = document->find("promotes");
  if (list == document->end() || !list->is_array()) {
    error = "promotes: expected a list";
    return std::nullopt;
  }
  if (list->size() > kMaxPromotes) {
    error = "promotes: more than " + std::to_string(kMaxPromotes) + " entries";
    return std::nullopt;
  }
  std::vector<Promote> promotes;
  for (size_t i = 0; i < list->size(); ++i) {
    std::optional<Promote> p = ReadPromote((*list)[i], error);
    if (!p) {
      // A second entry with type 5 reports "promotes[1]: type: 5 is outside 0..1".
      error = "promotes[" + std::to_string(i) + "]: " + error;
      return std::nullopt;
    }
    promotes.push_back(std::move(*p));
  }
  return promotes;
}

}  // namespace zindra
