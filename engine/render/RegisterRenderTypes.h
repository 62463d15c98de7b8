#pragma once
// Registers the render components and assets that designer data names: Material, Mesh,
// Texture, MeshRenderer, Camera, Light, EnvironmentSettings, ParticleSystem, TrailRenderer, OrbitMotion.
void RegisterRenderTypes();
