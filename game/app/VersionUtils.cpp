/*
 * Serves the compiled-in version as one shared, read-only record, and answers a save request with
 * an error log alone.
 */
#include "game/app/VersionUtils.h"

#include "engine/core/Log.h"
#include "game/app/VersionBuildInfo.h"

namespace Toolkit {

const VersionData& VersionUtils::GetVersionData() {
  // Filled by the lambda on the first call and kept for the rest of the run, so the returned
  // reference stays valid.
  static const VersionData version = [] {
    VersionData v;
    v.SetIdentity(VersionDataPath, VersionDataPath);
    v.VersionMajor = VersionBuildInfo::MAJOR;
    v.VersionMinor = VersionBuildInfo::MINOR;
    v.VersionBuild = VersionBuildInfo::BUILD;
    v.CloudBuildNumber = VersionBuildInfo::CLOUD_BUILD_NUMBER;
    v.Branch = VersionBuildInfo::BRANCH;
    v.CommitId = VersionBuildInfo::COMMIT_ID;
    return v;
  }();
  return version;
}

void VersionUtils::SaveVersionData(const VersionData& /*version*/) {
  Log::Error("SaveVersionData should be called only in editor (nothing done outside editor)");
}

}  // namespace Toolkit
