#pragma once
// Package-internal: the sent record of the mode messages.
#include <cstdint>

namespace MSGI {
class IMessage;
}
namespace TCSI {
class CTraceObservable;
}

namespace MACI {

// "<serial> >>> <sender>: <mode text>" at Info, category Out; the mode text is the run mode's
// name, with "::" and the sub-mode's name when the sub-mode is not 0.
void traceModeSent(TCSI::CTraceObservable& observable, const MSGI::IMessage& message, std::int32_t runMode,
                   std::int32_t subMode);

} // namespace MACI
