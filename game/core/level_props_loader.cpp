/*
 * Reads the props of a level into LevelProp records and checks the finished records. An entry is
 * read in a fixed order: its kind, then a flower's shot, then the fields those two choose, and
 * last the search for fields that belong to other kinds. CheckProps works on the records alone, so
 * it needs no JSON and names a prop by its index in the list.
 */
#include "game/core/level_props_loader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "game/core/level_config.h"

namespace zindra {

namespace {

// Where a finger can press: the play area of the portrait screen.
constexpr float kFieldHalfWidth = 3.6f, kFieldHalfHeight = 6.4f;
// A homing shot slower than this would take minutes to cross the board.
constexpr float kMinHomingSpeed = 0.1f;
// A shot shorter-lived than this is gone before a ball could reach it.
constexpr float kMinShotLifetime = 1;

// Every field some kind of prop takes, besides kind and position.
constexpr std::string_view kPropFields[] = {"shot", "delayBeforeFiring", "shotLifetime", "dixuong", "velocity",
                                            "speed", "target", "a", "b", "closedSeconds", "openSeconds"};

// Must name the same fields that ReadFieldsOfKind reads. One read there but left out here would be
// reported as foreign although it was used; one named here but not read there would be left for
// Finish() to report as unknown. A new field also belongs in kPropFields.
std::vector<std::string_view> FieldsOf(const LevelProp& p) {
  switch (p.kind) {
    case PropKind::Flower:
      if (p.shot == FlowerShotKind::Falling) return {"shot", "delayBeforeFiring", "shotLifetime", "dixuong", "velocity"};
      return {"shot", "delayBeforeFiring", "shotLifetime", "speed", "target"};
    case PropKind::TimedObstacle: return {"a", "b"};
    case PropKind::Pearl: return {"closedSeconds", "openSeconds"};
    case PropKind::TwoPointSpot:
    case PropKind::HoleMouth: return {};
  }
  return {};
}

std::string KindText(const LevelProp& p) {
  std::string text = "a " + std::string(PropKindName(p.kind));
  if (p.kind == PropKind::Flower) text += p.shot == FlowerShotKind::Falling ? " with falling shots" : " with homing shots";
  return text;
}

// Expects p.kind and p.shot to be final, since they choose the fields. A field the file leaves out
// keeps the default of LevelProp.
void ReadFieldsOfKind(JsonFields& f, LevelProp& p) {
  switch (p.kind) {
    case PropKind::Flower:
      f.Float("delayBeforeFiring", p.delayBeforeFiring, kMinLevelInterval, kMaxLevelSeconds);
      f.Float("shotLifetime", p.shotLifetime, kMinShotLifetime, kMaxLevelSeconds);
      if (p.shot == FlowerShotKind::Falling) {
        f.Float("dixuong", p.dixuong, -kMaxLevelCoordinate, kMaxLevelCoordinate);
        f.Vec3("velocity", p.velocity);
      } else {
        // The speed may be left out because the record has a usable default of 2; a place to fly
        // to has none, so the file must give it.
        f.Require("target");
        f.Vec3("target", p.target);
        f.Float("speed", p.speed, kMinHomingSpeed, kMaxLevelMoveSpeed);
      }
      return;
    case PropKind::TimedObstacle:
      f.Int("a", p.a, 0, static_cast<int>(kMaxLevelSeconds));
      f.Int("b", p.b, 0, static_cast<int>(kMaxLevelSeconds));
      return;
    case PropKind::Pearl:
      f.Float("closedSeconds", p.closedSeconds, 0, kMaxLevelSeconds);
      f.Float("openSeconds", p.openSeconds, 0, kMaxLevelSeconds);
      return;
    case PropKind::TwoPointSpot:
    case PropKind::HoleMouth: return;
  }
}

void ReadProp(JsonFields& f, LevelProp& p) {
  f.Require("kind");
  f.Require("position");
  // Empty until a known name is read, which tells a missing or refused kind from a real flower,
  // the default kind of the record.
  std::optional<PropKind> kind;
  f.Enum<std::optional<PropKind>>("kind", kind,
                                  {{"flower", PropKind::Flower},
                                   {"twoPointSpot", PropKind::TwoPointSpot},
                                   {"timedObstacle", PropKind::TimedObstacle},
                                   {"holeMouth", PropKind::HoleMouth},
                                   {"pearl", PropKind::Pearl}});
  f.Vec3("position", p.position);
  // Claiming marks the fields as known, so Finish() does not add an error for each of them on top
  // of the one for the kind.
  if (!kind) {
    // Which fields belong is unknown: the kind's error says it all.
    for (std::string_view field : kPropFields) f.Claim(field);
    return;
  }
  p.kind = *kind;
  // Read before the two calls that branch on it. A refused shot stays Falling, so the other fields
  // are then judged as those of a falling flower and a "target" is reported as well.
  if (p.kind == PropKind::Flower)
    f.Enum("shot", p.shot, {{"falling", FlowerShotKind::Falling}, {"homing", FlowerShotKind::Homing}});
  ReadFieldsOfKind(f, p);
  const std::vector<std::string_view> own = FieldsOf(p);
  std::string takes;
  for (std::string_view field : own) takes += (takes.empty() ? "" : ", ") + std::string(field);
  // Claim both tests for a foreign field and marks it, so it is reported here and not again by
  // Finish(). A pearl with "a" gets "not a field of a pearl (it takes kind, position,
  // closedSeconds, openSeconds)".
  for (std::string_view field : kPropFields) {
    if (std::find(own.begin(), own.end(), field) != own.end() || !f.Claim(field)) continue;
    f.Error(f.Path(field), "not a field of " + KindText(p) + " (it takes kind, position" +
                               (takes.empty() ? "" : ", " + takes) + ")");
  }
}

// The border counts as on the field: x = 3.6 passes, x = 3.7 does not.
bool OnField(engine::Vec3 p) { return std::fabs(p.x) <= kFieldHalfWidth && std::fabs(p.y) <= kFieldHalfHeight; }

}  // namespace

// These names go into error texts and must match the ones ReadProp accepts.
const char* PropKindName(PropKind kind) {
  switch (kind) {
    case PropKind::Flower: return "flower";
    case PropKind::TwoPointSpot: return "twoPointSpot";
    case PropKind::TimedObstacle: return "timedObstacle";
    case PropKind::HoleMouth: return "holeMouth";
    case PropKind::Pearl: return "pearl";
  }
  return "prop";
}

void ReadProps(JsonFields& f, std::vector<LevelProp>& props) {
  // The reference to the new record stays valid while ReadProp fills it, because nothing is added
  // to the list until it returns.
  f.ObjectList("props", kMaxLevelProps, [&](JsonFields& prop, size_t) { ReadProp(prop, props.emplace_back()); });
}

std::vector<LevelError> CheckProps(const std::vector<LevelProp>& props, const std::string& file) {
  std::vector<LevelError> errors;
  for (size_t i = 0; i < props.size(); ++i) {
    const LevelProp& p = props[i];
    const std::string at = "props[" + std::to_string(i) + "]";
    // A y velocity of 0 is refused too, as such a shot would fly level and never reach its line.
    if (p.kind == PropKind::Flower && p.shot == FlowerShotKind::Falling && p.velocity.y >= 0)
      errors.push_back({file, at + ".velocity",
                        "value out of range: a falling shot needs a y velocity below 0 to come down to dixuong"});
    if (p.kind == PropKind::TwoPointSpot && !OnField(p.position))
      errors.push_back({file, at + ".position",
                        "value out of range: a spot must lie on the play field (x within -3.6 to 3.6, y within "
                        "-6.4 to 6.4) for a finger to press it"});
  }
  return errors;
}

}  // namespace zindra
