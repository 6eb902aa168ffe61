/*
 * Defines the package's shared trace observable and formats numbers with up to six significant
 * digits.
 */
#include "serialisation/PDU/PduTrace.h"

#include <cstdio>

namespace PDU {

TCSI::CTraceObservable g_trace("PDU");

std::string formatNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace PDU
