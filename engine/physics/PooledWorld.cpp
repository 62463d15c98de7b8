#include "engine/physics/PooledWorld.h"

void PooledWorld::Reserve(int contacts) {
  if (m_predictiveManifolds.capacity() < contacts) m_predictiveManifolds.reserve(contacts);
}

void PooledWorld::createPredictiveContacts(btScalar timeStep) {
  // As Bullet's, step for step, but the list keeps its room.
  for (int i = 0; i < m_predictiveManifolds.size(); ++i) m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
  m_predictiveManifolds.resize(0);
  if (m_nonStaticRigidBodies.size() > 0) {
    createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), timeStep);
  }
}
