#pragma once
// The process that every fuzz target runs in: the operating-system services, a trace controller
// that turns the assertion handler's exit into an abort that the fuzzer reports with its input
// (outside input must never reach the assertion handler), and, for the targets that reach files,
// a fresh machine root with the file-access layer over it. Traces are formatted as the machine
// formats them and then dropped, so that hostile input runs through the trace code too.
// Thread: set up once, on the fuzzer's thread, before the first input.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kvdfuzz {

// The services and the trace controller; a second call does nothing.
void installEnvironment();

// Only the trace controller of the targets, in place of the one installed (a running machine's,
// which stays where its owner keeps it): records dropped, an assertion a finding. A second call
// installs it again.
void installTraceController();

// From now on the records are formatted as console lines and the last few hundred kept, to be
// printed with a finding (printRecentTraces); nothing reaches the console. For the targets that run
// the whole machine, whose fatal error or stuck thread a trace explains. Not with KVD_FUZZ_TRACES,
// which shows every line anyway. A second call does nothing.
void keepRecentTraces();

// The kept lines on the error stream, if any are kept.
void printRecentTraces();

// A machine root in a new temporary folder (V, PC_CARD, EBY_PC_CARD and work made) and the
// file-access factory over it; removed again when the process ends. A second call does nothing.
// Answers the root's host path.
const std::string& installMachineRoot();

// Registers every class that the machine's start-up registers by name (messages, script commands,
// serialisable classes), so that readers meet the machine's whole catalog. Start-up steps that the
// registration table holds are not run. A second call does nothing.
void registerMachineClasses();

// Writes the input as the host file at the path (made or emptied); a file that cannot be written
// ends the process, since the target could not test anything.
void writeInputFile(const std::string& path, const std::uint8_t* data, std::size_t size);

// Ends the process with a finding of a target's own check: the message on the error stream, then
// the texts (whole, whatever bytes they hold) under "--- written" and "--- then" when not empty,
// then an abort, which the fuzzer reports with its input.
[[noreturn]] void reportFinding(const std::string& message, const std::string& written = std::string(),
                                const std::string& then = std::string());

} // namespace kvdfuzz
