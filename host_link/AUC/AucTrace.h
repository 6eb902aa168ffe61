#pragma once
// The update package's trace channel "AUC" (default level Warning), and the check that the
// package-wide values of the backup code (flat layout, format version in force, entry updater)
// are touched on the update subsystem's thread only.
#include "messaging/TCSI/CTraceObservable.h"

namespace AUC {

extern TCSI::CTraceObservable g_trace;

// Stops the program (assertion at file and line) when an update manager is installed and the
// caller is not on its thread. Without a manager (the backup parts used on their own, as by tests
// and fuzzing) there is no package thread to compare with and nothing is checked.
void assertOnPackageThread(const char* file, int line);

} // namespace AUC

#define AUC_ASSERT_ON_PACKAGE_THREAD() ::AUC::assertOnPackageThread(__FILE__, __LINE__)
