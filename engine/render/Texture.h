#pragma once
// CPU-side image that the device uploads on first use (and again after a change), or a
// render target whose pixels live on the device. Designer data generates textures
// ("generator": "checker"...), the user interface makes them from bitmaps (font atlases).
//
//   auto atlas = Texture::FromPixels(512, 512, TextureFormat::ALPHA8, std::move(bitmap));
//   batch.DrawQuad(rect, atlas.get(), color, uv);   // ALPHA8 samples as white * coverage
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Reflector.h"

enum class TextureFormat { RGBA8, ALPHA8 };
enum class FilterMode { POINT, BILINEAR };
enum class WrapMode { CLAMP, REPEAT };

template <>
struct EnumTraits<FilterMode> {
  static constexpr std::array<std::pair<FilterMode, std::string_view>, 2> entries{
      {{FilterMode::POINT, "Point"}, {FilterMode::BILINEAR, "Bilinear"}}};
};
template <>
struct EnumTraits<WrapMode> {
  static constexpr std::array<std::pair<WrapMode, std::string_view>, 2> entries{
      {{WrapMode::CLAMP, "Clamp"}, {WrapMode::REPEAT, "Repeat"}}};
};

class Texture : public Asset {
 public:
  Texture();
  ~Texture() override;

  // Rows bottom first; RGBA8 has 4 bytes a pixel, ALPHA8 one.
  static std::unique_ptr<Texture> FromPixels(int width, int height, TextureFormat format,
                                             std::vector<uint8_t> pixels);
  static std::unique_ptr<Texture> Solid(Color color);

  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Replaces the pixels; the device uploads them again before the next draw.
  void SetPixels(int width, int height, TextureFormat format, std::vector<uint8_t> pixels);
  virtual bool IsRenderTarget() const { return false; }
  // Bumped by every change of the pixels.
  uint32_t Version() const { return version_; }
  // Process-unique, for the device's caches.
  uint32_t Id() const { return id_; }

  FilterMode filterMode = FilterMode::BILINEAR;
  WrapMode wrapMode = WrapMode::REPEAT;

  // Designer data: a generated pattern.
  //   { "$type": "Texture", "generator": "checker", "size": 64, "cells": 8,
  //     "colorA": "#FFFFFF", "colorB": "#CCCCCC" }
  // generators: "solid", "checker", "gradient" (A bottom to B top), "radial" (A centre,
  // B rim: soft particle dots), "noise" (A..B speckles).
  std::string generator = "solid";
  int size = 64;
  int cells = 8;
  Color colorA = Color::White();
  Color colorB = Color::Black();
  void OnLoaded() override;
  static void Reflect(Reflector<Texture>& r);

 protected:
  int width_ = 0;
  int height_ = 0;

 private:
  TextureFormat format_ = TextureFormat::RGBA8;
  std::vector<uint8_t> pixels_;
  uint32_t version_ = 0;
  uint32_t id_;
};

// A texture the device renders into (thumbnails, offscreen frames).
class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height);
  bool IsRenderTarget() const override { return true; }
};
