/*
 * Both lookups go through the owning node, so one must be attached.
 */
#include "engine/core/Component.h"

#include "engine/core/Node.h"

Transform& Component::transform() const { return node_->transform; }

const std::string& Component::Name() const { return node_->Name(); }
