/*
 * Writes a run's summary as a single line of JSON.
 */
#include "game/app/run_summary.h"

#include <nlohmann/json.hpp>

namespace zindra {

std::string ToJsonLine(const RunSummary& s) {
  // The ordered type keeps keys as inserted, where plain json would sort them by name.
  nlohmann::ordered_json j;
  j["frames"] = s.frames;
  j["sim_seconds"] = s.simSeconds;
  j["level"] = s.level;
  j["result"] = s.result;
  j["score"] = s.score;
  j["stars"] = s.stars;
  j["shots"] = s.shots;
  j["holes"] = s.holes;
  j["items"] = s.items;
  j["gems"] = s.gems;
  j["boosters"] = s.boosters;
  if (s.boss) j["boss"] = {{"hits", s.boss->hits}, {"defeated", s.boss->defeated}, {"blocked", s.boss->blocked}};
  return j.dump();
}

}  // namespace zindra
