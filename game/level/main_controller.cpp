/*
 * Runs one level from its start to its saved result. StartLevel publishes the configuration,
 * builds the chains, boss and props and resets counters; after that, shots, explosions, lost balls
 * and cleared paths report in through the public methods. Winning and losing both end in
 * OnComplete, which fixes the status at once but leaves the result to GiveResult until the last
 * flying bonus has landed. Status, isWin and the count of bonuses in flight are the shared state
 * that keeps late events from changing a finished level.
 */
#include "game/level/main_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/time/time.h"
#include "engine/time/timer.h"
#include "engine/ui/text.h"
#include "game/audio/music.h"
#include "game/audio/sound.h"
#include "game/core/game_state.h"
#include "game/core/level_loader.h"
#include "game/core/paths.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/toast.h"
#include "game/level/bonus_flight.h"
#include "game/level/c_progress.h"
#include "game/level/compliment.h"
#include "game/level/guide_controller.h"
#include "game/level/kind_hints.h"
#include "game/level/items/item_drop.h"
#include "game/level/items/pick_up_flights.h"
#include "game/level/level_props_spawn.h"
#include "game/level/mono_utils.h"
#include "game/level/moving_boss_spawn.h"
#include "game/level/ruby_counter.h"
#include "game/level/score_number.h"
#include "game/level_dialogs/complete_dialog.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/c_utils.h"
#include "game/progress/corvane_utils.h"
#include "game/progress/currency_controller.h"
#include "game/progress/level_controller.h"

namespace zindra {

namespace {

void PlaySound(Sound::Others sound) {
  if (Sound::instance) Sound::instance->Play(sound);
}

// Opens a dialog of the scene when the scene has both the controller and that dialog.
void ShowSceneDialog(DialogType type) {
  DialogController* dialogs = DialogController::instance;
  if (!dialogs || !dialogs->baseDialogs[static_cast<size_t>(type)]) return;
  dialogs->ShowDialog(type, DialogShow::REPLACE_CURRENT);
}

}  // namespace

void MainController::Awake() { instance = this; }

void MainController::Start() {
  if (DialogController::instance) {
    // Kept so that OnDestroy unsubscribes from the same controller, even if the static instance
    // has changed by then.
    dialogs_ = DialogController::instance;
    backKeyToken_ = dialogs_->onBackWithoutDialog.Subscribe([this] { OnBackKey(); });
  }
  // A level handed over through StartLevel before the first frame has already set `attacks`;
  // loading would replace it.
  if (!loadCurrentLevel || attacks) return;
  const int current = LevelController::GetCurrentLevel();
  LevelLoadResult loaded = LoadLevel(current, levelsDir);
  if (!loaded.ok()) {
    for (const LevelError& e : loaded.errors) engine::Log::Error(FormatLevelError(e));
    LeaveUnplayableLevel("Level " + std::to_string(current) + " could not be loaded.");
    return;
  }
  StartLevel(std::make_shared<const Attacks>(std::move(*loaded.attacks)), current);
}

void MainController::OnDestroy() {
  // The subscribed callback captures `this`, so it must not outlive the component.
  if (dialogs_) dialogs_->onBackWithoutDialog.Unsubscribe(backKeyToken_);
  if (instance == this) instance = nullptr;
}

void MainController::LeaveUnplayableLevel(const std::string& why) {
  // Nothing to play, so nothing can finish the level: it must not count as played.
  status = Status::Completed;
  isWin = false;
  if (Toast::instance) Toast::instance->ShowMessage(why, 2.0f);
  engine::Engine::Get().LoadScene(kMapSceneIndex);
}

void MainController::StartLevel(std::shared_ptr<const Attacks> config, int levelNumber) {
  level = levelNumber;
  if (myLevel) myLevel->text = "Lv:" + std::to_string(level);
  attacks = std::move(config);
  numItems = 0;
  lastItemTime = kNoItemYet;
  numItemsCollected = numGemsCollected = numBoostersUsed = 0;
  // A configured count of 0 still gives one path, and one above Paths::kMaxPaths is cut to it;
  // only a null configuration gives none.
  numPaths = attacks ? std::clamp(attacks->numPaths, 1, Paths::kMaxPaths) : 0;
  // Set before the chain controllers are made, so they find the configuration whenever they first
  // look.
  SphereController::attacks = attacks;
  if (!sphereControllersObject) sphereControllersObject = &engine::Engine::Get().scene().CreateObject("SphereControllers");
  sphereControllers.clear();
  for (int i = 0; i < numPaths; ++i) {
    SphereController& chain = sphereControllersObject->AddComponent<SphereController>();
    chain.index = i;
    sphereControllers.emplace_back(&chain);
  }
  isSpawnedBossBienHinh = false;
  numBossHits = numBlockedShots = 0;
  bossBeaten = false;
  SpawnBoss();
  if (attacks) {
    SpawnLevelProps(attacks->props);
    SpawnMovers(*attacks);
  }
  // The level's score goal becomes the full length of the bar, from which ReachedStars later reads
  // the marks.
  if (CProgress* bar = Progress(); bar && attacks) bar->maxProgress = static_cast<float>(attacks->score);
  GameState::Init();
  engine::Timer::Schedule(*this, 1.0f, [] {
    // Main1 twice as often as Main3.
    constexpr Music::Type kTracks[] = {Music::Type::Main1, Music::Type::Main1, Music::Type::Main3};
    if (Music::instance) Music::instance->Play(kTracks[engine::Random::Range(0, 3)]);
  });
  ShowStartHint();
  Corvane::UtilsProgress::IncreaseNumAttempts(level);
  GameState::pauseGame = false;
}

// The order of the tests matters: levels 3, 5 and 7 open the hint even when it is done, levels 24,
// 28 and so on do not open it at all, and others, such as 20 or 22, open it until it is done.
bool MainController::ShowsSwitchBallsHint(int levelNumber, bool bossTwoLevel, bool hintDone) {
  if (bossTwoLevel) return false;
  if (levelNumber == 3 || levelNumber == 5 || levelNumber == 7) return true;
  if (levelNumber >= 21 && levelNumber % 4 == 0) return false;
  return !hintDone;
}

std::optional<Guide::Type> MainController::StartHint(int levelNumber, const Attacks* level,
                                                     const std::function<bool(Guide::Type)>& isDone) {
  const bool bossTwo = level && level->boss2;
  // The starts where the swap hint would never open stay free of every hint.
  if (!ShowsSwitchBallsHint(levelNumber, bossTwo, false)) return std::nullopt;
  // Something new on the board matters more than the swap, which waits for a later start.
  if (level)
    if (std::optional<Guide::Type> kind = NewKindHint(*level, isDone)) return kind;
  if (ShowsSwitchBallsHint(levelNumber, bossTwo, isDone(Guide::Type::TipSwitchBalls))) return Guide::Type::TipSwitchBalls;
  return std::nullopt;
}

void MainController::ShowStartHint() {
  const std::optional<Guide::Type> hint = StartHint(level, attacks.get(), Guide::IsDone);
  if (hint && GuideController::instance) GuideController::instance->Show(*hint);
}

void MainController::OnBackKey() {
  if (status == Status::Playing) ShowSceneDialog(DialogType::Pause);
}

CProgress* MainController::Progress() const {
  if (progress) return progress.get();
  return ScoreNumber::instance ? ScoreNumber::instance->progress.get() : nullptr;
}

int MainController::ReachedStars() const {
  const CProgress* bar = Progress();
  return bar ? bar->GetReachedTarget() : 0;
}

void MainController::OnCannonShoot() {
  // Compare before overwriting: lastShootTime is still the previous shot's here. With a shot at
  // 10, an explosion at 10.6 and a shot at 12 the series goes on; if nothing explodes before the
  // shot at 14, 10.6 < 12 resets it.
  if (lastSuccessShootTime < lastShootTime) numContinuousExplode = 0;
  lastShootTime = engine::Time::time;
}

// The shooter keeps lastShootTime itself at every shot; a shot is a new value of it.
void MainController::Update() {
  // Both times begin at -1, so nothing is counted before the first shot.
  if (lastShootTime == countedShootTime_) return;
  countedShootTime_ = lastShootTime;
  ++numShots;
}

void MainController::IncreaseFallingHole() {
  ++numBallFallHoles;
  // The equality test lets the offer open once, as the count passes five; a level already won gets
  // no offer.
  if (numBallFallHoles == 5) {
    if (isWin) return;
    isWin = false;
    OnPreComplete();
    engine::Timer::Schedule(*this, 2.0f, [this] { overnomore = 1; });
  } else if (numBallFallHoles == 8 && overnomore == 1) {
    OnComplete();
    overnomore = 0;
    isWin = false;
  }
}

void MainController::OnPreComplete() {
  if (status == Status::Completed) return;
  ShowSceneDialog(DialogType::PromoteQuit);
}

void MainController::SetCompleteTime(float t) { completeTime = std::max(completeTime, t); }

void MainController::OnCompletePath(int /*pathIndex*/) {
  // Once the result is out (lost by the holes), a path emptying afterwards changes nothing.
  if (status == Status::Completed) return;
  // Only the call that brings the count up to numPaths goes on; with two paths, the first one
  // cleared stops here.
  if (++numCompletePaths != numPaths) return;
  isWin = true;
  // Time left of the bonus display: a completeTime of 12.5 at game time 11 delays the result by
  // 1.5 seconds, and one already past gives it at once.
  const float wait = completeTime - engine::Time::time;
  if (wait <= 0)
    OnComplete();
  else
    engine::Timer::Schedule(*this, wait, [this] { OnComplete(); });
}

void MainController::OnWin() {
  // A boss beaten after the level was lost changes nothing: the result is out.
  if (status == Status::Completed) return;
  // Set before the delay, so a fifth ball lost during it does not open the continue offer.
  isWin = true;
  engine::Timer::Schedule(*this, 1.5f, [this] { OnComplete(); });
}

int MainController::GetTotalBalls() const {
  int total = 0;
  for (const engine::Ref<SphereController>& chain : sphereControllers)
    if (chain) total += chain->Count();
  return total;
}

void MainController::GiveCompliment(const std::vector<Sphere*>& explodedBalls) {
  lastSuccessShootTime = engine::Time::time;
  ++numContinuousExplode;
  // Refreshed before DropStarGem, which compares it with the gems already dropped.
  numStars = ReachedStars();
  if (!DropStarGem()) return;

  const int n = static_cast<int>(explodedBalls.size());
  const ComplimentAward award = ComplimentFor(n, numContinuousExplode);
  if (!award.compliment) return;
  if (Compliment* display = compliment ? compliment.get() : Compliment::instance) display->DoTask(*award.compliment);
  if (award.bonusScore > 0 && n > 0)
    GiveCompliment(explodedBalls[static_cast<size_t>(n / 2)]->transform().position(), award.bonusScore);
}

bool MainController::DropStarGem() {
  // `stargem` counts the gems dropped so far. The first star with 0 drops one and makes it 1, the
  // second makes it 2, and the third wraps it to 0; with three stars and 0 no line matches, so the
  // sequence ends.
  const bool due = (numStars == 1 && stargem == 0) || (numStars == 2 && stargem == 1) || (numStars == 3 && stargem == 2);
  if (!due) return true;
  if (!attacks) return true;
  // A first spot within 0.00001 of the origin counts as no spot. `stargem` does not advance then,
  // so the gem stays due at the next explosion.
  const std::vector<engine::Vec3>& spots = attacks->GemPosition;
  // A level without gem spots gets no gem; that explosion gets no compliment either.
  if (spots.empty() || spots.front().SqrMagnitude() < 1e-10f) return false;
  const engine::Vec3 at = spots[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(spots.size())))];
  if (MonoUtils::instance && MonoUtils::instance->ItemGem) engine::Instantiate(MonoUtils::instance->ItemGem, at);
  PlaySound(Sound::Others::Gem);
  stargem = (stargem + 1) % 3;
  return true;
}

// Every test before the position check returns without touching the counters, so a run that is too
// short, unlucky or too early costs nothing from maxItems and does not restart the gap.
void MainController::SpawnRandomItem(const std::vector<Sphere*>& explodedBalls) {
  if (!attacks || explodedBalls.empty()) return;
  const ItemConfig& config = attacks->itemConfig;
  if (static_cast<int>(explodedBalls.size()) < config.minExplodeBalls) return;
  if (static_cast<float>(engine::Random::Range(0, 100)) > config.randomCoef) return;
  if (numItems >= config.maxItems) return;
  const float now = engine::Time::time;
  // With a gap of 5 and the last drop at 20, nothing comes before 25.
  if (lastItemTime + config.gapTime > now) return;
  // Lower z is nearer the viewer, so the item lies in front of the balls it comes from.
  const engine::Vec3 at = explodedBalls[explodedBalls.size() / 2]->transform().position() - engine::Vec3{0, 0, 0.3f};
  const engine::Vec2 area = CUtils::PlayAreaHalfSize();
  // Too near the edge a shot could hardly reach it: that drop is spent all the same.
  if (std::fabs(at.x) < area.x - 0.3f && std::fabs(at.y) < area.y - 1.0f)
    if (const MonoUtils* holder = MonoUtils::instance)
      if (const int kind = ItemDrop::ChooseKind(numPaths, holder->items.size()); kind >= 0)
        engine::Instantiate(holder->items[static_cast<size_t>(kind)], at);
  ++numItems;
  lastItemTime = now;
}

void MainController::BigExplode(const std::vector<Sphere*>& explodedBalls) {
  const MonoUtils* holder = MonoUtils::instance;
  // The long-run effect needs at least four balls, which also means MiddlePoint has balls to work
  // on.
  if (explodedBalls.size() < 4 || !holder || !holder->longSameExplosion) return;
  if (engine::GameObject* effect = engine::Instantiate(holder->longSameExplosion, MiddlePoint(explodedBalls)))
    engine::Destroy(*effect, 3.0f);
}

void MainController::GiveCompliment(engine::Vec3 position, int bonusScore) {
  // Once the level is over only the bonuses already flying count: a lost chain rolling in
  // may still set off explosions, and their bonuses would put the result off again.
  if (status == Status::Completed) return;
  // Counted before the flight starts, so that even a landing reported at once finds its own bonus
  // in the count.
  ++bonusesInFlight_;
  StartBonusFlight(*this, position, bonusScore, [this] { OnBonusLanded(); });
}

void MainController::OnBonusLanded() {
  --bonusesInFlight_;
  // The last landing releases the result that OnComplete held back. While the level is still being
  // played, landings only lower the count.
  if (bonusesInFlight_ == 0 && status == Status::Completed && !resultGiven_) GiveResult();
}

void MainController::GiveBonusGem(engine::Vec3 position, int amount) {
  // Without a balance object there is no flight and no hold, but the rubies are credited all the
  // same.
  if (gemTransforms) {
    const engine::Vec3 target = gemTransforms->transform().position();
    PickUpFlights::FlyGems(position, target);
    // The counter is told of the pending amount and its arrival time before the balance changes
    // below.
    if (RubyCounter::instance) RubyCounter::instance->Hold(amount, PickUpFlights::ArrivalSeconds(position, target));
  }
  CurrencyController::CreditBalance(amount);
}

void MainController::Backward() { RunBackward(Const::BACKWARD_TIME); }

void MainController::BackwardADS() { RunBackward(Const::BACKWARD_TIME_ADS); }

// The game-wide state begins before the chains roll back and ends after they have stopped, so it
// covers the whole time they move.
void MainController::RunBackward(float seconds) {
  GameState::BeginBackwarding();
  for (const engine::Ref<SphereController>& chain : sphereControllers)
    if (chain) chain->BeginBackwarding();
  PlaySound(Sound::Others::MoveBack);
  engine::Timer::Schedule(*this, seconds, [this] {
    for (const engine::Ref<SphereController>& chain : sphereControllers)
      if (chain) chain->EndBackwarding();
    GameState::EndBackwarding();
  });
}

void MainController::PauseByItem() {
  PlaySound(Sound::Others::Pause);
  StartRoutine(PauseRoutine());
}

engine::Routine MainController::PauseRoutine() {
  GameState::pauseByItem = true;
  for (const engine::Ref<SphereController>& chain : sphereControllers)
    if (chain) chain->StopAll();
  co_await engine::WaitForSeconds(Const::PAUSE_TIME);
  // The fixed time may run out while the board is still busy; the chains then stay stopped, with
  // pauseByItem set, until IsNormal holds.
  if (!GameState::IsNormal()) co_await engine::WaitUntil([] { return GameState::IsNormal(); });
  GameState::pauseByItem = false;
  for (const engine::Ref<SphereController>& chain : sphereControllers)
    if (chain) chain->Resume();
}

void MainController::ShowResultDialog() {
  DialogController* dialogs = DialogController::instance;
  if (!dialogs || !dialogs->baseDialogs[static_cast<size_t>(DialogType::Complete)]) return;
  // The dialog is fetched first and shown last, so its fields are filled in before it opens.
  Dialog* dialog = dialogs->GetDialog(DialogType::Complete);
  if (auto* result = dynamic_cast<CompleteDialog*>(dialog)) {
    result->numStars = numStars;
    result->score = resultScore;
    result->isWin = isWin;
    // Depends on whether the next level exists in the same directory, not on whether it is
    // unlocked.
    result->hasNextLevel = LevelInstalled(level + 1, levelsDir);
  }
  if (dialog) dialogs->ShowDialog(dialog, DialogShow::REPLACE_CURRENT);
}

void MainController::OnComplete() {
  if (status == Status::Completed) return;
  // Set even while bonuses fly: from here on no new bonus starts, and further calls return above.
  // With two in flight, the result comes at the second landing.
  status = Status::Completed;
  if (bonusesInFlight_ == 0) GiveResult();
}

void MainController::GiveResult() {
  // Set first, so neither a later landing nor StarsEarned sees a result still pending.
  resultGiven_ = true;
  // Stars and score must be read before ShowResultDialog, which copies them from these fields.
  numStars = ReachedStars();
  const CProgress* bar = Progress();
  // The bar's value comes first, then the score number, and 0 when the scene has neither.
  resultScore = bar ? static_cast<int>(bar->Current()) : (ScoreNumber::instance ? ScoreNumber::instance->Number() : 0);
  // What the board does after the result (the rest of a lost chain rolling in) earns
  // nothing, so the bar keeps the score the dialog shows.
  if (ScoreNumber::instance) ScoreNumber::instance->Close();
  ShowResultDialog();
  if (isWin) {
    LevelController::SetNumStar(level, numStars);
    // Only a win on the newest unlocked level opens another: winning 4 again with 9 unlocked
    // leaves 9.
    if (level == LevelController::GetUnlockLevel()) LevelController::SetUnlockLevel(level + 1);
    // Written at once: a won level must not depend on the game being paused or quit cleanly.
    CPlayerPrefs::Save();
    PlaySound(Sound::Others::Win);
  } else {
    PlaySound(Sound::Others::Fail);
  }
}

// Five balls give the one at index 2, four the point halfway between indices 1 and 2; an empty run
// gives a default vector.
engine::Vec3 MainController::MiddlePoint(const std::vector<Sphere*>& balls) {
  if (balls.empty()) return {};
  const size_t n = balls.size();
  if (n % 2 == 1) return balls[n / 2]->transform().position();
  return (balls[n / 2 - 1]->transform().position() + balls[n / 2]->transform().position()) * 0.5f;
}

MainController& StartChainLevel(engine::Scene& scene, std::shared_ptr<const Attacks> attacks, int level) {
  // The score and its bar come before the controller because StartLevel sets the bar's goal
  // through Progress(), which falls back on ScoreNumber's bar.
  if (!ScoreNumber::instance) {
    engine::GameObject& score = scene.CreateObject("ScoreNumber");
    ScoreNumber& number = score.AddComponent<ScoreNumber>();
    number.progress = &score.AddComponent<CProgress>();
  }
  MainController& controller = scene.CreateObject("MainController").AddComponent<MainController>();
  controller.StartLevel(std::move(attacks), level);
  return controller;
}

}  // namespace zindra
