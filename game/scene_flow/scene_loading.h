#pragma once

namespace zindra {

// Changing scenes by build index, directly or through the screen fader.
class SceneLoading {
 public:
  SceneLoading() = delete;

  // Through the fader when asked and there is one (fade out, load, fade in); otherwise
  // at once.
  static void LoadScene(int sceneIndex, bool useScreenFader);
  // Replaces the current scene with the one at `sceneIndex` at the end of this frame;
  // false (logged) when there is no such scene.
  static bool DoLoadScene(int sceneIndex);
  // The active scene again.
  static void ReloadScene(bool useScreenFader);
};

}  // namespace zindra
