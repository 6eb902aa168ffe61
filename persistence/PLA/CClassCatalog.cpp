/*
 * Gives a component its own copy of the class catalog, loaded in the constructor and freed in the
 * destructor. A failed load leaves the list empty, so lookups then find nothing.
 */
#include "persistence/PLA/CClassCatalog.h"

#include "framework/VER/CVersionInfo.h"
#include "persistence/PLA/CCatalogLoader.h"
#include "persistence/PLA/CFlashFileArchive.h"

namespace PLA {

CClassCatalog::CClassCatalog()
    : m_archive(std::make_unique<CFlashFileArchive>(CStorageHandler::CCatalogLoader::kArchiveName))
{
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
    // This loads the whole catalog for one lookup; the name is returned as a string of its own
    // because the entry dies with the local catalog.
    CClassCatalog catalog;
    const IClassClass* entry = catalog.findClass(className);
    return entry != nullptr ? entry->getImportFileName() : std::string();
}

std::string CClassCatalog::versionedImportFileName()
{
    // The "1" has to match kCatalogId, from which load() builds the same name.
    return getImportFilePrefix() + "1.xml";
}

std::string CClassCatalog::getImportFilePrefix()
{
    return VER::CVersionInfo(kVersionName, kVersion[0], kVersion[1], kVersion[2]).getVersionString() + "_";
}

} // namespace PLA
