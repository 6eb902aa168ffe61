#pragma once
// The reports of the memory pools: a fixed pool that enters or leaves its low state, and one
// that runs empty. The exception manager installs handlers for both while it exists; without
// them the reports go to the package's trace. Thread: any (the allocating thread).
#include <cstdint>

namespace MMU {

// Called with the pool's name and its free blocks (0 for the empty report).
using PoolReportHandler = void (*)(const char* poolName, std::uint32_t freeCount);

// Install the process-wide handler; null removes it.
void setPoolLowHandler(PoolReportHandler handler);
void setPoolEmptyHandler(PoolReportHandler handler);

// To the low handler with (name, free), else the warning
// "memory pool '<name>' low (<free> of <count> free)".
void reportPoolLow(const char* poolName, std::uint32_t freeCount, std::uint32_t count);

// To the empty handler with (name, 0), else the error "memory pool '<name>' empty!". Never stops
// the program: the pool serves from the heap instead (see NOTE 1 in the .cpp).
void reportPoolEmpty(const char* poolName);

} // namespace MMU
