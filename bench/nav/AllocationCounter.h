#pragma once
// Counts every operator new of the program, to show that steady steering allocates nothing.
long AllocationCount();
