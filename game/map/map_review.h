#pragma once

#include <memory>

#include "engine/scene/ref.h"

namespace zindra {

class Dialog;

// Our stand-in for a platform's in-app review service. As such services do, it decides
// whether a prompt may be shown at all (not to a player who has rated, nor again within
// a few days of the last prompt); a granted flow, when launched, shows the game's own
// rate dialog and finishes when the player has answered or dismissed it.
class ReviewManager {
 public:
  enum class ReviewErrorCode { NoError, PlayerHasRated, PromptedRecently, NoRatePrompt };

  // Between two prompts, whatever the player answered.
  static constexpr int kQuietSeconds = 3 * 24 * 3600;
  // The action time of the last prompt (CUtils action times).
  static constexpr const char* kPromptAction = "review_prompt";

  // A granted review flow.
  struct ReviewInfo {};

  struct RequestOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo result;
  };
  struct LaunchOperation {
    engine::Ref<Dialog> prompt;
    // Done once the prompt has gone (or when none could be shown).
    bool isDone() const { return !prompt; }
  };

  std::shared_ptr<RequestOperation> RequestReviewFlow() const;
  std::shared_ptr<LaunchOperation> LaunchReviewFlow(const ReviewInfo& info) const;
};

}  // namespace zindra
