/*
 * Turns the score into a fill between 0 and 1 and lights the star marks that fill has reached.
 * SetCurrent passes each value to UpdateBar, which skips marks already reached, so a falling score
 * takes no star away.
 */
#include "game/level/c_progress.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/ui_image.h"
#include "game/audio/sound.h"

namespace zindra {

void CProgress::Start() {
  reachTargets.assign(targetsPercent.size(), false);
  current_ = 0;
  UpdateBar();
  if (BarProgress) BarProgress->fillAmount = 0;
}

void CProgress::SetCurrent(float value) {
  current_ = value;
  UpdateBar();
}

int CProgress::GetReachedTarget() const {
  return static_cast<int>(std::count(reachTargets.begin(), reachTargets.end(), true));
}

void CProgress::UpdateBar() {
  // Guards the division below.
  if (maxProgress == 0) return;
  // Score can arrive before the first frame; the marks must exist by then.
  if (reachTargets.size() != targetsPercent.size()) reachTargets.resize(targetsPercent.size(), false);
  // With a maximum of 1000, a score of 700 gives 0.7, which lights the marks at 0.35 and 0.65 in
  // one call if neither was reached before.
  const float ratio = std::clamp(current_ / maxProgress, 0.0f, 1.0f);
  if (BarProgress) BarProgress->fillAmount = ratio;
  for (size_t i = 0; i < targetsPercent.size(); ++i) {
    if (reachTargets[i] || targetsPercent[i] > ratio) continue;
    if (i < stars.size() && stars[i]) stars[i]->SetActive(true);
    reachTargets[i] = true;
    if (Sound::instance) Sound::instance->Play(Sound::Others::Warming);
  }
}

}  // namespace zindra
