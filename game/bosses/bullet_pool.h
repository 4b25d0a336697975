#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"

namespace zindra {

// A scene's store of pooled projectiles (Bullets): disabled copies of one template, handed
// out again once they went back (disabled themselves).
class BulletPool : public engine::Component {
 public:
  static inline BulletPool* bulletPoolInstanse = nullptr;

  engine::Template pooledBullet;
  // The pool may grow when every copy is out.
  bool notEnoughBulletsInPool = true;
  std::vector<engine::Ref<engine::GameObject>> bullets;

  // The first copy, in list order, that is not out; else a new disabled copy when the pool
  // may grow; else null, which the caller must handle.
  engine::GameObject* GetBullet();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace zindra
