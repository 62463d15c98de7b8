/*
 * Formats each event as one text line, leaving the last field out when the optional is empty.
 */
#include "engine/platform/ScriptedAnalytics.h"

#include <fmt/format.h>

// Presence decides, not the value: 0 is still printed. {:g} keeps six significant digits, so
// 1234567 becomes "1.23457e+06".
void ScriptedAnalytics::SendDesign(std::string_view name, std::optional<float> value) {
  // {:g} keeps 0.75 as "0.75" and 80 as "80".
  events_.push_back(value ? fmt::format("design {} {:g}", name, *value) : fmt::format("design {}", name));
}

void ScriptedAnalytics::SendProgression(ProgressionStatus status, std::string_view name,
                                        std::optional<int32_t> score) {
  events_.push_back(score ? fmt::format("progression {} {} {}", ProgressionStatusName(status), name, *score)
                          : fmt::format("progression {} {}", ProgressionStatusName(status), name));
}
