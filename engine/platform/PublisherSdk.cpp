/*
 * Drains completions from earlier frames; the base class ignores the delta.
 */
#include "engine/platform/PublisherSdk.h"

#include "engine/core/Time.h"

void PublisherSdk::Tick(float /*unscaledDelta*/) { completions_.Drain(Time::frameCount); }
