/*
 * Resolves paths and deletes files through the platform's storage, logging the storage's own error
 * when a deletion fails.
 */
#include "game/toolkit/PersitantDataUtils.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

std::string PersitantDataUtils::GetFullPersitantPath(std::string_view subPath) {
  return Platform::GetStorage().FullPath(subPath);
}

bool PersitantDataUtils::RemoveData(std::string_view subPath) {
  IoResult r = Platform::GetStorage().Remove(subPath);
  if (!r.Ok()) Log::Error(r.error);
  return r.Ok();
}
