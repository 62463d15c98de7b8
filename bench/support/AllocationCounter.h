#pragma once
// Heap allocations made by this program so far, every kind counted: malloc, calloc,
// realloc, the aligned allocations and operator new (which calls malloc), in any library.
long long AllocationCount();

// Called on every allocation counted from now on (null: none); it must not allocate itself.
using AllocationObserver = void (*)();
void SetAllocationObserver(AllocationObserver observer);
