#pragma once
// The shipped designer data as tests find it: the folder named in GALE_ASSETS, else the
// source tree's assets/ as the build knows it; its files read as the game reads them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class AssetDatabase;

std::string ShippedAssetsDir();

// Every asset of the shipped data into `db`, as the game loads them; a failure lists every error.
// The types to read must be registered first.
::testing::AssertionResult LoadShippedAssets(AssetDatabase& db);

// The text of the shipped file behind `assetPath` (the path without ".json"); a file that
// cannot be read is a test failure and an empty text.
std::string ShippedText(const std::string& assetPath);

// (asset path, text) of every ".json" file in the shipped `folder` and below it.
std::vector<std::pair<std::string, std::string>> ShippedTexts(const std::string& folder);
