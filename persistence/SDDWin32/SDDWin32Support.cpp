#include "persistence/SDDWin32/SDDWin32Support.h"

namespace SDDWin32 {

TCSI::CTraceObservable g_trace("SDDWin32");

void traceText(std::int32_t level, const char* text, const std::string& detail)
{
    g_trace.line(level, text, detail);
}

} // namespace SDDWin32

// NOTE 1: the file-access layer maps machine paths onto the host below the machine root and
// resolves "." and ".." there, so "PC_CARD\..\work\x" would reach the working folder, and
// "a|b" a member of an archive "a". A name with a separator would reach another folder of the
// device than the one the request names. Names that clients give are therefore refused unless
// plain, and so are host files whose names are not: the catalog could not address them.
