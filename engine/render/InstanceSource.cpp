/*
 * Keeps one process-wide list of sources in order of registration. It holds plain pointers, so a
 * source must unregister before it is destroyed.
 */
#include "engine/render/InstanceSource.h"

#include <algorithm>

namespace {
std::vector<InstanceSource*>& Sources() {
  static std::vector<InstanceSource*> sources;
  return sources;
}
}  // namespace

void InstanceSource::Register(InstanceSource& source) {
  auto& s = Sources();
  // A second registration is ignored, or the source would be listed twice.
  if (std::find(s.begin(), s.end(), &source) == s.end()) s.push_back(&source);
}

void InstanceSource::Unregister(InstanceSource& source) { std::erase(Sources(), &source); }

const std::vector<InstanceSource*>& InstanceSource::All() { return Sources(); }
