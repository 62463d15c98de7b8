#pragma once
// Bullet's sequential-impulse solver with its working arrays reserved before a step. Bullet
// grows them to exactly what the step needs, so a crowd whose contacts creep up allocates a
// little on every step that sets a new high; Reserve gives them room between steps, for the
// bodies and contact points the scene may have. Internal to the physics module.
#include <btBulletDynamicsCommon.h>

class PooledSolver final : public btSequentialImpulseConstraintSolver {
 public:
  // Room for `bodies` bodies in one island and `contactPoints` contact points.
  void Reserve(int bodies, int contactPoints);

 private:
  int bodies_ = 0;
  int points_ = 0;
};
