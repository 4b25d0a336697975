#pragma once

#include <deque>
#include <string>
#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Animator;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace zindra {

// Short messages over everything, one at a time: each slides in, stays for its time,
// slides out over kHideSeconds, then the next in the queue follows. A message with a
// topic (the answer to a tap, say) makes the earlier ones of its topic stale.
class Toast : public engine::Component {
 public:
  static inline Toast* instance = nullptr;

  static constexpr float kHideSeconds = 1.0f;
  // The backing panel is this much wider than its text: room on each side for its
  // rounded ends.
  static constexpr float kPanelPadding = 64;
  static constexpr const char* kShowBool = "show";

  struct Message {
    Message() = default;
    Message(std::string text, float seconds, std::string topicName = {})
        : msg(std::move(text)), time(seconds), topic(std::move(topicName)) {}

    std::string msg;
    float time = 0;
    // Empty for a message no later one replaces.
    std::string topic;
  };

  engine::Ref<engine::RectTransform> backgroundTransform;
  engine::Ref<engine::RectTransform> messageTransform;
  // Moved by the bool "show"; the first one under this object when left empty. Its
  // rest state is the hidden look.
  engine::Ref<engine::Animator> anim;
  // Follows the animator's alpha; the group on the animator's object when left empty.
  engine::Ref<engine::CanvasGroup> fade;
  // Widest the panel grows; longer texts shrink to fit it.
  float maxPanelWidth = 660;
  bool isShowing = false;
  std::deque<Message> queue;

  void ShowMessage(std::string msg, float time);
  // The latest message of the non-empty `topic`, in place of the earlier one: one on
  // show, or sliding out, takes this text at once and stays for `time` from now; one
  // still waiting gives this its turn; with none, it joins the end of the queue.
  void ShowLatest(const std::string& topic, std::string msg, float time);
  // Whether `msg` is on show (sliding out included) or waiting in the queue, so a
  // message asked for again and again need not line up behind itself.
  bool IsShowingOrQueued(const std::string& msg) const;
  void ShowOldestToast();
  void Hide();
  void CompleteHiding();

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Puts `message` on show for its time.
  void Present(Message message);
  void SetChildrenActive(bool active);
  Message shown_;
  // Counts the messages put on show; the hide steps of one replaced meanwhile are void.
  int presented_ = 0;
};

}  // namespace zindra
