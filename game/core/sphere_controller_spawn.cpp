// The spawner: the waves of the level played into this path, the balls it makes, and the
// colour chooser behind every randomly coloured ball.

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/time/timer.h"
#include "game/bosses/khien_ball.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/core/sphere_effects.h"
#include "game/core/trace.h"
#include "game/level/booster_follower.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"

namespace zindra {

namespace {

float Now() { return engine::Time::time; }

int TotalBalls(const SphereController& self) {
  return MainController::instance ? MainController::instance->GetTotalBalls() : self.Count();
}

// Kinds that MakeColourChanging leaves as they are, without using up one of the level's colour
// changes.
bool IsKeptKind(BallType kind) {
  return kind == BallType::Hidden || kind == BallType::Black || kind == BallType::Convat || kind == BallType::Conso;
}

// The template of a kind; none when the holder lacks it.
engine::Template TemplateFor(const MonoUtils& holder, BallType type, int& colorIndex) {
  // An index outside the list gives an empty template, which Spawn reports as an error and answers
  // with null.
  auto pick = [](const std::vector<engine::Template>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : engine::Template{};
  };
  switch (type) {
    case BallType::MultiColor: return holder.multiColor;
    case BallType::Bomb: return holder.bomb;
    case BallType::Color:
      // The drawn index goes back to the caller, so that the colorIndex stored on the ball matches
      // the template it was made from.
      colorIndex = engine::Random::Range(0, kNormalColourCount);
      return pick(holder.sphereColors, colorIndex);
    case BallType::Pusher: return holder.pusher;
    case BallType::Hidden: return holder.hidden;
    case BallType::Black: return holder.black;
    case BallType::Convat: return holder.convat;
    case BallType::Conso: return holder.ConSo;
    case BallType::BanhSet: return holder.BanhSet;
    case BallType::Trace: return {};
    // The enum value is used directly as the list index, so the order of holder.spheres has to
    // follow the order of the colours in BallType.
    default: return pick(holder.spheres, static_cast<int>(type));
  }
}

}  // namespace

// --- Making balls ----------------------------------------------------------------------

Sphere* SphereController::Spawn(std::optional<BallType> type) {
  const MonoUtils* holder = MonoUtils::instance;
  if (!holder) {
    engine::Log::Error("SphereController: no template holder in the scene; no ball is made");
    return nullptr;
  }
  BallType kind;
  if (type) {
    kind = *type;
  } else if (!currentTypes.empty()) {
    // Each listed colour has the same chance whatever its count: with 20 balls of one colour and 1
    // of another, both come up half the time.
    kind = currentTypes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(currentTypes.size())))].type;
  } else {
    kind = static_cast<BallType>(engine::Random::Range(0, static_cast<int>(holder->spheres.size())));
  }
  int colorIndex = 0;
  engine::Template what = TemplateFor(*holder, kind, colorIndex);
  engine::GameObject* object = what ? engine::Instantiate(what) : nullptr;
  Sphere* sphere = object ? object->GetComponent<Sphere>() : nullptr;
  if (!sphere) {
    engine::Log::Error(std::string("SphereController: no ball template for ") + std::string(BallTypeName(kind)));
    // An object without a Sphere is removed again, so a failed spawn leaves nothing behind in the
    // scene.
    if (object) engine::Destroy(*object);
    return nullptr;
  }
  // Drawing the concealed colour also moves lastSphere and sameSpheres on, so it affects the next
  // chain ball's colour.
  if (kind == BallType::Hidden) sphere->hiddenType = static_cast<BallType>(GetHiden());
  if (kind == BallType::Color) sphere->colorIndex = colorIndex;
  return sphere;
}

Sphere* SphereController::SpawnRandom() { return Spawn(static_cast<BallType>(GetNormalRandom())); }

Sphere* SphereController::Spawn(bool isLeader, std::optional<BallType> type) {
  Sphere* sphere = type ? Spawn(type) : SpawnRandom();
  if (!sphere) return nullptr;
  sphere->transform().SetParent(&transform());
  sphere->Init(*this);
  // The last ball is read before the new one is appended; afterwards this lookup would find the
  // new ball itself.
  if (!isLeader)
    if (Sphere* last = At(Count() - 1)) {
      sphere->SetLeader(last);
      sphere->CopyArgs(*last);
    }
  MakeColourChanging(*sphere, type);

  // The handler holds a Ref instead of a bare this, so a ball that outlives its controller finds
  // the reference empty and does nothing.
  engine::Ref<SphereController> self(this);
  sphere->onDestroyed += [self](Sphere& gone) {
    if (self) self->OnSphereDestroyed(gone);
  };
  sphere->Move();
  spheres.emplace_back(sphere);

  // Whatever is recorded here has to match what OnSphereDestroyed takes out: pushers by list,
  // normal colours by type, hidden balls by concealed colour. A mismatch would leave colours in
  // currentTypes that are no longer on the paths.
  if (type == BallType::Pusher)
    listPushers.emplace_back(sphere);
  else if (Corvane::Utils::IsNormalBall(*sphere))
    Add2ListTypes(sphere->type);
  else if (type == BallType::Hidden)
    Add2ListTypes(sphere->hiddenType);
  return sphere;
}

void SphereController::MakeColourChanging(Sphere& sphere, std::optional<BallType> kind) {
  ++ballSpawned;
  if (!attacks) return;
  const Attacks& level = *attacks;
  // The threshold rises with each change used. With minBallBetween2ColorBall at 20, the first can
  // come at ball 20, the second no earlier than ball 40. Every chain ball spawned here counts
  // toward it, pushers included.
  if (ballSpawned < level.minBallBetween2ColorBall * (changeColorBallCounter + 1) ||
      changeColorBallCounter >= level.numberChangeColorBallMax)
    return;
  // A lost draw leaves changeColorBallCounter alone, so the next ball tries again.
  if (engine::Random::value() > level.chanceSpawnChangeColorBall) {
    sphere.ballBoosterType = BallBoosterType::DestroyBossProtector;
    return;
  }
  if (kind && IsKeptKind(*kind)) return;
  ++changeColorBallCounter;
  // Tested after the counter goes up: a pusher that wins the draw uses up one change, though its
  // own colour stays.
  if (kind == BallType::Pusher) return;
  sphere.AutoChangeColor(level.changeColorRate);
  if (const MonoUtils* holder = MonoUtils::instance; holder && holder->changeColorFX)
    if (engine::GameObject* marker = engine::Instantiate(holder->changeColorFX, sphere.transform().position()))
      if (auto* follower = marker->GetComponent<BoosterFollower>())
        follower->Init(sphere.transform(), sphere.ballBoosterType);
}

// --- The colour chooser ----------------------------------------------------------------

namespace {

// One step of the sequence both choosers share: an offset from the previous colour, 0 (keep
// it) weighted by sameBallCoef against 100 for each of the four others, with a forced change
// once a run would pass maxSameBalls. Among `colours` colours a non-zero offset always lands on
// another colour, so the run limit holds for any colour count; with all five colours the
// offset is the step itself.
int NextColour(int colours) {
  const Attacks* level = SphereController::attacks.get();
  const float keepWeight = level ? static_cast<float>(level->sameBallCoef) : 200.0f;
  const int maxSame = level ? level->maxSameBalls : 4;
  const float weights[kNormalColourCount] = {keepWeight, 100, 100, 100, 100};

  // With the fallback weight of 200 the range is 600, so the colour is kept one time in three. A
  // draw of 350 leaves 150 after the first weight and 50 after the second, which is below the
  // third, so the offset is 2.
  float r = (keepWeight + 400.0f) * engine::Random::value();
  // Stands when the loop finds no slot, which can happen if the draw lands on the very top of the
  // range.
  int offset = kNormalColourCount - 1;
  for (int k = 0; k < kNormalColourCount; ++k) {
    if (r < weights[k]) {
      offset = k;
      break;
    }
    r -= weights[k];
  }
  if (offset == 0)
    ++SphereController::sameSpheres;
  else
    SphereController::sameSpheres = 1;
  // With a limit of 4, a fifth equal colour would bring the run to 5; the offset is then redrawn
  // from 1 to 4 and a new run starts at 1.
  if (SphereController::sameSpheres > maxSame) {
    SphereController::sameSpheres = 1;
    offset = engine::Random::Range(1, kNormalColourCount);
  }

  // Folds offsets 1 to 4 into the steps that exist: with 3 colours they become 1, 2, 1, 2. A
  // single colour takes step 0, which also avoids a remainder by zero.
  int step = offset == 0 || colours <= 1 ? 0 : (offset - 1) % (colours - 1) + 1;
  // The previous colour can lie outside the current range, since hidden balls draw from all five.
  // A last colour of 4 with step 0 among 3 colours becomes 4 % 3 = 1.
  int colour = (std::max(SphereController::lastSphere, 0) + step) % colours;
  SphereController::lastSphere = colour;
  return colour;
}

}  // namespace

int SphereController::GetNormalRandom() { return NextColour(ColourCount()); }

// Uses the full colour count even when the level's chain balls are limited to fewer.
int SphereController::GetHiden() { return NextColour(kNormalColourCount); }

// The fallback is worked out on each call and not stored, so soluongmauball stays zero until
// RandomWaveTokens sets it. If the written waves name colours up to value 2, the result is 3.
int SphereController::ColourCount() {
  int colours = soluongmauball;
  if (colours <= 0 && attacks) {
    for (const Attack& wave : attacks->attacks) {
      if (wave.listBalls.empty()) {
        colours = wave.SoLuongMauBall;
        break;
      }
    }
    if (colours <= 0) {
      for (const Attack& wave : attacks->attacks)
        for (const SpawnBall& ball : ParseSpawnString(wave.listBalls))
          if (ball.pick == SpawnPick::Kind && Corvane::Utils::IsNormalBall(ball.type))
            colours = std::max(colours, static_cast<int>(ball.type) + 1);
    }
  }
  if (colours <= 0) colours = kNormalColourCount;
  // NextColour divides by this number, so it must be at least 1.
  return std::clamp(colours, 1, kNormalColourCount);
}

// --- The spawn routine -----------------------------------------------------------------

std::optional<BallType> SphereController::TokenKind(const SpawnBall& token) {
  switch (token.pick) {
    case SpawnPick::Kind: return token.type;
    // Drawn once per token, so a token that makes two balls gives both the same colour. A chooser
    // token returns no value, and each of its balls draws its own.
    case SpawnPick::UniformColour: return static_cast<BallType>(engine::Random::Range(0, kNormalColourCount));
    case SpawnPick::ColourChooser: return std::nullopt;
  }
  return std::nullopt;
}

// Besides building the tokens this changes shared state: it sets the colour count and restarts the
// chooser from a random colour, which also affects the other path's next draws.
std::vector<SpawnBall> SphereController::RandomWaveTokens(const Attack& wave) {
  KhoangCachBall = wave.KhoangCachBall;
  soluongmauball = wave.SoLuongMauBall;
  lastSphere = engine::Random::Range(0, kNormalColourCount);
  // Range leaves out its upper bound, so the + 1 makes ballTo itself possible.
  const int size = engine::Random::Range(wave.ballFrom, wave.ballTo + 1);

  std::vector<std::string> tokens;
  auto add = [&](int count, const std::string& token) {
    for (int k = 0; k < count; ++k) tokens.push_back(token);
  };
  add(wave.numHidden, "h");
  add(wave.numBlack, "b");
  add(wave.Convat, "u");
  add(wave.ConSo, "v");
  for (int k = 0; k < wave.Ice; ++k) {
    if (wave.isRamdomIce)
      tokens.push_back("i" + std::to_string(engine::Random::Range(1, 5)));
    else if (engine::Random::value() <= static_cast<float>(wave.IceCover))
      tokens.push_back("i" + std::to_string(wave.IceCover));
  }
  for (int k = 0; k < wave.Protect; ++k) {
    if (wave.isRamdomProtectCover)
      tokens.push_back("p" + std::to_string(engine::Random::Range(1, 3)));
    else if (engine::Random::value() <= static_cast<float>(wave.ProtectCover))
      tokens.push_back("p" + std::to_string(wave.ProtectCover));
  }
  // Plain balls fill what the special ones leave: a size of 30 with 2 hidden and 3 ice gives 25.
  // If the special ones exceed the size the count is negative and add does nothing, so the wave is
  // longer than the size drawn.
  add(size - wave.numHidden - wave.numBlack - wave.Ice - wave.Convat - wave.Protect - wave.ConSo, "n");

  // A backward shuffle: each place swaps with itself or an earlier one. It is needed because the
  // tokens were added kind by kind.
  for (int k = static_cast<int>(tokens.size()) - 1; k >= 1; --k)
    std::swap(tokens[static_cast<size_t>(k)], tokens[static_cast<size_t>(engine::Random::Range(0, k + 1))]);

  std::vector<SpawnBall> balls;
  // Going through the token parser gives random waves the same form as written ones; a token it
  // can't read is dropped.
  for (const std::string& token : tokens)
    if (std::optional<SpawnBall> ball = ParseSpawnToken(token)) balls.push_back(*ball);
  return balls;
}

engine::Routine SphereController::SpawnRoutine() {
  // The configuration stays alive while this routine runs, whatever the statics do.
  const std::shared_ptr<const Attacks> level = attacks;
  co_await engine::WaitForSeconds(0.5f);
  sphere_fx::Play(Sound::Others::StarLevel);
  if (const MonoUtils* holder = MonoUtils::instance) {
    int paths = MainController::instance ? MainController::instance->numPaths : level->numPaths;
    // The number of paths counts from 1 and the list from 0, so two paths use entry 1.
    if (paths >= 1 && paths <= static_cast<int>(holder->trace.size()))
      if (engine::GameObject* marker = engine::Instantiate(holder->trace[static_cast<size_t>(paths - 1)]))
        if (Trace* trace = marker->GetComponent<Trace>()) trace->Init(*this);
  }
  co_await engine::WaitForSeconds(3.0f);

  for (size_t w = 0; w < level->attacks.size(); ++w) {
    const Attack& wave = level->attacks[w];

    // The clock is static, so when the other path's controller begins a wait, this one's delay is
    // measured from that moment too.
    beginDelayTime = Now();
    auto mayStart = [this, delay = wave.delay] { return TotalBalls(*this) == 0 || Now() - beginDelayTime > delay; };
    // Tested before waiting, so a wave that may start at once doesn't enter the wait.
    if (!mayStart()) co_await engine::WaitUntil(mayStart);
    // The second path holds back its first wave by 4 to 7 whole seconds.
    if (w == 0 && index == 1) co_await engine::WaitForSeconds(static_cast<float>(engine::Random::Range(4, 8)));
    auto paused = [this] { return GameState::pauseByItem && Count() > 0; };
    if (paused()) co_await engine::WaitWhile(paused);
    // The balls already on the path must first clear the entrance, so that the new group starts
    // apart from them.
    while (GameState::IsBackwarding() || (Count() > 0 && DistanceToLast() < Sphere::ROOM_FOR_ONE))
      co_await engine::WaitForSeconds(1.0f);

    const std::vector<SpawnBall> tokens =
        wave.listBalls.empty() ? RandomWaveTokens(wave) : ParseSpawnString(wave.listBalls);
    for (size_t j = 0; j < tokens.size(); ++j) {
      const std::optional<BallType> kind = TokenKind(tokens[j]);
      // The opening token makes a head here and then goes on to the ordinary spawn below, so it
      // usually yields two balls.
      if (j == 0) {
        Spawn(true, kind);
        endSlowDownTime = Now() + GetSlowDownTime();
      }
      if (KhoangCachBallRa) {
        Spawn(true, kind);
        endSlowDownTime = Now() + GetSlowDownTimeBall();
        // The flag falls 0.3 s later, so another token reached within that time opens a group as
        // well.
        engine::Timer::Schedule(*this, 0.3f, [this] { KhoangCachBallRa = false; });
      }

      // Read after the spawns above, so a pusher that has just opened a group counts as the last
      // ball and isn't followed by a second one.
      Sphere* last = At(Count() - 1);
      if (kind == BallType::Pusher && last && last->type == BallType::Pusher) continue;
      float room = DistanceToLast();
      // Less than one diameter would make the new ball overlap the last. On an empty path the
      // distance is huge, so there is no wait.
      while (room < Sphere::DIAMETER) {
        co_await engine::NextFrame();
        room = DistanceToLast();
      }
      // With room for a whole ball in between, the new ball could not touch the last one, so it
      // starts a group of its own.
      Sphere* made = Spawn(room >= Sphere::ROOM_FOR_ONE, kind);
      if (made) {
        made->iceLayer = tokens[j].ice;
        made->protectLayer = tokens[j].protect;
      }
    }
    // The closing pusher follows the wave's last ball. On an empty path it would have nothing to
    // follow and is left out.
    if (Count() > 0) Spawn(false, BallType::Pusher);
  }
  // Set before the count is tested, with no wait in between: if the path is already empty it
  // completes here, otherwise OnSphereDestroyed completes it when the last ball leaves.
  completeSpawning = true;
  showbom = true;
  // Everything was cleared before the last wave ended (or it had no balls): nothing is left
  // to leave the path, so it is clear now.
  if (Count() == 0) CompletePath(nullptr);
}

engine::Routine SphereController::ShieldRoutine() {
  const std::shared_ptr<const Attacks> level = attacks;
  while (soluongKhien > 0) {
    co_await engine::WaitForSeconds(engine::Random::Range(level->time_min, level->time_max));
    const MonoUtils* holder = MonoUtils::instance;
    const WaypointPath& path = Waypoints();
    // The list must hold a template for every colour, because the draw below indexes it without
    // another check.
    if (holder && holder->shieldPrefab.size() >= static_cast<size_t>(kNormalColourCount) && !path.empty()) {
      const engine::Template& shield = holder->shieldPrefab[static_cast<size_t>(engine::Random::Range(0, kNormalColourCount))];
      const int point = engine::Random::Range(0, path.Count());
      if (engine::GameObject* made = engine::Instantiate(shield, path[point] + engine::Vec3(0, 0, -0.3f)))
        if (KhienBall* laid = made->GetComponent<KhienBall>()) {
          laid->controller = this;
          laid->index = point;
        }
    }
    // Counted down even when no shield could be laid, so the routine ends after a fixed number of
    // rounds.
    --soluongKhien;
  }
}

}  // namespace zindra
