#pragma once
// The package's trace channel "PLA", shared by the persistence manager and the EEPROM device.
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>
#include <string>

namespace PLA {

extern TCSI::CTraceObservable g_trace;

// Stored data that cannot be used: the message traced as an Error and, when there is an
// exception manager, reported to it as a data error of severity 1.
void reportDataError(const std::string& message);
// Receives the data errors instead of the exception manager while set (null: the manager again).
// For tests, which run without an exception manager.
using DataErrorSink = void (*)(std::int32_t code, std::int32_t severity, const std::string& info);
void setDataErrorSink(DataErrorSink sink);

} // namespace PLA
