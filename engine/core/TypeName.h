#pragma once
// Compile-time readable name of a type, with its namespaces ("Toolkit::PoolsManager").
#include <string_view>

template <class T>
constexpr std::string_view TypeName() {
  std::string_view f = __PRETTY_FUNCTION__;
  constexpr std::string_view key = "T = ";
  auto start = f.find(key) + key.size();
  auto end = f.find_first_of(";]", start);
  return f.substr(start, end - start);
}
