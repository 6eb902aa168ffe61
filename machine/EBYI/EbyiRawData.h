#pragma once
// Package-internal: the sent record of the two raw-data messages, which dumps their bytes.
#include <string>

namespace MSGI {
class IMessage;
}

namespace TCSI {
class CTraceObservable;
}

namespace EBYI {

// Writes, when the observable is at Info, one record at level Info, category Default: the common
// head of a sent record ("<serial> >>> <sender>: "), the label, each byte as "0x%02X " (after the
// 34th byte " ...<length> " and no more), then the tail. Thread: the sending one.
void traceRawDataSent(TCSI::CTraceObservable& observable, const MSGI::IMessage& message, const char* label,
                      const std::string& bytes, const std::string& tail);

} // namespace EBYI
