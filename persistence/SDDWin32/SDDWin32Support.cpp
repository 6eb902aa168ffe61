#include "persistence/SDDWin32/SDDWin32Support.h"

#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/CCatalogNode.h"
#include "persistence/SDDI/EntryNames.h"

#include <vector>

namespace SDDWin32 {

TCSI::CTraceObservable g_trace("SDDWin32");

void traceText(std::int32_t level, const char* text, const std::string& detail)
{
    if (g_trace.isEnabled(level)) {
        g_trace.getWriter(level, TCSI::kCategoryDefault)->writeCString(text).writeString(detail);
    }
}

bool hostPathBeside(const std::string& deviceFolder, const PCC::CCatalogNode& node, const std::string& name,
                    std::string& path)
{
    // The root's own name ("\") is no folder of the host.
    std::vector<std::string> folders;
    for (PCC::CatalogFolderPtr folder = node.getParent(); !folder.isNull() && !folder->getParent().isNull();
         folder = folder->getParent()) {
        folders.push_back(folder->getNodeName());
    }
    path = deviceFolder;
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
        if (!SDDI::checkEntryName(*folder, "host path")) {
            path.clear();
            return false;
        }
        path += "\\" + *folder;
    }
    if (!SDDI::checkEntryName(name, "host path")) {
        path.clear();
        return false;
    }
    path += "\\" + name;
    return true;
}

} // namespace SDDWin32

// NOTE 1: the file-access layer maps machine paths onto the host below the machine root and
// resolves "." and ".." there, so "PC_CARD\..\work\x" would reach the working folder, and
// "a|b" a member of an archive "a". A name with a separator would reach another folder of the
// device than the one the request names. Names that clients give are therefore refused unless
// plain, and so are host files whose names are not: the catalog could not address them.
