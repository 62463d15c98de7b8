/*
 * Derives the version strings and the numeric version code from the record's fields on each call,
 * so nothing here is cached.
 */
#include "game/app/VersionData.h"

#include <fmt/format.h>

namespace Toolkit {

// 2.3.45 gives 2003045. Minor and build must stay below 1000: 2.0.1000 and 2.1.0 would both give
// 2001000.
int32_t VersionData::GetVersionCode() const { return VersionMajor * 1000000 + VersionMinor * 1000 + VersionBuild; }

std::string VersionData::GetVersionLongName() const {
  return fmt::format("{}.{}.{}", VersionMajor, VersionMinor, VersionBuild);
}

std::string VersionData::GetVersionName() const { return fmt::format("{}.{}", VersionMajor, VersionMinor); }

std::string VersionData::GetSourceVersion() const { return fmt::format("{}-{}", Branch, CommitId); }

std::string VersionData::GetFullDebugVersion() const {
  return fmt::format("{}.{}.{}-{}-{}-{}", VersionMajor, VersionMinor, VersionBuild, CloudBuildNumber, Branch,
                     CommitId);
}

}  // namespace Toolkit
