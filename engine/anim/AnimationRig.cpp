/*
 * Resolves the parts of a rig by name and path and builds their nodes. Parents are stored as names
 * and looked up through FindByName on each call, so nothing has to be refreshed when parts change,
 * at the cost of a linear search. Validate enforces unique names and parents listed first, which
 * is what lets BuildNodes work in a single pass.
 */
#include "engine/anim/AnimationRig.h"

#include "engine/data/LoadContext.h"

int AnimationRig::FindByName(std::string_view name) const {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Gives -1 both for a part without a parent and for a parent name that matches nothing, so callers
// treat the two alike. The part index must be in range.
int AnimationRig::ParentOf(int part) const {
  const std::string& p = parts[static_cast<std::size_t>(part)].parent;
  return p.empty() ? -1 : FindByName(p);
}

std::string AnimationRig::PathOf(int part) const {
  std::string path = parts[static_cast<std::size_t>(part)].name;
  // Bounded by the part count so that a broken parent chain cannot loop.
  int at = ParentOf(part);
  for (int guard = 0; at >= 0 && guard < PartCount(); ++guard, at = ParentOf(at)) {
    // Ancestors are put in front: "Hand" becomes "ArmL/Hand", then "Body/ArmL/Hand".
    path = parts[static_cast<std::size_t>(at)].name + "/" + path;
  }
  return path;
}

int AnimationRig::FindPart(std::string_view path) const {
  for (int i = 0; i < PartCount(); ++i) {
    if (PathOf(i) == path) return i;
  }
  return -1;
}

std::vector<Node*> AnimationRig::BuildNodes(Node& root) const {
  std::vector<Node*> nodes;
  for (int i = 0; i < PartCount(); ++i) {
    const RigPart& p = parts[static_cast<std::size_t>(i)];
    const int parent = ParentOf(i);
    // nodes holds only the parts built so far, so a parent that is not listed earlier cannot be
    // indexed; such a part goes under the root.
    Node* under = parent >= 0 && parent < i ? nodes[static_cast<std::size_t>(parent)] : &root;
    Node* n = nullptr;
    for (const auto& c : under->Children()) {
      if (c->Name() == p.name) n = c.get();
    }
    if (!n) n = under->CreateChild(p.name);
    // Reused nodes are put back to rest as well, not only new ones.
    n->transform.SetLocalPosition(p.position);
    n->transform.SetLocalRotation(p.rotation);
    n->transform.SetLocalScale(p.scale);
    nodes.push_back(n);
  }
  return nodes;
}

void AnimationRig::Validate(LoadContext& ctx) {
  LoadContext::Scope ps(ctx, "parts");
  for (std::size_t i = 0; i < parts.size(); ++i) {
    LoadContext::Scope s(ctx, i);
    const RigPart& p = parts[i];
    if (p.name.empty() || p.name.find('/') != std::string::npos) {
      LoadContext::Scope n(ctx, "name");
      ctx.Error("expected a part name without '/', got \"" + p.name + "\"");
    } else if (FindByName(p.name) != static_cast<int>(i)) {
      LoadContext::Scope n(ctx, "name");
      ctx.Error("expected a unique part name, \"" + p.name + "\" is used twice");
    }
    if (!p.parent.empty()) {
      const int parent = FindByName(p.parent);
      // Requiring a smaller index also rules out a part that is its own parent and any cycle.
      if (parent < 0 || parent >= static_cast<int>(i)) {
        LoadContext::Scope n(ctx, "parent");
        ctx.Error("expected the name of a part listed before this one, got \"" + p.parent + "\"");
      }
    }
  }
}
