#include "persistence/SDDI/EntryNames.h"

#include "persistence/SDDI/SDDITrace.h"
#include "serialisation/SERI/CUtilities.h"

namespace SDDI {

bool isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:|") == std::string::npos;
}

bool checkEntryName(const std::string& name, const char* operation)
{
    const bool valid = isPlainName(name);
    if (!valid && g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.getWriter(TCSI::kTraceError, TCSI::kCategoryDefault)
            ->writeCString(operation)
            .writeCString(": name refused: \"")
            .writeString(name)
            .writeCString("\"");
    }
    return valid;
}

bool isSafeMemberName(const std::string& name)
{
    return !name.empty() && name.front() != '/' && name.front() != '\\' && name.find(':') == std::string::npos &&
           !SERI::CUtilities::hasParentComponent(name);
}

} // namespace SDDI
