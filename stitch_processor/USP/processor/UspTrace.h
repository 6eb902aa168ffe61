#pragma once
// Package-internal: the package's trace observable "USP" and the traces the stitch-pattern model
// writes on it, among them the report of a misused base operation, which stops the program.
// Nothing outside USP includes this header.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>

namespace USP {

// Made with the processor manager, at static initialisation (level Warning).
extern TCSI::CTraceObservable g_trace;
// "USP_Time": the timed scopes of the package's long operations, made alike.
extern TCSI::CTraceObservable g_timeTrace;

// Writes the text at level Error (when enabled) and goes to the assertion handler with the
// position: the caller called an operation its class does not answer.
[[noreturn]] void traceAndStop(const char* text, const char* sourcePath, std::int32_t line);

} // namespace USP

#define USP_TRACE_AND_STOP(text) ::USP::traceAndStop((text), __FILE__, __LINE__)
