/*
 * Enters the render assets and components in the TypeRegistry under the string names that designer
 * data uses, so renaming a string breaks data that still has the old one. Components also pass
 * their base class as the second type argument, while the assets pass none.
 */
#include "engine/render/RegisterRenderTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderTarget.h"
#include "engine/render/EnvironmentSettings.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OrbitMotion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

void RegisterRenderTypes() {
  TypeRegistry::Register<Texture>("Texture");
  TypeRegistry::Register<Material>("Material");
  TypeRegistry::Register<Mesh>("Mesh");
  // Entered ahead of the three components below that give Renderer as their base; keep that order
  // when adding another.
  TypeRegistry::Register<Renderer, Behaviour>("Renderer");
  TypeRegistry::Register<MeshRenderer, Renderer>("MeshRenderer");
  TypeRegistry::Register<ParticleSystem, Renderer>("ParticleSystem");
  TypeRegistry::Register<TrailRenderer, Renderer>("TrailRenderer");
  TypeRegistry::Register<Camera, Behaviour>("Camera");
  TypeRegistry::Register<CameraRenderTarget, Behaviour>("CameraRenderTarget");
  TypeRegistry::Register<Light, Behaviour>("Light");
  TypeRegistry::Register<EnvironmentSettings, Behaviour>("EnvironmentSettings");
  TypeRegistry::Register<OrbitMotion, Behaviour>("OrbitMotion");
}
