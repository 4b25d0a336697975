#pragma once

#include "engine/input/key.h"
#include "engine/scene/component.h"
#include "game/ui/my_button.h"

namespace zindra {

// Loads a scene when told, or when its key goes down while no dialog is open (the back
// key leaving a screen).
class GotoScene : public engine::Component {
 public:
  int sceneIndex = 0;
  bool useScreenFader = false;
  bool useKeyCode = false;
  engine::Key keyCode = engine::Key::Back;

  void LoadScene();
  void Update() override;
};

// The same as a button: a click plays the button sound and loads the scene.
class ButtonGotoScene : public MyButton {
 public:
  int sceneIndex = 0;
  bool useScreenFader = false;
  bool useKeyCode = false;
  engine::Key keyCode = engine::Key::Back;

  void OnClick() override;
  void Update() override;
};

// Play: to the level map unless told otherwise.
class ButtonPlay : public MyButton {
 public:
  int gotoIndex = 1;
  bool useScreenFader = false;

  void OnClick() override;
};

class ButtonRate : public MyButton {
 public:
  void OnClick() override;
};

class ButtonMoreGames : public MyButton {
 public:
  void OnClick() override;
};

// Whether the key went down this frame with no dialog in front of the scene.
bool KeyPressedWithoutDialog(engine::Key key);

}  // namespace zindra
