#pragma once
// A scene with a physics world in its frame loop, gravity off unless a test turns it on,
// and a recorder behaviour that writes every trigger and collision callback as a line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

inline constexpr float DT = 0.02f;

// "enter Other", "stay Other", "exit Other", "collide Other", "uncollide Other", prefixed by the
// receiving node's name.
class ContactRecorder final : public Behaviour {
 public:
  std::vector<std::string>* lines = nullptr;
  std::vector<Collision> collisions;

  void OnTriggerEnter(Collider& other) override { Add("enter", other); }
  void OnTriggerStay(Collider& other) override { Add("stay", other); }
  void OnTriggerExit(Collider& other) override { Add("exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    Add("collide", *c.collider);
  }
  void OnCollisionExit(const Collision& c) override { Add("uncollide", *c.collider); }

 private:
  void Add(const char* what, Collider& other) {
    if (lines) lines->push_back(node().Name() + " " + what + " " + other.node().Name());
  }
};

class PhysicsFixture : public SceneFixture {
 protected:
  PhysicsFixture() {
    world = std::make_unique<PhysicsWorld>(*scene);
    world->SetGravity(Vector3{});
    loop->AddSystem(*world);
  }
  ~PhysicsFixture() override { world.reset(); }

  RigidBody* SphereBody(const std::string& name, Vector3 position, float radius = 0.5f, float mass = 1.0f) {
    Node* n = MakeNode(name);
    n->transform.SetPosition(position);
    auto* body = n->AddComponent<RigidBody>();
    body->SetMass(mass);
    n->AddComponent<SphereCollider>()->SetRadius(radius);
    return body;
  }
  BoxCollider* StaticBox(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
    Node* n = MakeNode(name);
    n->transform.SetPosition(position);
    auto* box = n->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
  }
  ContactRecorder* Record(Node& n) {
    auto* r = n.AddComponent<ContactRecorder>();
    r->lines = &lines;
    return r;
  }
  void Simulate(int steps = 1) {
    for (int i = 0; i < steps; ++i) world->Simulate(DT);
  }

  std::unique_ptr<PhysicsWorld> world;
  std::vector<std::string> lines;
};
