#pragma once
// The live-object counts by id that the exception manager reports after a pool ran empty, to
// name the objects with suspiciously many live instances. The parameters keep such counts; they
// are built above the messaging, so the start-up installs their counter here.
// Thread: any; install before the exception manager starts and uninstall after it ended.
#include <cstdint>

namespace EXMI {

// The live instances of the id; ids run from 0 to the installed maximum inclusive.
using InstanceCounter = std::int32_t (*)(std::int32_t id);

void installInstanceCounter(InstanceCounter counter, std::int32_t maxId);
void uninstallInstanceCounter();

// Calls the visitor with each id and its count; nothing when no counter is installed.
void forEachInstanceCount(void (*visit)(std::int32_t id, std::int32_t count));

} // namespace EXMI
