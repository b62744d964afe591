// bench.h: what the benchmarks share: the count of heap allocations made by the whole program,
// and the copies of the kit's data set they run in.
#pragma once

#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

// Heap allocations through operator new since the program started (bench_routing.cpp).
long benchAllocationCount();

// A copy of the kit's data set (the build's, or the one QZ_KITDATA names) in a temporary folder
// named for the benchmark and the process, removed when the program ends; empty when it cannot
// be made.
std::filesystem::path benchDataCopy(const char* name);

// The images of such a copy (in *dir) loaded as start-up loads them, onto screen as a w x h
// display of the 5-5-5 layout; the copy is the working and start directory. False on failure.
bool benchLoadImages(const char* name, std::vector<uint16_t>& screen, int w, int h, std::filesystem::path* dir);

#ifdef QZ_HAVE_CITY160
// Starts the kit's coast160 map in a copy of the data set and runs the developed city's script
// (the build's city160.txt): ten game years of constructions and ticks. "" on success, else why
// not.
std::string benchStartDevelopedCity();
#endif
