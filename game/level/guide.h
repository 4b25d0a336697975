#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace zindra {

// One hint panel of the scene. Once dismissed, its kind is remembered as done in the
// settings ("is_guide_<Type name>_done") so later levels can skip it.
class Guide : public engine::Component {
 public:
  // Stored by name, so a kind keeps its name and value once it has shipped.
  enum class Type : int32_t {
    SwitchBalls = 0,
    TipSkipBall = 1,
    TipSwitchBalls = 2,
    BeatBoss2 = 3,
    // What a level brings in, one hint per thing the player meets for the first time.
    HiddenBall = 4,
    IceCover = 5,
    ProtectCover = 6,
    BlackBall = 7,
    CreatureBall = 8,
    NumberBall = 9,
    ColourChangingBall = 10,
    Shield = 11,
    TwoPointSpot = 12,
    Flower = 13,
    StandingStone = 14,
    FrogMouth = 15,
    PearlShell = 16,
    SlidingCannon = 17,
  };
  static constexpr float kNeverHide = -1;

  Type type = Type::SwitchBalls;
  // The panel, active while the hint shows.
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Text> messageText;
  // Seconds after Show before the hint dismisses itself; kNeverHide keeps it up.
  float autoHideAfterTime = kNeverHide;

  void Show();
  // Hides the panel and stores the hint as done; the panel's close control calls it too.
  void Done();
  void SetMessage(std::string_view message);

  static void SetDone(Type type, bool isDone);
  static bool IsDone(Type type);
  // The name as written in the enumeration, which the settings key uses.
  static std::string_view TypeName(Type type);
};

}  // namespace zindra
