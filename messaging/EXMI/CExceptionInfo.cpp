/*
 * Translates between exception codes, names and table positions over one constant table. A code is
 * looked up by a linear scan, since the table is not ordered by code, while a name is found by
 * bisection. A position is not a code: "KVD_Abort" has code 1 but stands at position 3. Failed
 * look-ups give "UNDEF" or -1, and the returned names are constants that the caller must not free.
 */
#include "messaging/EXMI/CExceptionInfo.h"

#include "messaging/TCSI/assertionFailed.h"

#include <cstring>
#include <iterator>

namespace EXMI {

namespace {

// Ordered by name, byte-wise: the bisection of exceptionIndexOf depends on it.
constexpr CExceptionInfo kExceptionTypes[] = {
    {13, "EMM_Busy"},
    {14, "EMM_HwError"},
    {12, "EMM_NotAvailable"},
    {1, "KVD_Abort"},
    {8, "KVD_ConditionViolation"},
    {27, "KVD_CurrentOverload"},
    {30, "KVD_DataCatalogError"},
    {3, "KVD_DataError"},
    {24, "KVD_DataFormatError"},
    {23, "KVD_DataNotFound"},
    {5, "KVD_EbyError"},
    {22, "KVD_GoniometryFailure"},
    {2, "KVD_HwError"},
    {25, "KVD_IllegalSimultaneousMove"},
    {0, "KVD_Info"},
    {31, "KVD_LowMemory"},
    {28, "KVD_MainDriveBlocked"},
    {10, "KVD_MemoryPoolEmpty"},
    {11, "KVD_MemoryPoolLow"},
    {9, "KVD_OutOfMemory"},
    {21, "KVD_PositioningSpeedNotReached"},
    {29, "KVD_SerialBufferOverflow"},
    {4, "KVD_SewError"},
    {19, "KVD_ThreadBreak"},
    {20, "KVD_ThreadRunOut"},
    {26, "KVD_ThreadWatchdogDeadlineMissed"},
    {7, "KVD_UspError"},
    {6, "KVD_ZrlError"},
    {18, "MDC_NotReachable"},
    {17, "PDC_TouchOutOfRange"},
    {16, "SWC_UnavailableXAxis"},
    {15, "SWC_UnsuportedFunction"},
};

// Derived from the table, so a new row changes the count and the bisection's bounds by itself,
// provided it goes in at its place in the name order.
constexpr std::int32_t kTypeCount = static_cast<std::int32_t>(std::size(kExceptionTypes));
constexpr const char* kUndefined = "UNDEF";

} // namespace

const char* exceptionNameOf(std::int32_t code)
{
    for (const CExceptionInfo& type : kExceptionTypes) {
        if (type.code == code) {
            return type.name;
        }
    }
    return kUndefined;
}

std::int16_t exceptionIndexOf(const char* name)
{
    TCSI_ASSERT(kTypeCount < 0xEFFF);
    if (name == nullptr) {
        return -1;
    }
    // Both bounds are inclusive. For "KVD_Abort" the middle goes 15 ("KVD_LowMemory", too high), 7
    // ("KVD_DataError", too high), then 3, a match.
    std::int32_t lower = 0;
    std::int32_t upper = kTypeCount - 1;
    while (lower <= upper) {
        const std::int32_t middle = (lower + upper) / 2;
        const int order = std::strcmp(kExceptionTypes[middle].name, name);
        if (order == 0) {
            return static_cast<std::int16_t>(middle);
        }
        if (order < 0) {
            lower = middle + 1;
        } else {
            upper = middle - 1;
        }
    }
    // The bounds have crossed, so the name is not in the table; the comparison is case-sensitive
    // and takes whole names only.
    return -1;
}

const char* exceptionNameAt(std::int16_t index)
{
    // The check also turns the -1 of a failed exceptionIndexOf into "UNDEF".
    if (index < 0 || index >= kTypeCount) {
        return kUndefined;
    }
    return kExceptionTypes[index].name;
}

std::int16_t exceptionTypeCount()
{
    return static_cast<std::int16_t>(kTypeCount);
}

} // namespace EXMI
