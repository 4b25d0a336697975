/*
 * Builds a small running game for boss tests and drives it frame by frame. The constructor first
 * resets the state that outlives a scene, then creates the templates, the sound players, the
 * camera, the cannon and the level controller, and runs one frame so that tests start from a
 * settled scene. Tests then make a boss, throw balls at it and step until something happens. Every
 * step moves the engine and the audio on by the same fixed frame, and the sounds played meanwhile
 * are recorded for the tests to read.
 */
#include "tests/game/bosses/support/boss_scene.h"

#include <memory>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "game/art/game_templates.h"
#include "game/audio/sound.h"
#include "game/audio/sound_manager.h"
#include "game/bosses/boss_a1.h"
#include "game/bosses/camera_shake.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/c_progress.h"
#include "game/level/main_controller.h"
#include "game/level/score_number.h"
#include "game/progress/c_utils.h"

namespace zindra::test {

namespace {

engine::Engine::Config Seeded(uint64_t seed) {
  engine::Engine::Config config;
  config.seed = seed;
  return config;
}

// 400 samples at 8000 Hz make 0.05 s of silence; tests tell clips apart by name alone.
engine::AudioClipPtr Named(const std::string& name) {
  return engine::AudioClip::FromSamples(name, std::vector<float>(400, 0.0f), 8000);
}

// A clip's place here becomes its index in Sound::otherClips. The assertion below compares only
// the counts, so swapping two names still compiles but records sounds under the wrong names.
const char* kOthersNames[] = {"Shoot", "Hit", "Explosion", "Match", "FireBall", "MoveBack", "Pause", "Win",
                              "Fail", "ChangeColor", "Warming", "Text1", "Text2", "Text3", "Text4", "Boss1",
                              "Boss2", "Boss2_hit", "Boss3", "StarLevel", "BallHidden", "Bang", "Boss2_win",
                              "Boss2_Move", "Boss2_Het", "WinComplete", "FailOver", "Vatcan", "Gem", "Locked"};
static_assert(std::size(kOthersNames) == Sound::kOthersCount);

}  // namespace

BossScene::BossScene(Attacks level, uint64_t seed)
    : audio_(std::make_unique<engine::NullAudioBackend>()), engine_(Seeded(seed)) {
  // The cast is valid because the initializer above passed in a NullAudioBackend. audio_ owns it,
  // so this pointer must not be deleted or outlive audio_.
  backend_ = static_cast<engine::NullAudioBackend*>(&audio_.backend());
  GameState::Reset();
  SphereController::ResetStaticsForTests();
  // The portrait phone's play area, whatever a test before fitted it to.
  CUtils::SetPlayAreaHalfSize(kPlayArea);
  engine::Scene& scene = engine_.scene();
  CreateMonoUtils(scene);

  engine::GameObject& players = scene.CreateObject("Players");
  // The object stays inactive until the clip lists are filled, so both players become active with
  // complete lists.
  players.SetActive(false);
  Sound& sound = players.AddComponent<Sound>();
  sound.buttonClips = {Named("Click")};
  for (const char* name : kOthersNames) sound.otherClips.push_back(Named(name));
  SoundManager& voices = players.AddComponent<SoundManager>();
  voices.Sound = {Named("voice1")};
  voices.SoundHit = {Named("hit1")};
  voices.SoundShoot = {Named("shot2"), Named("shot3"), Named("shot4")};
  players.SetActive(true);

  camera_ = &scene.CreateObject("Main Camera");
  camera_->transform().SetPosition(kCameraAt);
  shake_ = &camera_->AddComponent<CameraShake>();
  cannon_ = &scene.CreateObject("Cannon");
  cannon_->SetTag("Cannon");
  cannon_->transform().SetPosition(kCannonAt);

  engine::GameObject& score = scene.CreateObject("ScoreNumber");
  score.AddComponent<ScoreNumber>().progress = &score.AddComponent<CProgress>();
  main_ = &scene.CreateObject("MainController").AddComponent<MainController>();
  main_->numPaths = 1;
  main_->attacks = std::make_shared<const Attacks>(std::move(level));
  Step();
  // Drops whatever the first frame played, so a test's record starts empty.
  ClearPlayed();
}

BossScene::~BossScene() = default;

void BossScene::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine_.Iterate(engine::Engine::kHeadlessFrame);
    audio_.Update(static_cast<float>(engine::Engine::kHeadlessFrame));
  }
}

// Adding 0.5 before the cast rounds to the nearest frame; a quotient of 5.9999 would otherwise
// lose one. At 60 frames a second, 0.1 s gives about 6.5 and runs 6 frames.
void BossScene::StepSeconds(float seconds) { Step(static_cast<int>(seconds / engine::Engine::kHeadlessFrame + 0.5)); }

// A condition that already holds still costs one frame, and with `maxFrames` 0 it is not looked
// at.
bool BossScene::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    Step();
    if (done()) return true;
  }
  return false;
}

BossA1& BossScene::Make(const std::string& name, const std::function<void(BossA1&)>& setup) {
  engine::GameObject* made = engine::Instantiate(name);
  BossA1* boss = made ? made->GetComponent<BossA1>() : nullptr;
  if (!boss) throw std::runtime_error("no boss template " + name);
  if (setup) setup(*boss);
  return *boss;
}

Sphere& BossScene::Throw(const BossA1& boss, BallType type) { return ThrowAt(boss.transform().position(), type); }

// The target's z is ignored: a target at (0, 2, -1) gets a ball starting at (0, -0.5, 0).
Sphere& BossScene::ThrowAt(engine::Vec3 target, BallType type) {
  Sphere* ball = SphereController::Spawn(type);
  if (!ball) throw std::runtime_error("no template for the shot");
  ball->transform().SetPosition({target.x, target.y - 2.5f, 0});
  ball->flyingDirection = {0, 1, 0};
  ball->Fly();
  return *ball;
}

// Compares with the count from before the throw, so it works for later hits too. The ball gets 60
// frames to arrive.
bool BossScene::Hit(BossA1& boss) {
  const int before = boss.hitCounter;
  Throw(boss);
  return StepUntil([&] { return boss.hitCounter > before; }, 60);
}

std::vector<std::string> BossScene::Played() const {
  std::vector<std::string> names;
  for (const auto& play : backend_->played()) names.push_back(play.clip);
  return names;
}

void BossScene::ClearPlayed() { backend_->ClearPlayed(); }

}  // namespace zindra::test
