#pragma once
// Bullet's dynamics world with its list of predictive contacts kept between steps: Bullet's
// own empties it by giving its memory back every step, so each step with a fast body took a
// new block. Internal to the physics module.
#include <btBulletDynamicsCommon.h>

class PooledWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // Room for `contacts` predictive contacts in a step.
  void Reserve(int contacts);

 protected:
  void createPredictiveContacts(btScalar timeStep) override;
};
