#include "persistence/SDDI/EntryNames.h"

#include "persistence/SDDI/SDDITrace.h"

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
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t stop = name.find_first_of("/\\", start);
        const std::size_t end = stop == std::string::npos ? name.size() : stop;
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        if (stop == std::string::npos) {
            break;
        }
        start = stop + 1;
    }
    return true;
}

} // namespace SDDI
