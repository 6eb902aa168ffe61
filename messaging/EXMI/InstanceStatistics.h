#pragma once
// The live-object counts by id that the exception manager reports after a pool ran empty, to
// name the objects with suspiciously many live instances. The parameters keep such counts and
// their dictionary names the ids; both are built above the messaging, so the start-up installs
// the counter and the name lookup here.
// Thread: any; install before the exception manager starts and uninstall after it ended.
#include <cstdint>

namespace EXMI {

// The live instances of the id; ids run from 0 to the installed maximum inclusive.
using InstanceCounter = std::int32_t (*)(std::int32_t id);
// The id's name for the trace; never null (an id without a name has a stand-in text).
using InstanceNamer = const char* (*)(std::int32_t id);

// Both functions are needed (a null one is a programming error: assertion).
void installInstanceCounter(InstanceCounter counter, InstanceNamer namer, std::int32_t maxId);
void uninstallInstanceCounter();

// Calls the visitor with each id and its count; nothing when no counter is installed.
void forEachInstanceCount(void (*visit)(std::int32_t id, std::int32_t count));
// The installed name of the id; "UNDEF" when no name lookup is installed.
const char* instanceNameOf(std::int32_t id);

} // namespace EXMI
