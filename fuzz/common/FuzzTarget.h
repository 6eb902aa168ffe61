#pragma once
// The two entry points of a fuzz target, as libFuzzer calls them. Every target defines
// LLVMFuzzerTestOneInput; LLVMFuzzerInitialize (optional) sets up the process once before the
// first input. The regression run (RegressionMain.cpp) calls them the same way.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
