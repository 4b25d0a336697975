/*
 * Turns the shooter's cannon rig into the bronze lotus seen on screen: a builder is registered
 * under the cannon's name, and each time it runs it has the rig assembled, then gives the named
 * parts a sprite renderer with their picture from the game's atlas.
 */
#include "game/art/cannon_templates.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/art/cannon_pictures.h"
#include "game/art/game_art.h"
#include "game/art/sorting_orders.h"
#include "game/art/template_registry.h"
#include "game/shooter/cannon_rig.h"

namespace zindra {

namespace {

// Under the balls, so the loaded one sits in the muzzle and the next one in its cup.
constexpr int kLotusOrder = SortOrder::kUnderBall - 2;
constexpr int kTurretOrder = SortOrder::kUnderBall - 1;

void Dress(engine::GameObject& object, const char* picture, int order) {
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = GameArt::Get().Sprite(picture);
  renderer.sortingOrder = order;
}

void BuildLotusCannon(engine::GameObject& root) {
  // The rig goes first because the lookups below search its children by name; a name that is not
  // found is skipped, leaving that part without a picture.
  BuildCannon(root);
  engine::Transform& cannon = root.transform();
  if (engine::Transform* shadow = cannon.Find("CannonShadow"))
    Dress(shadow->gameObject(), art::kCannonShadowPicture, SortOrder::kShadow);
  if (engine::Transform* lotus = cannon.Find("CannonBG")) Dress(lotus->gameObject(), art::kCannonLotusPicture, kLotusOrder);
  if (engine::Transform* body = cannon.Find("Body")) Dress(body->gameObject(), art::kCannonTurretPicture, kTurretOrder);
  if (engine::Transform* cup = cannon.Find("NextCup")) Dress(cup->gameObject(), art::kCannonCupPicture, kLotusOrder);
}

}  // namespace

void RegisterCannonTemplates() { RegisterGameTemplate(names::kCannon, BuildLotusCannon); }

}  // namespace zindra
