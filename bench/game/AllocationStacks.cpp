/*
 * Records where heap allocations come from and counts equal stacks per kind of frame. While an
 * instance lives, Catch runs as the allocation observer and writes raw addresses into the fixed
 * slots; EndFrame moves them into the map and empties the slots; Report turns the addresses into
 * names only when asked. The slots and their counter are shared by the whole process, which is why
 * two instances cannot run together.
 */
#include "bench/game/AllocationStacks.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "bench/support/AllocationCounter.h"

namespace {

constexpr std::size_t SLOTS = 4096;  // allocations of one frame whose stacks are kept
struct Slot {
  std::array<void*, AllocationStacks::DEPTH> frames{};
  int depth = 0;
};
std::array<Slot, SLOTS> slots;
// Keeps counting past SLOTS, so readers must clamp it before indexing.
std::atomic<std::size_t> used{0};
// Set while this code itself may allocate, so that Catch does not re-enter itself on that thread.
thread_local bool inside = false;

void Catch() {
  if (inside) return;
  inside = true;
  const std::size_t i = used.fetch_add(1, std::memory_order_relaxed);
  if (i < SLOTS) slots[i].depth = backtrace(slots[i].frames.data(), static_cast<int>(AllocationStacks::DEPTH));
  inside = false;
}

// "binary(mangled+0x12) [0x...]" shown as "demangled +0x12 (binary)".
std::string Readable(const char* symbol) {
  std::string line = symbol;
  const auto open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
  // Without a symbol name, as in "app(+0x12)", the line stays as it is; "app(_Z3foov+0x12)" goes
  // on to give "foo() +0x12".
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
  const std::string mangled = line.substr(open + 1, plus - open - 1);
  int status = 0;
  char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : mangled;
  std::free(name);
  const auto close = line.find(')', plus);
  out += " " + line.substr(plus, close == std::string::npos ? std::string::npos : close - plus);
  return out;
}

}  // namespace

AllocationStacks::AllocationStacks() {
  void* warm[4];
  backtrace(warm, 4);  // loads the unwinder, which allocates once
  used = 0;
  SetAllocationObserver(&Catch);
}

AllocationStacks::~AllocationStacks() { SetAllocationObserver(nullptr); }

void AllocationStacks::EndFrame(const char* kind, long long made) {
  inside = true;  // what is kept here allocates, and is not the frame's
  // With 12 caught and 10 made, the first 10 are kept; with 5000 of both, 4096. A negative count
  // gives 0.
  const std::size_t n = std::min({used.load(), SLOTS, static_cast<std::size_t>(std::max(made, 0LL))});
  if (n > 0) {
    auto& stacks = byKind_[kind];
    for (std::size_t i = 0; i < n; ++i) {
      // The first two frames are the catcher and the counter.
      const int skip = std::min(slots[i].depth, 2);
      // Equal address lists are one map key, so repeats from the same call path raise one count.
      ++stacks[Stack(slots[i].frames.begin() + skip, slots[i].frames.begin() + slots[i].depth)];
    }
  }
  used = 0;
  inside = false;
}

std::string AllocationStacks::Report(const std::string& kind, std::size_t top) const {
  const auto found = byKind_.find(kind);
  if (found == byKind_.end()) return {};
  std::vector<std::pair<long long, const Stack*>> order;
  for (const auto& [stack, count] : found->second) order.emplace_back(count, &stack);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string out;
  for (std::size_t i = 0; i < std::min(top, order.size()); ++i) {
    const Stack& stack = *order[i].second;
    out += std::to_string(order[i].first) + " allocations (" + kind + "):\n";
    // The names come in a single malloc block, freed once; on null only the count line is printed.
    char** names = backtrace_symbols(stack.data(), static_cast<int>(stack.size()));
    for (std::size_t f = 0; names && f < stack.size(); ++f) out += "    " + Readable(names[f]) + "\n";
    std::free(names);
  }
  return out;
}
