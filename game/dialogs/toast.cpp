/*
 * Takes messages through show, hide and completion steps chained by timers. ShowMessage and
 * ShowLatest feed the queue, and ShowOldestToast hands its front to Present. The timer set there
 * calls Hide, and the timer set by Hide calls CompleteHiding, which asks for the next message.
 * Both timers carry the value presented_ had when they were set, so the steps of a replaced
 * message do nothing.
 */
#include "game/dialogs/toast.h"

#include <algorithm>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/time/timer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace zindra {

void Toast::Awake() {
  instance = this;
  // The animator is settled first because the fallback for `fade` is looked up on the animator's
  // object.
  if (!anim) anim = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (!fade && anim) fade = anim->GetComponent<engine::CanvasGroup>();
}

void Toast::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Toast::ShowMessage(std::string msg, float time) {
  queue.push_back({std::move(msg), time});
  ShowOldestToast();
}

void Toast::ShowLatest(const std::string& topic, std::string msg, float time) {
  Message latest{std::move(msg), time, topic};
  // At most one message of a topic is ever on show or waiting: none waits while one is on
  // show, as it would have taken that one's place.
  if (isShowing && shown_.topic == topic) {
    Present(std::move(latest));
    return;
  }
  const auto stale =
      std::find_if(queue.begin(), queue.end(), [&](const Message& waiting) { return waiting.topic == topic; });
  if (stale != queue.end()) {
    *stale = std::move(latest);
    return;
  }
  queue.push_back(std::move(latest));
  ShowOldestToast();
}

bool Toast::IsShowingOrQueued(const std::string& msg) const {
  if (isShowing && shown_.msg == msg) return true;
  return std::any_of(queue.begin(), queue.end(), [&](const Message& waiting) { return waiting.msg == msg; });
}

void Toast::ShowOldestToast() {
  // isShowing stays true through the slide out, so a new message waits for CompleteHiding, which
  // calls this again.
  if (queue.empty() || isShowing) return;
  Message next = std::move(queue.front());
  queue.pop_front();
  Present(std::move(next));
}

void Toast::Present(Message message) {
  engine::Text* text = messageTransform ? messageTransform->GetComponent<engine::Text>() : nullptr;
  if (text) text->text = message.msg;
  if (backgroundTransform && text) {
    // With the default maximum of 660, a text 300 wide gets a panel of 364, while one 640 wide
    // would need 704 and is held at 660.
    engine::Font* font = text->ResolvedFont();
    const float needed = font ? font->Measure(message.msg, text->fontSize, text->lineSpacing).x : 0;
    const float width = std::min(needed + kPanelPadding, maxPanelWidth);
    backgroundTransform->sizeDelta.x = width;
    if (messageTransform) messageTransform->sizeDelta.x = width;
  }
  SetChildrenActive(true);
  if (anim) anim->SetBool(kShowBool, true);
  // If message 1 is replaced while on show, the counter moves to 2, and the first timer finds 1
  // against 2 and leaves the new message alone.
  const int presented = ++presented_;
  engine::Timer::Schedule(*this, message.time, [this, presented] {
    if (presented == presented_) Hide();
  });
  // Moved only here, since the text, the width and the timer above still read `message`.
  shown_ = std::move(message);
  isShowing = true;
}

void Toast::Hide() {
  if (anim) anim->SetBool(kShowBool, false);
  engine::Timer::Schedule(*this, kHideSeconds, [this, presented = presented_] {
    if (presented == presented_) CompleteHiding();
  });
}

void Toast::CompleteHiding() {
  SetChildrenActive(false);
  // Cleared before the next call, which returns at once while isShowing is true.
  isShowing = false;
  ShowOldestToast();
}

void Toast::LateUpdate() {
  if (!fade || !anim) return;
  // The rest state is the hidden look, also in the frame before the animator has
  // taken "show".
  fade->alpha = anim->IsInState(anim->restState()) ? 0 : anim->alpha();
}

void Toast::SetChildrenActive(bool active) {
  for (engine::Transform* child : transform().children()) child->gameObject().SetActive(active);
}

}  // namespace zindra
