#pragma once
// Heap allocations made by this program so far, every kind counted: malloc, calloc,
// realloc, the aligned allocations and operator new (which calls malloc), in any library.
long long AllocationCount();
