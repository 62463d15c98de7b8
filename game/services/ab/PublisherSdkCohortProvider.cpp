/*
 * Forwards each cohort request to the platform's publisher SDK, storing nothing.
 */
#include "game/services/ab/PublisherSdkCohortProvider.h"

#include "engine/platform/Platform.h"

std::string PublisherSdkCohortProvider::GetPlayerCohort() { return Platform::GetPublisherSdk().GetPlayerCohort(); }
