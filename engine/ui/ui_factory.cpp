/*
 * Builds common UI pieces as objects below a given parent and returns the component a caller is
 * most likely to go on with. MakeElement creates the object with its size, MakeImage adds a sprite
 * to that, and the buttons, toggles, scroll views and bars are put together from those two. The
 * scene is found through the parent, so only MakeCanvas, which creates a root, needs it passed in.
 * The returned references point at components that belong to their scene objects.
 */
#include "engine/ui/ui_factory.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_image.h"

namespace engine::Ui {

namespace {

GameObject& Child(Transform& parent, const std::string& name) {
  return parent.gameObject().scene().CreateObject(name, &parent);
}

// A see-through graphic that only catches the pointer.
UiImage& HitArea(GameObject& object) {
  UiImage& area = object.AddComponent<UiImage>();
  area.color = Color::Clear();
  return area;
}

}  // namespace

Canvas& MakeCanvas(Scene& scene, const std::string& name, int sortingOrder, float matchWidthOrHeight) {
  GameObject& root = scene.CreateObject(name);
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = sortingOrder;
  canvas.matchWidthOrHeight = matchWidthOrHeight;
  return canvas;
}

RectTransform& MakeElement(Transform& parent, const std::string& name, Vec2 size) {
  RectTransform& rt = Child(parent, name).AddComponent<RectTransform>();
  rt.sizeDelta = size;
  return rt;
}

UiImage& MakeImage(Transform& parent, const std::string& name, const UiSprite& sprite, Vec2 size) {
  GameObject& object = MakeElement(parent, name, size).gameObject();
  UiImage& image = object.AddComponent<UiImage>();
  image.sprite = sprite;
  // A sprite with a slice border must be sliced, or its corners would stretch with it; the others
  // keep the default type.
  if (!sprite.border.empty()) image.type = UiImage::Type::Sliced;
  return image;
}

UiImage& MakeDim(Transform& parent, Color colour) {
  RectTransform& rt = MakeElement(parent, "Dim", {});
  // The empty size above does not matter, because stretching ties the rectangle to its parent.
  rt.Stretch();
  UiImage& dim = rt.gameObject().AddComponent<UiImage>();
  dim.color = colour;
  return dim;
}

UiImage& MakePanel(Transform& parent, Vec2 size) { return MakeImage(parent, "Panel", UiArt::Panel(), size); }

Text& MakeLabel(Transform& parent, const std::string& text, float fontSize, Color colour, bool bold) {
  RectTransform& rt = MakeElement(parent, "Label", {});
  rt.Stretch();
  Text& label = rt.gameObject().AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = colour;
  label.bold = bold;
  return label;
}

Button& MakeButton(Transform& parent, const std::string& label, ButtonStyle style, Vec2 size) {
  // Raised before anything uses it, so the picture and the font size both follow the corrected
  // height.
  size.y = std::max(size.y, 88.0f);
  UiImage& face = MakeImage(parent, label.empty() ? "Button" : label, UiArt::Button(style), size);
  Button& button = face.gameObject().AddComponent<Button>();
  RectTransform& labelRect = MakeElement(face.transform(), "Label", {});
  // The face sits on a lip: centre the label on the face, a little above the middle.
  labelRect.Stretch(16, 6, 16, 0);
  Text& text = labelRect.gameObject().AddComponent<Text>();
  text.text = label;
  text.bold = true;
  // At the minimum height of 88 this gives about 37; the cap of 44 takes over from a height of
  // about 105.
  text.fontSize = std::min(44.0f, size.y * 0.42f);
  text.color = UiTheme::kLabel;
  // With wrapping off, a long label gets smaller on its one line instead of breaking.
  text.shrinkToFit = true;
  text.wrap = false;
  text.effect = Text::Effect::Shadow;
  text.effectColor = UiTheme::kLabelShadow;
  text.effectDistance = 2.5f;
  return button;
}

Toggle& MakeToggle(Transform& parent, const std::string& label, bool isOn, Vec2 size) {
  RectTransform& row = MakeElement(parent, label.empty() ? "Toggle" : label, size);
  // Covers the whole row, so a press beside the box also reaches the toggle. The box and the mark
  // ignore the pointer for the same reason.
  HitArea(row.gameObject());
  Toggle& toggle = row.gameObject().AddComponent<Toggle>();

  const float box = std::min(size.y, 72.0f);
  UiImage& boxImage = MakeImage(row.transform(), "Box", UiArt::CheckBox(), {box, box});
  // Holds the box to the row's left edge at mid-height, however large the row is.
  boxImage.rectTransform().SetAnchor({0, 0.5f}, {0, 0.5f}, {box, box});
  boxImage.raycastTarget = false;
  // The mark is a little larger than its box and off centre: for a box of 72 it measures 79.2 and
  // is shifted by 5.76 on both axes.
  UiImage& mark = MakeImage(boxImage.transform(), "Checkmark", UiArt::CheckMark(), {box * 1.1f, box * 1.1f});
  mark.rectTransform().anchoredPosition = {box * 0.08f, box * 0.08f};
  mark.raycastTarget = false;

  RectTransform& labelRect = MakeElement(row.transform(), "Label", {});
  // Starts the label 20 to the right of the box and leaves it the rest of the row.
  labelRect.Stretch(box + 20, 0, 0, 0);
  Text& text = labelRect.gameObject().AddComponent<Text>();
  text.text = label;
  text.fontSize = 34;
  text.color = UiTheme::kBody;
  text.alignment = TextAlign::Left;
  text.wrap = false;
  text.shrinkToFit = true;

  toggle.targetGraphic = &boxImage;
  toggle.checkmark = &mark;
  // Must come after checkmark is set: even for a toggle that starts off, this call hides the mark.
  // No handler runs for the starting state.
  toggle.SetIsOnWithoutNotify(isOn);
  return toggle;
}

ScrollView& MakeScrollView(Transform& parent, Vec2 size, Vec2 contentSize, bool vertical, bool horizontal) {
  RectTransform& view = MakeElement(parent, "Scroll View", size);
  GameObject& viewObject = view.gameObject();
  viewObject.AddComponent<RectMask>();
  // Gives the view itself something to hit, so a drag can also begin in the gaps between the
  // content's elements.
  HitArea(viewObject);
  ScrollView& scroll = viewObject.AddComponent<ScrollView>();
  scroll.vertical = vertical;
  scroll.horizontal = horizontal;

  RectTransform& content = MakeElement(view.transform(), "Content", contentSize);
  if (vertical && !horizontal) {
    // Content that scrolls one way spans the view the other way: the anchors cover the full width
    // and a sizeDelta of 0 adds nothing to it, so contentSize.x has no effect here.
    content.anchorMin = {0, 0};
    content.anchorMax = {1, 0};
    content.pivot = {0.5f, 0};
    content.sizeDelta = {0, contentSize.y};
  } else if (horizontal && !vertical) {
    // The same with the axes swapped: the height follows the view and contentSize.y is ignored.
    content.anchorMin = {0, 0};
    content.anchorMax = {0, 1};
    content.pivot = {0, 0.5f};
    content.sizeDelta = {contentSize.x, 0};
  } else {
    // Scrolling both ways, or neither, keeps the content at exactly the given size.
    content.SetAnchor({0, 0}, {0, 0}, contentSize);
  }
  scroll.content = &content;
  return scroll;
}

UiImage& MakeProgressBar(Transform& parent, Vec2 size, float amount) {
  UiImage& track = MakeImage(parent, "Progress Bar", UiArt::BarTrack(), size);
  track.raycastTarget = false;
  UiImage& fill = MakeImage(track.transform(), "Fill", UiArt::BarFill(), size);
  RectTransform& fillRect = fill.rectTransform();
  // Keeps the track's edge visible around the fill: 3 for a bar 20 high, 6 from a height of 40
  // upwards.
  const float inset = std::min(6.0f, size.y * 0.15f);
  fillRect.Stretch(inset, inset, inset, inset);
  // Replaces the sliced type that MakeImage chose for the border, so that fillAmount decides how
  // much is shown.
  fill.type = UiImage::Type::Filled;
  fill.fillAmount = amount;
  fill.raycastTarget = false;
  // The fill is returned, not the track, so the caller can go on changing fillAmount; the track is
  // its parent.
  return fill;
}

}  // namespace engine::Ui
