#pragma once
// The global assertion handler: every package reports a broken precondition or invariant here
// with the position of its check. The handler never returns; it ends the process.
#include <cstdint>

namespace TCSI {

// Reports the failed check (source path as compiled, line) as "Assertion failed! (path:line)" on
// the error stream and to the installed reporter, then ends the process at once with
// kAssertionExitCode.
[[noreturn]] void assertionFailed(const char* sourcePath, std::int32_t line);

// The assertion callback that the trace controller hands to the operating-system services
// (line, source path): reports like assertionFailed, with the thread id kUnknownThreadId, and
// ends the process the same way. The host's services keep no such callback, so it is not called
// here.
[[noreturn]] void onOsAssertion(std::int32_t line, const char* sourcePath);

// The thread id of a report that comes from the operating-system services.
constexpr std::uint32_t kUnknownThreadId = 0xFFFF;

// The exit status of a process ended by the handler.
constexpr int kAssertionExitCode = 3;

} // namespace TCSI

// A check that, when it fails, goes to the assertion handler with this file and line.
#define TCSI_ASSERT(condition)                                                                                         \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            ::TCSI::assertionFailed(__FILE__, __LINE__);                                                               \
        }                                                                                                              \
    } while (false)

// The same with the line under which the machine documents this check, so that its reports
// match the machine's.
#define TCSI_ASSERT_AT(condition, line)                                                                                \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            ::TCSI::assertionFailed(__FILE__, (line));                                                                 \
        }                                                                                                              \
    } while (false)
