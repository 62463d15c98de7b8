#pragma once
// Writes RGBA8 pixels (rows top first) as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error);
