#include "host_link/ADX/CDevicePath.h"

#include "host_link/ADX/CCmdBase.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/EntryNames.h"

#include <utility>

namespace ADX {

CDevicePath::CDevicePath(std::string path)
{
    CCmdBase::normalizePath(path);
    std::string rest = "/";
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) {
        m_device = std::move(path);
    } else {
        m_device = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    const std::size_t last = rest.rfind('/');
    if (last == std::string::npos) {
        m_name = std::move(rest);
    } else {
        m_folderPath = rest.substr(0, last);
        m_name = rest.substr(last + 1);
    }
}

bool CDevicePath::isRefusedName(const std::string& name)
{
    return !SDDI::isPlainName(name);
}

std::string CDevicePath::takeFirstSegment(std::string& path)
{
    const std::size_t slash = path.find('/');
    std::string segment;
    if (slash == std::string::npos) {
        segment.swap(path);
    } else {
        segment = path.substr(0, slash);
        path.erase(0, slash + 1);
    }
    return segment;
}

PCC::CatalogFolderPtr CDevicePath::childFolder(const PCC::CCatalogFolder& folder, const std::string& name)
{
    const PCC::CatalogNodePtr child = folder.findChild(name);
    if (child.isNull() || child->isEntry()) {
        return PCC::CatalogFolderPtr();
    }
    return PCC::CatalogFolderPtr(static_cast<PCC::CCatalogFolder*>(child.get()));
}

} // namespace ADX
