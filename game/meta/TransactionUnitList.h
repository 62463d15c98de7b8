#pragma once
// An ordered list of transaction units (a cost or a reward made of several resources).
#include <vector>

namespace Toolkit {

template <class TUnit>
struct TransactionUnitList {
  std::vector<TUnit> content;
};

}  // namespace Toolkit
