#pragma once
// Named counters of a run (kills, levels won...), printed in the closing summary line.
#include <map>
#include <string>

namespace RunStats {

void Add(const std::string& key, double amount = 1.0);
void Set(const std::string& key, double value);
double Get(const std::string& key);
const std::map<std::string, double>& All();
void Clear();

}  // namespace RunStats
