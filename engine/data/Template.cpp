/*
 * Turns JSON into detached node trees in two phases. Both BuildTree methods walk the nodes through
 * the recursive ReadNode, which creates each component without its field values and queues it in
 * pending_ with its JSON and path. ReadComponentFields then works through that queue, so it runs
 * after BuildTree and while the nodes that own the queued components are still alive. Mistakes are
 * collected in the LoadContext and reading mostly carries on past them; success means that the
 * error count did not grow.
 */
#include "engine/data/Template.h"

#include "engine/core/Layers.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/TypeRegistry.h"

namespace {
constexpr std::string_view NODE_KEYS[] = {"name", "layer", "active", "position", "rotation", "scale",
                                          "components", "children"};
}

// Returns null only when `json` is not an object. After another mistake the node keeps its default
// for that member and reading goes on, so one load can report several errors. A node's own
// components are queued before those of its children.
std::unique_ptr<Node> TreeAsset::ReadNode(JsonView json, LoadContext& ctx, const std::string& defaultName) {
  if (!json.IsObject()) {
    ctx.Error("expected a node object, got " + json.KindName());
    return nullptr;
  }
  // The lookups below ask for fixed names, so a misspelt member such as "postion" would be ignored
  // without this pass. It is reported, and the known members are still read.
  for (std::size_t m = 0; m < json.Size(); ++m) {
    const std::string_view key = json.KeyAt(m);
    bool known = false;
    for (auto k : NODE_KEYS) known = known || key == k;
    if (!known) {
      LoadContext::Scope s(ctx, key);
      ctx.Error("unknown field of a node (expected one of: name, layer, active, position, rotation, scale, "
                "components, children)");
    }
  }
  std::string name = defaultName;
  if (JsonView v = json.Find("name"); v.Valid()) {
    LoadContext::Scope s(ctx, "name");
    FieldTraits<std::string>::Read(v, name, ctx);
  }
  auto node = Node::CreateDetached(name);
  if (JsonView v = json.Find("layer"); v.Valid()) {
    LoadContext::Scope s(ctx, "layer");
    if (v.IsString()) {
      int layer = Layers::NameToLayer(v.StringView());
      if (layer < 0) {
        ctx.Error("expected a layer name, no layer \"" + v.AsString() + "\"");
      } else {
        node->SetLayer(layer);
      }
    } else if (v.IsInteger() && v.AsInt() >= 0 && v.AsInt() < Layers::COUNT) {
      node->SetLayer(static_cast<int>(v.AsInt()));
    } else {
      ctx.Error("expected a layer name or an index from 0 to 31, got " + v.KindName());
    }
  }
  if (JsonView v = json.Find("active"); v.Valid()) {
    LoadContext::Scope s(ctx, "active");
    bool active = true;
    // The value goes into a local first, so a failed read leaves the node's own state as it was.
    // The transform members below do the same.
    if (FieldTraits<bool>::Read(v, active, ctx)) node->SetActive(active);
  }
  if (JsonView v = json.Find("position"); v.Valid()) {
    LoadContext::Scope s(ctx, "position");
    Vector3 p;
    if (FieldTraits<Vector3>::Read(v, p, ctx)) node->transform.SetLocalPosition(p);
  }
  if (JsonView v = json.Find("rotation"); v.Valid()) {
    LoadContext::Scope s(ctx, "rotation");
    Quaternion q;
    if (FieldTraits<Quaternion>::Read(v, q, ctx)) node->transform.SetLocalRotation(q);
  }
  if (JsonView v = json.Find("scale"); v.Valid()) {
    LoadContext::Scope s(ctx, "scale");
    Vector3 sc;
    if (FieldTraits<Vector3>::Read(v, sc, ctx)) node->transform.SetLocalScale(sc);
  }
  if (JsonView comps = json.Find("components"); comps.Valid()) {
    LoadContext::Scope s(ctx, "components");
    if (!comps.IsArray()) {
      ctx.Error("expected an array of components, got " + comps.KindName());
    } else {
      for (std::size_t i = 0; i < comps.Size(); ++i) {
        LoadContext::Scope si(ctx, i);
        JsonView c = comps.At(i);
        JsonView typeName = c.Find("$type");
        if (!typeName.IsString()) {
          LoadContext::Scope st(ctx, "$type");
          ctx.Error("expected the name of a component type, got " + typeName.KindName());
          continue;
        }
        const TypeInfo* info = TypeRegistry::FindByName(typeName.StringView());
        // A name can be registered and still not fit here: an asset has the wrong kind, and an
        // abstract component has no createComponent.
        if (!info || info->kind != TypeKind::COMPONENT || !info->createComponent) {
          LoadContext::Scope st(ctx, "$type");
          ctx.Error("expected the name of a component type, no component type \"" + typeName.AsString() + "\"");
          continue;
        }
        Component* created = node->AddComponent(info->createComponent(), info->hooks);
        // The node owns the component, and the queue only points at it. The path is stored as text
        // because the scopes that spell it have closed by phase two.
        pending_.push_back({created, c, ctx.PathString()});
      }
    }
  }
  if (JsonView children = json.Find("children"); children.Valid()) {
    LoadContext::Scope s(ctx, "children");
    if (!children.IsArray()) {
      ctx.Error("expected an array of nodes, got " + children.KindName());
    } else {
      for (std::size_t i = 0; i < children.Size(); ++i) {
        LoadContext::Scope si(ctx, i);
        // A child that is no object is left out after its error, and its later siblings are still
        // read.
        if (auto child = ReadNode(children.At(i), ctx, "Node")) node->AdoptChild(std::move(child));
      }
    }
  }
  return node;
}

bool TreeAsset::ReadComponentFields(LoadContext& ctx) {
  const std::size_t before = ctx.ErrorCount();
  // Set for the whole loop so that references resolve within this tree, and reset at the end so
  // that the context keeps no pointer to it.
  ctx.SetTreeRoot(treeRoot_);
  for (auto& p : pending_) {
    // Dereferencing gives the component's dynamic type. The lookup finds it because phase one
    // created the component from a registered entry.
    const TypeInfo* info = TypeRegistry::Find(typeid(*p.component));
    // Report against the path recorded in phase one.
    ctx.SetBasePath(p.jsonPath);
    // The check across fields runs only after a successful read, so it does not judge half-filled
    // components.
    if (ReadFields(p.component, info->fields, info->name, p.json, ctx, {"$type"}) && info->validateComponent) {
      info->validateComponent(*p.component, ctx);
    }
  }
  ctx.SetBasePath({});
  // With the queue empty, a second call reads nothing and returns true.
  pending_.clear();
  ctx.SetTreeRoot(nullptr);
  return ctx.ErrorCount() == before;
}

// Takes ownership of `root`. For the name "Coin" the second identity string is "templates/Coin".
// Nothing is queued, so phase two has no work for such a template.
std::unique_ptr<Template> Template::FromTree(std::unique_ptr<Node> root, std::string name) {
  auto t = std::make_unique<Template>();
  t->SetIdentity(name, "templates/" + name);
  t->root_ = std::move(root);
  t->treeRoot_ = t->root_.get();
  return t;
}

bool Template::BuildTree(JsonView json, LoadContext& ctx) {
  const std::size_t before = ctx.ErrorCount();
  JsonView root = json.Find("root");
  LoadContext::Scope s(ctx, "root");
  if (!root.Valid()) {
    ctx.Error("expected the template's root node");
    return false;
  }
  // The tree is kept even when errors were reported, so a false result can still leave a root and
  // queued components behind.
  root_ = ReadNode(root, ctx, Name());
  treeRoot_ = root_.get();
  return ctx.ErrorCount() == before && root_;
}

// The holder is the tree root, so reference paths start one level above the scene's roots and can
// lead into each of them.
SceneAsset::SceneAsset() : holder_(Node::CreateDetached("<scene>")) { treeRoot_ = holder_.get(); }

bool SceneAsset::BuildTree(JsonView json, LoadContext& ctx) {
  const std::size_t before = ctx.ErrorCount();
  JsonView roots = json.Find("roots");
  LoadContext::Scope s(ctx, "roots");
  if (!roots.IsArray()) {
    ctx.Error("expected an array of root nodes, got " + roots.KindName());
    return false;
  }
  for (std::size_t i = 0; i < roots.Size(); ++i) {
    LoadContext::Scope si(ctx, i);
    // An unreadable root is left out and the later ones still load, but its error makes the result
    // false.
    if (auto n = ReadNode(roots.At(i), ctx, "Node")) holder_->AdoptChild(std::move(n));
  }
  return ctx.ErrorCount() == before;
}
