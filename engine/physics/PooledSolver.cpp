/*
 * Keeps two high-water marks, for bodies and contact points, and reserves the solver's arrays only
 * when a request exceeds its mark, so repeated smaller requests do nothing.
 */
#include "engine/physics/PooledSolver.h"

void PooledSolver::Reserve(int bodies, int contactPoints) {
  if (bodies > bodies_) {
    bodies_ = bodies;
    m_tmpSolverBodyPool.reserve(bodies + 1);  // and the fixed body
  }
  if (contactPoints > points_) {
    points_ = contactPoints;
    m_tmpSolverContactConstraintPool.reserve(contactPoints);
    m_tmpSolverContactFrictionConstraintPool.reserve(contactPoints);
    m_orderTmpConstraintPool.reserve(contactPoints);
    m_orderFrictionConstraintPool.reserve(contactPoints);
  }
}
