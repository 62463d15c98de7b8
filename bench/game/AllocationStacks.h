#pragma once
// The call stacks of the heap allocations made during chosen frames, to name what still
// allocates. Stacks of a frame are caught into fixed storage as they happen (the catching
// allocates nothing) and kept or dropped once the frame's kind is known.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

class AllocationStacks {
 public:
  static constexpr std::size_t DEPTH = 28;

  // Starts catching; one at a time in the process.
  AllocationStacks();
  ~AllocationStacks();
  AllocationStacks(const AllocationStacks&) = delete;
  AllocationStacks& operator=(const AllocationStacks&) = delete;

  // Ends the frame's catch: the stacks of its first `made` allocations join those of `kind`
  // (later ones are the caller's own, after the frame).
  void EndFrame(const char* kind, long long made);
  // The `top` stacks of `kind` by number of allocations, with their counts, one frame a line.
  std::string Report(const std::string& kind, std::size_t top) const;

 private:
  using Stack = std::vector<void*>;
  std::map<std::string, std::map<Stack, long long>> byKind_;
};
