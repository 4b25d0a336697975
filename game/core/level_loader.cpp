/*
 * Loads a level from JSON and gives back either complete settings or a list of errors. LoadLevel
 * builds the path for LoadLevelFile, which reads the bytes and hands them to LoadLevelText; that
 * runs ParseLevelJson, then ValidateLevel, and joins their errors. ParseLevelJson reads the
 * document through one JsonFields, passed down the Read functions, so their errors land in one
 * list. A field in error keeps its default and reading goes on, so one load can report many
 * problems. Finish must come after the last read, because it reports the keys that were not asked
 * for.
 */
#include "game/core/level_loader.h"

#include <cstdint>
#include <system_error>

#include "engine/core/json_parse.h"
#include "engine/storage/file_io.h"
#include "game/core/level_config_spawn.h"
#include "game/core/level_loader_fields.h"
#include "game/core/level_loader_movers.h"
#include "game/core/level_props_loader.h"
#include "game/core/level_validator.h"
#include "game/core/paths.h"

namespace zindra {

namespace {

constexpr const char* kRootField = "(root)";

// Reads one wave. Each numeric field is checked alone against its own limits; the spawn string
// gets a second check below, once it is stored.
void ReadAttack(JsonFields& f, Attack& a) {
  f.String("listBalls", a.listBalls, kMaxLevelSpawnStringLength);
  f.Int("KhoangCachBall", a.KhoangCachBall, 0, kMaxLevelWaypointIndex);
  f.Int("ballFrom", a.ballFrom, 0, kMaxLevelBallsPerWave);
  f.Int("ballTo", a.ballTo, 0, kMaxLevelBallsPerWave);
  f.Float("delay", a.delay, 0, kMaxLevelSeconds);
  f.Int("numHidden", a.numHidden, 0, kMaxLevelBallsPerWave);
  f.Int("numBlack", a.numBlack, 0, kMaxLevelBallsPerWave);
  f.Int("Convat", a.Convat, 0, kMaxLevelBallsPerWave);
  f.Int("ConSo", a.ConSo, 0, kMaxLevelBallsPerWave);
  f.Int("SoLuongMauBall", a.SoLuongMauBall, 1, kNormalColourCount);
  // Layer counts travel inside generated tokens as one digit.
  f.Int("IceCover", a.IceCover, 0, 9);
  f.Bool("isRamdomIce", a.isRamdomIce);
  f.Int("Ice", a.Ice, 0, kMaxLevelBallsPerWave);
  f.Int("ProtectCover", a.ProtectCover, 0, 9);
  f.Bool("isRamdomProtectCover", a.isRamdomProtectCover);
  f.Int("Protect", a.Protect, 0, kMaxLevelBallsPerWave);

  // The length limit on the string counts characters, so the number of balls needs its own check.
  // If the string was refused above, a.listBalls still has its default and these checks run on
  // that.
  const size_t tokens = SplitSpawnString(a.listBalls).size();
  if (tokens > static_cast<size_t>(kMaxLevelBallsPerWave))
    f.Error(f.Path("listBalls"), "value out of range: " + std::to_string(tokens) + " balls (at most " +
                                     std::to_string(kMaxLevelBallsPerWave) + " in a wave)");
  // Adds one error per bad token, so a string with three bad tokens gives three. Index and offset
  // count from 0 and are printed from 1.
  for (const MalformedSpawnToken& bad : FindMalformedSpawnTokens(a.listBalls))
    f.Error(f.Path("listBalls"), "malformed spawn token \"" + bad.token + "\" (token " + std::to_string(bad.index + 1) +
                                     ", character " + std::to_string(bad.offset + 1) + "): " + bad.reason);
}

void ReadItemConfig(JsonFields& f, ItemConfig& c) {
  f.Int("maxItems", c.maxItems, 0, kMaxLevelItems);
  f.Float("randomCoef", c.randomCoef, 0, 100);
  f.Int("minExplodeBalls", c.minExplodeBalls, 0, kMaxLevelBalls);
  f.Float("gapTime", c.gapTime, 0, kMaxLevelSeconds);
}

// Boss kinds 4, 6 and 7 share one set of fields under their own prefix.
struct PositionedBoss {
  // The members are references into the caller's Attacks, so reading through them fills the level
  // directly. Use it only while that Attacks exists.
  bool& on;
  bool& isSet;
  std::vector<engine::Vec3>& positions;
  float& fireSpeed;
  float& fireInterval;
  float& effectTime;
  int& heartStrength;
};

// Builds the keys from the number: 4 gives "boss4", "isSet4", "boss4_Positions", "boss4_FireSpeed"
// and so on. Passing `b` by value copies just the references, so the writes still reach the level.
void ReadPositionedBoss(JsonFields& f, int number, PositionedBoss b) {
  std::string n = std::to_string(number);
  std::string p = "boss" + n + "_";
  f.Bool("boss" + n, b.on);
  f.Bool("isSet" + n, b.isSet);
  f.Vec3List(p + "Positions", b.positions, 0, kMaxLevelPositions);
  f.Float(p + "FireSpeed", b.fireSpeed, 0, kMaxLevelMoveSpeed);
  // Intervals start at kMinLevelInterval, whereas speeds and effect times may be 0.
  f.Float(p + "FireInterval", b.fireInterval, kMinLevelInterval, kMaxLevelSeconds);
  f.Float(p + "EffectTime", b.effectTime, 0, kMaxLevelSeconds);
  f.Int(p + "HeartStrength", b.heartStrength, 1, kMaxLevelHealth);
}

// Reads the boss fields, which sit directly in the root object and not in one of their own. They
// are read whether or not the boss they belong to is switched on, so a bad value is reported even
// for a boss that is off.
void ReadBosses(JsonFields& f, Attacks& a) {
  f.Template("newBoss", a.newBoss);
  f.Bool("ringProtection", a.ringProtection);
  f.Vec3("ringProtectorOffset", a.ringProtectorOffset);
  f.Int("health", a.health, 1, kMaxLevelHealth);
  f.Float("movingSpeed", a.movingSpeed, 0, kMaxLevelMoveSpeed);
  f.Vec3List("worldMovingPoints", a.worldMovingPoints, 0, kMaxLevelPositions);
  f.Float("movingIdle", a.movingIdle, 0, kMaxLevelSeconds);
  f.Float("bulletSpeed", a.bulletSpeed, 0, kMaxLevelMoveSpeed);
  f.Float("fireDelay", a.fireDelay, kMinLevelInterval, kMaxLevelSeconds);
  // The skin values may be 0, unlike `health`, which must be at least 1.
  f.Int("HealthSkin2", a.HealthSkin2, 0, kMaxLevelHealth);
  f.Int("HealthSkin3", a.HealthSkin3, 0, kMaxLevelHealth);
  f.Int("HealthSkin4", a.HealthSkin4, 0, kMaxLevelHealth);
  f.Bool("HaveSkin", a.HaveSkin);
  f.Bool("HaveThreeSkin", a.HaveThreeSkin);
  f.Bool("FourSkin", a.FourSkin);
  f.Bool("FollowPlayer", a.FollowPlayer);
  f.Bool("FollowMirrorPlayer", a.FollowMirrorPlayer);
  f.Bool("isCover", a.isCover);
  f.Template("SpawnOtherBoss", a.SpawnOtherBoss);

  f.Template("newBlockChar", a.newBlockChar);
  f.Bool("blockCharCanShoot", a.blockCharCanShoot);
  f.Bool("issupport", a.issupport);
  f.Enum("blockCharBulletType", a.blockCharBulletType,
         {{"None", NEW_BULLET_TYPE::None},
          {"ChangeBallColor", NEW_BULLET_TYPE::ChangeBallColor},
          {"AutoChangeColor", NEW_BULLET_TYPE::AutoChangeColor},
          {"IceCover", NEW_BULLET_TYPE::IceCover}});
  f.Int("healthchar", a.healthchar, 1, kMaxLevelHealth);
  // The leading underscore is part of the key: "_movingSpeed" and "movingSpeed" are two separate
  // fields, and so are the other underscored pairs here.
  f.Float("_movingSpeed", a._movingSpeed, 0, kMaxLevelMoveSpeed);
  f.Vec3List("_worldMovingPoints", a._worldMovingPoints, 0, kMaxLevelPositions);
  f.Float("_bulletSpeed", a._bulletSpeed, 0, kMaxLevelMoveSpeed);
  f.Float("_fireDelay", a._fireDelay, kMinLevelInterval, kMaxLevelSeconds);

  // One name table serves both ball type fields, so a new BallType that levels may name is added
  // once. Note the spelling "Conso" here, against "ConSo" for the wave field.
  auto ballType = [&](std::string_view key, BallType& out) {
    // The names live in an array tied to this local list, so they last just for the call to f.Enum
    // below.
    std::initializer_list<std::pair<std::string_view, BallType>> names = {
        {"Sphere1", BallType::Sphere1}, {"Sphere2", BallType::Sphere2},     {"Sphere3", BallType::Sphere3},
        {"Sphere4", BallType::Sphere4}, {"Sphere5", BallType::Sphere5},     {"Pusher", BallType::Pusher},
        {"MultiColor", BallType::MultiColor}, {"Bomb", BallType::Bomb},     {"Trace", BallType::Trace},
        {"Color", BallType::Color},     {"Hidden", BallType::Hidden},       {"Black", BallType::Black},
        {"Convat", BallType::Convat},   {"BanhSet", BallType::BanhSet},     {"Conso", BallType::Conso}};
    f.Enum(key, out, names);
  };

  f.Bool("boss1", a.boss1);
  f.Vec3("boss1_Position", a.boss1_Position);
  f.Float("boss1_FireInterval", a.boss1_FireInterval, kMinLevelInterval, kMaxLevelSeconds);
  ballType("boss1_ballType", a.boss1_ballType);

  f.Bool("boss1plus", a.boss1plus);
  f.Bool("isProtectplush", a.isProtectplush);
  f.Vec3("PositionA", a.PositionA);
  f.Vec3("PositionB", a.PositionB);
  f.Vec3("PositionC", a.PositionC);
  f.Float("boss1plus_FireSpeed", a.boss1plus_FireSpeed, 0, kMaxLevelMoveSpeed);
  f.Float("boss1plus_FireInterval", a.boss1plus_FireInterval, kMinLevelInterval, kMaxLevelSeconds);
  f.Float("boss1plus_EffectTime", a.boss1plus_EffectTime, 0, kMaxLevelSeconds);
  f.Int("boss1plus_HeartStrength", a.boss1plus_HeartStrength, 1, kMaxLevelHealth);

  f.Bool("boss2", a.boss2);
  f.Vec3List("boss2_Positions", a.boss2_Positions, 0, kMaxLevelPositions);
  f.Float("boss2_FireSpeed", a.boss2_FireSpeed, 0, kMaxLevelMoveSpeed);
  f.Float("boss2_FireInterval", a.boss2_FireInterval, kMinLevelInterval, kMaxLevelSeconds);
  f.Float("boss2_EffectTime", a.boss2_EffectTime, 0, kMaxLevelSeconds);
  f.Int("boss2_HeartStrength", a.boss2_HeartStrength, 1, kMaxLevelHealth);
  ballType("boss2_ballType", a.boss2_ballType);

  f.Bool("boss3", a.boss3);
  f.Vec3("boss3_Position", a.boss3_Position);
  f.Float("boss3_Rotation", a.boss3_Rotation, -kMaxLevelDegrees, kMaxLevelDegrees);
  f.Float("boss3_FireSpeed", a.boss3_FireSpeed, 0, kMaxLevelMoveSpeed);
  f.Float("boss3_FireInterval", a.boss3_FireInterval, kMinLevelInterval, kMaxLevelSeconds);

  // The initialisers are matched to PositionedBoss by position. Fire speed, fire interval and
  // effect time are all float references, so swapping two of them would still compile and fill the
  // wrong fields.
  ReadPositionedBoss(f, 4,
                     {a.boss4, a.isSet4, a.boss4_Positions, a.boss4_FireSpeed, a.boss4_FireInterval,
                      a.boss4_EffectTime, a.boss4_HeartStrength});
  ReadPositionedBoss(f, 6,
                     {a.boss6, a.isSet6, a.boss6_Positions, a.boss6_FireSpeed, a.boss6_FireInterval,
                      a.boss6_EffectTime, a.boss6_HeartStrength});
  ReadPositionedBoss(f, 7,
                     {a.boss7, a.isSet7, a.boss7_Positions, a.boss7_FireSpeed, a.boss7_FireInterval,
                      a.boss7_EffectTime, a.boss7_HeartStrength});

  f.Bool("boss10", a.boss10);
  f.Bool("isProtect10", a.isProtect10);
  f.Vec3("PositionA10", a.PositionA10);
  f.Vec3("PositionB10", a.PositionB10);
  f.Vec3("PositionC10", a.PositionC10);
  f.Float("boss10_FireSpeed", a.boss10_FireSpeed, 0, kMaxLevelMoveSpeed);
  f.Float("boss10_FireInterval", a.boss10_FireInterval, kMinLevelInterval, kMaxLevelSeconds);
  f.Float("boss10_EffectTime", a.boss10_EffectTime, 0, kMaxLevelSeconds);
  f.Int("boss10_HeartStrength", a.boss10_HeartStrength, 1, kMaxLevelHealth);
  // Takes both switches, so it has to follow the reads of "boss1plus" and "boss10"; earlier it
  // would see their defaults.
  RequireBossStops(f, a.boss1plus, a.boss10);
}

// Reads the root object. A new level field has to be read here or in a function called from here,
// otherwise Finish refuses each file that uses it as having an unknown field.
void ReadAttacks(JsonFields& f, Attacks& a) {
  f.Float("speed", a.speed, 0, kMaxLevelChainSpeed);
  f.Int("numPaths", a.numPaths, 1, Paths::kMaxPaths);
  f.Int("maxSameBalls", a.maxSameBalls, 1, kMaxLevelBallsPerWave);
  f.Int("sameBallCoef", a.sameBallCoef, 0, kMaxLevelColourWeight);
  f.Int("numberChangeColorBallMax", a.numberChangeColorBallMax, 0, kMaxLevelBalls);
  f.Int("minBallBetween2ColorBall", a.minBallBetween2ColorBall, 0, kMaxLevelBalls);
  f.Float("changeColorRate", a.changeColorRate, 0, kMaxLevelSeconds);
  f.Float("chanceSpawnChangeColorBall", a.chanceSpawnChangeColorBall, 0, 1);
  // The wave is appended before its fields are read, so one with bad fields still takes its place
  // in the list, with defaults for those fields. The reference from emplace_back is used up before
  // the next wave is appended.
  f.ObjectList("attacks", kMaxLevelWaves,
               [&](JsonFields& wave, size_t) { ReadAttack(wave, a.attacks.emplace_back()); });
  f.ObjectList("paths", Paths::kMaxPaths, [&](JsonFields& path, size_t) {
    // An absent key is normally accepted silently, so Require is what makes a path without nodes
    // an error. The minimum of 2 in the next call applies only when the key is there.
    path.Require("nodes");
    path.Vec3List("nodes", a.paths.emplace_back(), 2, kMaxLevelPathNodes);
  });
  f.Template("quad", a.quad);
  f.Bool("IsKhien", a.IsKhien);
  f.Int("SoLuongKhien", a.SoLuongKhien, 0, kMaxLevelShields);
  f.Float("time_min", a.time_min, 0, kMaxLevelSeconds);
  f.Float("time_max", a.time_max, 0, kMaxLevelSeconds);

  f.Enum("shooterType", a.shooterType,
         {{"Rotate", ShooterType::Rotate}, {"Up", ShooterType::Up}, {"Down", ShooterType::Down}});
  f.Vec3("cannonPosition", a.cannonPosition);
  f.Bool("DeCanon", a.DeCanon);

  // ReadItemConfig gets a reader for the nested object, so its errors carry paths such as
  // "itemConfig.gapTime".
  f.Object("itemConfig", [&](JsonFields& items) { ReadItemConfig(items, a.itemConfig); });
  f.Vec3List("GemPosition", a.GemPosition, 0, kMaxLevelPositions);
  // The progress bar fills at this score, so it divides.
  f.Int("score", a.score, 1, kMaxLevelScore);
  f.Int("numberShield", a.numberShield, 0, kMaxLevelShields);
  f.Int("pointShield", a.pointShield, 0, kMaxLevelScore);
  // Passes on the same reader, as do the boss and mover calls below, so the keys taken there count
  // as known when Finish runs.
  ReadProps(f, a.props);

  ReadBosses(f, a);
  ReadMovers(f, a.movers);
}

std::string ParseErrorReason(const nlohmann::json::exception& e) {
  // Its "last read" part may quote the offending bytes; keep the line printable.
  std::string text = engine::JsonErrorText(e.what());
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  return "not valid JSON: " + text;
}

}  // namespace

std::string FormatLevelError(const LevelError& error) {
  return error.file + ": " + error.field + ": " + error.reason;
}

// An empty registry must become no value, not an empty set: the empty set would say that no
// template name is allowed.
KnownTemplates RegisteredTemplates() {
  std::vector<std::string> names = engine::Templates::Names();
  if (names.empty()) return std::nullopt;
  return std::set<std::string>(names.begin(), names.end());
}

// Reports text that is not JSON, or whose top level is not an object, as a single error on the
// root, and returns with `readable` still false.
LevelParse ParseLevelJson(std::string_view text, const std::string& file) {
  LevelParse result;
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // syntax, bad UTF-8, number overflow
    result.errors.push_back({file, kRootField, ParseErrorReason(e)});
    return result;
  }
  if (!document.is_object()) {
    result.errors.push_back({file, kRootField, "wrong type: expected object, found " + JsonTypeName(document)});
    return result;
  }
  // Set before the fields are read: errors in single fields do not make a document unreadable.
  result.readable = true;
  // The empty path makes root keys appear as "speed", without a leading dot. Errors are written
  // straight into result.errors.
  JsonFields fields(document, "", file, result.errors);
  ReadAttacks(fields, result.attacks);
  fields.Finish();
  return result;
}

// Runs the whole-level checks even when single fields failed, so that both sets of errors come
// back together. Field errors come first.
LevelLoadResult LoadLevelText(std::string_view text, const std::string& file, const KnownTemplates& known) {
  LevelParse parse = ParseLevelJson(text, file);
  LevelLoadResult result;
  // Moves out the error list alone; parse.readable and parse.attacks are still needed below.
  result.errors = std::move(parse.errors);
  // An unreadable document would leave nothing but defaults to validate, and errors about those
  // would say nothing of the file.
  if (parse.readable)
    for (LevelError& e : ValidateLevel(parse.attacks, file, known)) result.errors.push_back(std::move(e));
  // The level is handed over only when no error was found, so a result has either a level or at
  // least one error.
  if (result.errors.empty()) result.attacks = std::move(parse.attacks);
  return result;
}

// The path as text becomes the file name in each error. An ordinary read goes straight on to
// LoadLevelText; the rest only chooses the message for a failed one.
LevelLoadResult LoadLevelFile(const std::filesystem::path& path, const KnownTemplates& known) {
  std::string file = path.string();
  // A folder, a FIFO or a device under a level's name is refused at once, never waited on.
  engine::FileRead read = engine::ReadSmallFile(path, kMaxLevelFileBytes);
  if (read.status == engine::FileRead::Status::Read) return LoadLevelText(read.bytes, file, known);
  std::error_code ec;
  // The size is asked for only after the read failed. The error_code form does not throw when the
  // path is missing or is a folder; `ec` is set then, and the general message below is used.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMaxLevelFileBytes)
    return {std::nullopt,
            {{file, kRootField,
              "file too large: " + std::to_string(size) + " bytes (at most " + std::to_string(kMaxLevelFileBytes) +
                  ")"}}};
  return {std::nullopt, {{file, kRootField, "cannot read the file: " + read.why()}}};
}

std::filesystem::path DefaultLevelsDir() { return std::filesystem::path(ZINDRA_ASSETS_DIR) / "levels"; }

// Level 7 gives "Level_7.json": the number is not padded, and no range is checked.
std::filesystem::path LevelFilePath(const std::filesystem::path& levelsDir, int level) {
  return levelsDir / ("Level_" + std::to_string(level) + ".json");
}

// Fetches the template names anew on each call, so templates registered since the last load are
// taken into account.
LevelLoadResult LoadLevel(int level, const std::filesystem::path& levelsDir) {
  return LoadLevelFile(LevelFilePath(levelsDir.empty() ? DefaultLevelsDir() : levelsDir, level),
                       RegisteredTemplates());
}

// Looks only for a regular file and does not open it, so LoadLevel can still fail after true. With
// the error_code form, a missing folder or a failed lookup gives false and does not throw.
bool LevelInstalled(int level, const std::filesystem::path& levelsDir) {
  std::error_code error;
  return std::filesystem::is_regular_file(LevelFilePath(levelsDir.empty() ? DefaultLevelsDir() : levelsDir, level),
                                          error);
}

}  // namespace zindra
