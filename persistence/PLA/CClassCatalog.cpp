#include "persistence/PLA/CClassCatalog.h"

#include "framework/VER/CVersionInfo.h"
#include "persistence/PLA/CCatalogLoader.h"
#include "persistence/PLA/CFlashFileArchive.h"

#include <mutex>

namespace PLA {

namespace {

std::mutex g_prefixMutex;
std::string g_importFilePrefix;

} // namespace

CClassCatalog::CClassCatalog()
    : m_archive(std::make_unique<CFlashFileArchive>(CStorageHandler::CCatalogLoader::kArchiveName)),
      m_version(std::make_unique<VER::CVersionInfo>(kVersionName, kVersion[0], kVersion[1], kVersion[2]))
{
    setImportFilePrefix(m_version->getVersionString() + "_");
    CStorageHandler::CCatalogLoader::load(*m_archive, m_classes, getImportFilePrefix());
}

CClassCatalog::~CClassCatalog()
{
    CStorageHandler::CCatalogLoader::clear(m_classes);
}

IClassClass* CClassCatalog::findClass(const std::string& className) const
{
    return IClassClass::findIn(m_classes, className);
}

std::string CClassCatalog::findImportFileName(const std::string& className)
{
    CClassCatalog catalog;
    const IClassClass* entry = catalog.findClass(className);
    return entry != nullptr ? entry->getImportFileName() : std::string();
}

std::string CClassCatalog::versionedImportFileName()
{
    return VER::CVersionInfo(kVersionName, kVersion[0], kVersion[1], kVersion[2]).getVersionString() + "_1.xml";
}

std::string CClassCatalog::getImportFilePrefix()
{
    std::lock_guard lock(g_prefixMutex);
    return g_importFilePrefix;
}

void CClassCatalog::setImportFilePrefix(const std::string& prefix)
{
    std::lock_guard lock(g_prefixMutex);
    g_importFilePrefix = prefix;
}

} // namespace PLA
