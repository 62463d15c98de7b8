#pragma once
// The build's version record. The build fills it (see VersionUtils); the game only reads it.
//   { "$type": "VersionData", "VersionMajor": 2, "VersionMinor": 3, "VersionBuild": 45 }
#include <cstdint>
#include <string>

#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"

namespace Toolkit {

class VersionData : public Asset {
 public:
  int32_t VersionMajor = 0;
  int32_t VersionMinor = 1;
  int32_t VersionBuild = 1;
  int32_t CloudBuildNumber = 0;  // the CI's build number, 0 for a local build
  std::string Branch = "local";
  std::string CommitId = "unknown";

  // major * 1000000 + minor * 1000 + build.
  int32_t GetVersionCode() const;
  // "2.3.45", shown in the main menu.
  std::string GetVersionLongName() const;
  // "2.3", the analytics build identifier.
  std::string GetVersionName() const;
  // "branch-commit".
  std::string GetSourceVersion() const;
  // "2.3.45-cloudBuild-branch-commit", for testers.
  std::string GetFullDebugVersion() const;

  static void Reflect(Reflector<VersionData>& r) {
    r.Field("VersionMajor", &VersionData::VersionMajor)
        .Field("VersionMinor", &VersionData::VersionMinor)
        .Field("VersionBuild", &VersionData::VersionBuild)
        .Field("CloudBuildNumber", &VersionData::CloudBuildNumber)
        .Field("Branch", &VersionData::Branch)
        .Field("CommitId", &VersionData::CommitId);
  }
};

}  // namespace Toolkit
