#pragma once
// The package's trace observable "PCS" (defined with the registry) and the reads of the parameter
// cache that the strategies share. Package-internal.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <optional>

namespace PCS {

extern TCSI::CTraceObservable g_trace;

// The value of the last changed message of the parameter, TEMP layer with fall-through, as a
// float; none when no numeric value was delivered. Any thread.
std::optional<float> lastParameterAsFloat(std::uint16_t id);

} // namespace PCS
