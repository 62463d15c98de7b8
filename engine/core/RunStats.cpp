/*
 * Keeps named totals in one static map, built on first use; Get looks a key up without inserting
 * it, so an unknown counter reads 0 and stays out of All.
 */
#include "engine/core/RunStats.h"

namespace {
std::map<std::string, double>& Counters() {
  static std::map<std::string, double> counters;
  return counters;
}
}  // namespace

namespace RunStats {

void Add(const std::string& key, double amount) { Counters()[key] += amount; }
void Set(const std::string& key, double value) { Counters()[key] = value; }
double Get(const std::string& key) {
  auto it = Counters().find(key);
  return it == Counters().end() ? 0.0 : it->second;
}
const std::map<std::string, double>& All() { return Counters(); }
void Clear() { Counters().clear(); }

}  // namespace RunStats
