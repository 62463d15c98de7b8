#pragma once
// Where the game finds its version: the record the build compiled into the binary, under
// the resource path VersionDataPath. Main thread.
#include "game/app/VersionData.h"

namespace Toolkit {

class VersionUtils {
 public:
  static constexpr const char* VersionDataPath = "Version";

  // The built-in record: major, minor and build from the project version, branch and
  // commit from git when the build was configured ("local" and "unknown" without git),
  // the CI's build number when it set GALE_BUILD_NUMBER.
  static const VersionData& GetVersionData();
  // The build writes the version, never the game: this only logs an error.
  static void SaveVersionData(const VersionData& version);
};

}  // namespace Toolkit
