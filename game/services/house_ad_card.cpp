#include "game/services/house_ad_card.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_theme.h"
#include "game/audio/sound.h"
#include "game/dialogs/dialog_canvas_fit.h"
#include "game/progress/c_utils.h"

namespace zindra {

namespace {

// Over every scene canvas, the dialogs (900-950) and the screen fader (1000).
constexpr int kSortingOrder = 2000;

const char* FinishLabel(HouseAdCardOptions::Kind kind) {
  switch (kind) {
    case HouseAdCardOptions::Kind::Interstitial:
      return "Skip";
    case HouseAdCardOptions::Kind::AppOpen:
      return "Continue to game";
    case HouseAdCardOptions::Kind::Rewarded:
      break;
  }
  return "Collect";
}

// The promotion's cached picture, decoded; null when it is not cached or is no picture.
std::shared_ptr<engine::Texture> CachedPicture(const std::optional<Promote>& promotion) {
  std::shared_ptr<engine::Texture> picture;
  if (!promotion) return picture;
  CUtils::LoadFromLocal([&picture](std::shared_ptr<engine::Texture> texture) { picture = std::move(texture); },
                        CUtils::GetLocalPath(promotion->featureUrl));
  if (!picture) engine::Log::Info("house ad: the promotion's picture is not cached, showing the game instead");
  return picture;
}

void PlayButtonSound() {
  if (Sound::instance) Sound::instance->PlayButton();
}

}  // namespace

HouseAdCard* HouseAdCard::Open(const HouseAdCardOptions& options, HouseAdCardEvents events) {
  if (!engine::Engine::Exists()) return nullptr;
  if (showing) {
    engine::Log::Warning("house ad: a card is already up");
    return nullptr;
  }
  engine::Canvas& canvas = engine::Ui::MakeCanvas(engine::Engine::Get().scene(), "HouseAdCard", kSortingOrder);
  engine::GameObject& root = canvas.gameObject();
  root.SetDontDestroyOnLoad(true);
  root.AddComponent<DialogCanvasFit>();
  HouseAdCard& card = root.AddComponent<HouseAdCard>();
  card.options_ = options;
  card.events_ = std::move(events);
  card.Build();
  return &card;
}

void HouseAdCard::Build() {
  showing = this;
  secondsLeft_ = std::max(0.0f, options_.seconds);
  previousTimeScale_ = engine::Time::timeScale;
  engine::Time::timeScale = 0;

  HouseAdCardContent content;
  content.finishLabel = FinishLabel(options_.kind);
  content.promotionPicture = CachedPicture(options_.promotion);
  if (options_.promotion) content.promotion = &*options_.promotion;
  look_ = BuildHouseAdCardLook(gameObject(), content);

  engine::Ref<HouseAdCard> self = this;
  look_.close->onClick.Subscribe([self] {
    if (!self) return;
    PlayButtonSound();
    self->Close();
  });
  look_.finish->onClick.Subscribe([self] {
    if (!self) return;
    PlayButtonSound();
    self->Close();
  });
  look_.action->onClick.Subscribe([self] {
    if (self) self->CallToAction();
  });
  inputToken_ = engine::Engine::Get().afterInput.Subscribe([self] {
    if (self) self->TakeBackKey();
  });
  Refresh();
}

bool HouseAdCard::canClose() const { return options_.kind == HouseAdCardOptions::Kind::Rewarded || countdownFinished(); }

void HouseAdCard::Start() {
  if (events_.shown) events_.shown();
}

void HouseAdCard::Update() {
  if (finished_) return;
  secondsLeft_ = std::max(0.0f, secondsLeft_ - engine::Time::unscaledDeltaTime);
  Refresh();
}

void HouseAdCard::Refresh() {
  const bool rewarded = options_.kind == HouseAdCardOptions::Kind::Rewarded;
  const bool done = countdownFinished();
  const int whole = static_cast<int>(std::ceil(secondsLeft_));
  look_.countdown->text = (rewarded ? "Reward in " : "Skip in ") + std::to_string(whole);
  look_.countdownFill->fillAmount = options_.seconds > 0 ? secondsLeft_ / options_.seconds : 0;
  look_.countdownPill->SetActive(!done);
  look_.finish->gameObject().SetActive(done);
  look_.close->gameObject().SetActive(canClose());
  engine::Text& note = *look_.note;
  note.gameObject().SetActive(rewarded);
  note.text = done ? "Reward earned!" : "Close now and the reward is lost";
  note.bold = done;
  note.fontSize = done ? 36 : 26;
  note.color = done ? engine::UiTheme::kGold : engine::UiTheme::kCreamShade;
}

void HouseAdCard::TakeBackKey() {
  engine::Input& input = engine::Engine::Get().input();
  if (!input.KeyPressed(engine::Key::Back)) return;
  input.ConsumeKey(engine::Key::Back);
  if (canClose()) Close();
}

void HouseAdCard::CallToAction() {
  PlayButtonSound();
  if (events_.clicked) events_.clicked();
  if (look_.showsPromotion) CUtils::OpenStore(options_.promotion->package);
}

void HouseAdCard::Close() {
  if (finished_) return;
  Finish();
  engine::Destroy(gameObject());
}

void HouseAdCard::OnDestroy() {
  // Destroyed without being closed (the engine shutting down): the one who opened it still
  // hears that it went.
  Finish();
}

void HouseAdCard::Finish() {
  if (finished_) return;
  finished_ = true;
  if (showing == this) showing = nullptr;
  engine::Time::timeScale = previousTimeScale_;
  if (engine::Engine::Exists()) engine::Engine::Get().afterInput.Unsubscribe(inputToken_);
  if (events_.closed) events_.closed(countdownFinished());
}

}  // namespace zindra
