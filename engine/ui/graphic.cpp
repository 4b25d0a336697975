/*
 * Gives a graphic its RectTransform, added on Awake if missing and fetched through Require
 * thereafter.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Require(gameObject()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::Require(gameObject()); }

}  // namespace engine
