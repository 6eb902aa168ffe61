#pragma once
// Package-internal: the package's trace observable "PARI" (level Warning) and the one-line traces
// the package writes on it. Nothing outside PARI includes this header.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>

namespace PARI {

extern TCSI::CTraceObservable g_trace;

// One record of the texts in order (null texts are left out), when the level is enabled.
void traceText(std::int32_t level, const char* first, const char* second = nullptr, const char* third = nullptr,
               const char* fourth = nullptr);

} // namespace PARI
