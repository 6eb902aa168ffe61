#pragma once
// The reports of the memory pools: a fixed pool whose low state begins or ends, and one that runs
// empty. A low state is reported once when it begins and once when it ends, with the number of
// times the pool fell to its low mark in between, however often the pool moves around the mark
// (see CUntypedMemPool). The exception manager installs handlers for all three while it exists;
// without them the reports go to the package's trace. Thread: any (the allocating thread).
#include <cstdint>

namespace MMU {

// Called with the pool's name and its free blocks (0 for the empty report).
using PoolReportHandler = void (*)(const char* poolName, std::uint32_t freeCount);

// Called with the pool's name, the times it fell to its low mark during the low state that ended
// and the fewest blocks free in it.
using PoolLowEndedHandler = void (*)(const char* poolName, std::uint32_t timesLow, std::uint32_t fewestFree);

// Install the process-wide handler; null removes it.
void setPoolLowHandler(PoolReportHandler handler);
void setPoolEmptyHandler(PoolReportHandler handler);
void setPoolLowEndedHandler(PoolLowEndedHandler handler);

// To the low handler with (name, free), else the warning
// "memory pool '<name>' low (<free> of <count> free)".
void reportPoolLow(const char* poolName, std::uint32_t freeCount, std::uint32_t count);

// To the low-ended handler with (name, times, fewest), else the warning
// "memory pool '<name>' no longer low (low <times> times, fewest <fewest> of <count> free)".
void reportPoolLowEnded(const char* poolName, std::uint32_t timesLow, std::uint32_t fewestFree, std::uint32_t count);

// To the empty handler with (name, 0), else the error "memory pool '<name>' empty!". Never stops
// the program: the pool serves from the heap instead (see NOTE 1 in the .cpp).
void reportPoolEmpty(const char* poolName);

} // namespace MMU
