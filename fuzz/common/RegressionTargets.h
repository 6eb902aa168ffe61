#pragma once
// The fuzz targets of the regression program (fuzz/RegressionMain.cpp), by name. The build writes
// the table: each target's source compiled with entry points named after the target.
#include <cstddef>
#include <cstdint>

namespace kvdfuzz {

struct RegressionTarget {
    const char* name;
    // Null for a target without set-up of its own.
    int (*initialize)(int* argc, char*** argv);
    int (*testOneInput)(const std::uint8_t* data, std::size_t size);
};

// Ends with an entry whose name is null.
extern const RegressionTarget regressionTargets[];

} // namespace kvdfuzz
