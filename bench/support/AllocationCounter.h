#pragma once
// Heap allocations made by this program so far (global operator new is replaced).
long long AllocationCount();
