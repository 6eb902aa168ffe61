#include "persistence/PLA/EntryFiles.h"

#include "persistence/PCC/CCatalogNode.h"
#include "persistence/SDDI/EntryNames.h"

namespace PLA {

bool isPlainPathName(const std::string& pathName)
{
    std::size_t start = 0;
    while (start < pathName.size()) {
        std::size_t end = pathName.find('\\', start);
        if (end == std::string::npos) {
            end = pathName.size();
        }
        if (!SDDI::isPlainName(pathName.substr(start, end - start))) {
            return false;
        }
        start = end + 1;
    }
    return pathName.empty() || pathName.back() != '\\';
}

std::string entryPathNameOf(const std::string& parentPath, const PCC::CCatalogNode& node)
{
    std::string folders;
    node.getParentPath(folders);
    if (parentPath.empty()) {
        return folders;
    }
    return folders.empty() ? parentPath : parentPath + "\\" + folders;
}

std::string entryFilePathOf(const std::string& pathName, const std::string& fileName)
{
    return pathName.empty() ? "V:\\" + fileName : "V:\\" + pathName + "\\" + fileName;
}

std::string entryCopyFolderOf(const std::string& pathName)
{
    return pathName.empty() ? std::string(kEntryCopiesFolder) : std::string(kEntryCopiesFolder) + "\\" + pathName;
}

std::string entryCopyPathOf(const std::string& pathName, const std::string& fileName)
{
    return entryCopyFolderOf(pathName) + "\\" + fileName;
}

} // namespace PLA
