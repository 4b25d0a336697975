/*
 * Shows the ruby balance as a number that trails the stored one while rewards are in flight. The
 * balance event refreshes balance_, Hold records amounts still travelling, and Target subtracts
 * them. Update drops the landed amounts, swells the icon and moves shown_ toward the target.
 * AddRubyCounter builds the widget and must set icon and label before Start, which uses both.
 */
#include "game/level/ruby_counter.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_theme.h"
#include "game/art/game_art.h"
#include "game/art/prop_pictures.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/progress/c_utils.h"
#include "game/progress/currency_controller.h"

namespace zindra {

namespace {

constexpr engine::Vec2 kSize{136, 52};
constexpr float kIconSize = 46;
constexpr float kSwell = 1.25f;

}  // namespace

void RubyCounter::Awake() { instance = this; }

void RubyCounter::OnDestroy() {
  // The subscribed callback holds a bare this, so it has to go before the counter does. A zero
  // token means Start never subscribed.
  if (balanceToken_) CurrencyController::onBalanceChanged.Unsubscribe(balanceToken_);
  if (instance == this) instance = nullptr;
}

void RubyCounter::Start() {
  balance_ = CurrencyController::GetBalance();
  balanceToken_ = CurrencyController::onBalanceChanged.Subscribe([this] { balance_ = CurrencyController::GetBalance(); });
  // Starts level with the balance, so opening a level does not count up from 0.
  shown_ = static_cast<float>(balance_);
  if (label) label->text = std::to_string(Shown());
  PlaceFlightTarget();
}

// Call it before the next Update after the rubies are credited; otherwise the count starts
// climbing before the flight lands.
void RubyCounter::Hold(int amount, float seconds) { inFlight_.push_back({amount, engine::Time::time + seconds}); }

int RubyCounter::Target() const {
  int target = balance_;
  // A balance of 120 with flights of 15 and 5 pending gives 100.
  for (const InFlight& f : inFlight_) target -= f.amount;
  return target;
}

void RubyCounter::Update() {
  const float now = engine::Time::time;
  const size_t before = inFlight_.size();
  std::erase_if(inFlight_, [now](const InFlight& f) { return f.landsAt <= now; });
  // Several flights landing in one frame make a single swell.
  if (inFlight_.size() < before && icon) {
    icon->transform().SetLocalScale(engine::Vec3::one() * kSwell);
    engine::Tween::ScaleTo(icon->gameObject(), engine::Vec3::one(), {.time = 0.35f, .easeType = engine::EaseType::easeOutBack});
  }
  const int target = Target();
  if (target < shown_) {
    shown_ = static_cast<float>(target);  // a purchase shows at once
  } else if (target > shown_) {
    // The rate is worked out again each frame from the gap left: 30 rubies short gives 60 a
    // second, slowing as the gap closes, until below 5 the floor of 10 a second takes over.
    const float rate = std::max(kCountRate, (static_cast<float>(target) - shown_) / kCountSeconds);
    // The cap lands shown_ exactly on the target. The fraction is kept between frames because a
    // step can be under one ruby: at 10 a second and 60 frames, about 0.17.
    shown_ = std::min(static_cast<float>(target), shown_ + rate * engine::Time::deltaTime);
  }
  if (label) {
    const std::string text = std::to_string(Shown());
    if (label->text != text) label->text = text;
  }
}

void RubyCounter::PlaceFlightTarget() {
  MonoUtils* holder = MonoUtils::instance;
  if (!holder || !holder->coinMoveTarget || !icon) return;
  const std::optional<engine::Vec3> at = CUtils::UiWorldPoint(*icon);
  if (!at) return;
  holder->coinMoveTarget->transform().SetPosition(*at);
  // A gem target the level already has is left alone.
  if (MainController* level = MainController::instance; level && !level->gemTransforms)
    level->gemTransforms = holder->coinMoveTarget;
}

RubyCounter& AddRubyCounter(engine::Transform& bar) {
  engine::UiImage& pill = engine::Ui::MakeImage(bar, "Rubies", engine::UiArt::DarkPanel(), kSize);
  pill.rectTransform().SetAnchor({0.5f, 0}, {0.5f, 1}, kSize);
  pill.rectTransform().anchoredPosition = {266, -6};
  pill.raycastTarget = false;
  RubyCounter& counter = pill.gameObject().AddComponent<RubyCounter>();

  engine::UiSprite ruby;
  ruby.sprite = GameArt::Get().Sprite(art::kGemPicture);
  engine::UiImage& gem = engine::Ui::MakeImage(pill.transform(), "Ruby", ruby, {kIconSize, kIconSize});
  // The centre sits at -68 + 23 + 4 = -41 from the pill's middle, which leaves 4 units at the left
  // end.
  gem.rectTransform().anchoredPosition = {-kSize.x / 2 + kIconSize / 2 + 4, 0};
  gem.raycastTarget = false;
  gem.preserveAspect = true;
  counter.icon = &gem.rectTransform();

  // The box is 136 - 46 - 14 = 76 wide and centred at 25, so it spans -13 to 63: 5 units clear of
  // the gem and 5 of the pill's right end.
  engine::RectTransform& number = engine::Ui::MakeElement(pill.transform(), "Count", {kSize.x - kIconSize - 14, kSize.y});
  number.anchoredPosition = {kIconSize / 2 + 2, 0};
  engine::Text& text = engine::Ui::MakeLabel(number.transform(), "", 32, engine::UiTheme::kCream, true);
  text.alignment = engine::TextAlign::Center;
  counter.label = &text;
  return counter;
}

}  // namespace zindra
