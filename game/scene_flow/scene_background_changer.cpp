/*
 * Picks the level's backdrop once, when the scene starts; with no picture for the index, the
 * renderer keeps its sprite.
 */
#include "game/scene_flow/scene_background_changer.h"

#include "engine/render/sprite_renderer.h"
#include "game/progress/level_controller.h"

namespace zindra {

int BackgroundIndexFor(const std::vector<int>& levelIndexes, int level) {
  // Searched from the end: with {1, 21, 41}, level 25 passes over 41 and stops at 21, giving 1.
  for (int i = static_cast<int>(levelIndexes.size()) - 1; i >= 0; --i)
    if (levelIndexes[static_cast<size_t>(i)] <= level) return i;
  return 0;
}

void BackgroundChanger::Start() {
  if (!image) image = GetComponent<engine::SpriteRenderer>();
  const int index = BackgroundIndexFor(levelIndexes, LevelController::GetCurrentLevel());
  if (image && index < static_cast<int>(sprites.size())) image->sprite = sprites[static_cast<size_t>(index)];
}

}  // namespace zindra
