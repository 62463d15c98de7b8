/*
 * Finds the other collider's node on demand; `collider` must be set.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

Node& Collision::node() const { return collider->node(); }
