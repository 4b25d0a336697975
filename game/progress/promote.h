#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zindra {

// One promoted app, as the promotion list describes it.
class Promote {
 public:
  enum class PromoteType { QuitDialog = 0, PopupDialog = 1 };
  enum class RewardType { None = 0, RemoveAds = 1, Currency = 2 };

  PromoteType type = PromoteType::QuitDialog;
  // The promoted app's store package name: letters, digits, '_' and '.', starting with a
  // letter, so the store address made from it (CUtils::OpenStore) is always that page.
  std::string package;
  // Where its picture is downloaded from: http or https.
  std::string featureUrl;
  int featureWidth = 0;
  int featureHeight = 0;
  std::string message;
  RewardType rewardType = RewardType::None;
  int rewardValue = 0;
  std::string rewardMessage;
};

// The promotion list document: {"promotes": [ {"type": 0, "package": ..., ...}, ... ]},
// keys named as the members of Promote. Read and checked whole: one entry that breaks a
// rule refuses the document, with the reason (and the entry's index) in `error`.
std::optional<std::vector<Promote>> ParsePromotes(std::string_view text, std::string& error);

}  // namespace zindra
