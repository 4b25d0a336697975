#pragma once

namespace zindra {

// Registers the templates of the boss projectiles that act on chains (the three boss
// shots, the pooled shot, the ice tower's ice shot), of the ice tower itself, and of the
// rocket with its cage.
void RegisterProjectileTemplates();

}  // namespace zindra
