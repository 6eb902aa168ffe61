// Fuzz target: the decoder of the log files (CLogController::decodeRecords), which turns the bytes
// of "logData.log" and "logData.bak" into log entries for a snapshot. The files outlive the
// process that wrote them: a crash cuts a record anywhere, and a file may be damaged or replaced.
// The decoder must end on every input; each record takes at least its 10-byte header, so no more
// entries may come out than that allows.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "messaging/TCS/CLogController.h"
#include "messaging/TCS/CTraceLevelControl.h"
#include "messaging/TCSI/CLogEntry.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kHeaderSize = 10;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const TCS::CTraceLevelControl levels;
    std::vector<TCSI::CLogEntry> entries;
    TCS::CLogController::decodeRecords(bytes, levels, entries);
    if (entries.size() > size / kHeaderSize + 1) {
        std::fprintf(stderr, "kvd-fuzz: FINDING: %zu bytes decode into %zu log entries\n", size, entries.size());
        std::abort();
    }
    std::size_t characters = 0;
    for (const TCSI::CLogEntry& entry : entries) {
        characters += entry.getLine().size();
    }
    static_cast<void>(characters);
    return 0;
}
