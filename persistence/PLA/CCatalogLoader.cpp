/*
 * Reads and writes the list of class entries as if the catalog were an ordinary stored object.
 * load() and store() build a temporary CClassClass that describes the catalog itself, bind it to
 * the archive and pass it a loader over the caller's list. The temporary then calls back into the
 * loader, which makes the entries by type name. The list owns its entries through raw pointers, so
 * they are released with clear().
 */
#include "persistence/PLA/CCatalogLoader.h"

#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/PLA/CClassClass.h"
#include "persistence/PLA/CZIPClassClass.h"
#include "persistence/PLA/PLATrace.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>
#include <cstring>

namespace PLA {

namespace {

// An archive class without a class id cannot store anything: the archive refuses id 0.
bool cannotServe(const IClassClass* entry)
{
    // An entry that is not a CClassClass gives a null cast and is kept.
    const auto* archived = dynamic_cast<const CClassClass*>(entry);
    return archived != nullptr && archived->getClassId() == 0;
}

} // namespace

void CStorageHandler::CCatalogLoader::serialize(SERI::ISerContext& context)
{
    SERI::CComplexCollection<IClassClass::ClassList> entries("CLASS_CATALOG", &m_list, this);
    context.addCollection(entries);
}

SERI::IInputStreamer& CStorageHandler::CCatalogLoader::readFrom(SERI::IInputStreamer& streamer)
{
    clear(m_list);
    IComplexType::readFrom(streamer);
    // std::remove_if would leave unspecified pointers in the tail. Partitioning keeps every
    // pointer intact, so the loop below can name and delete exactly the rejected entries.
    auto unusable = std::stable_partition(m_list.begin(), m_list.end(),
                                          [](const IClassClass* entry) { return !cannotServe(entry); });
    for (auto it = unusable; it != m_list.end(); ++it) {
        g_trace.line(TCSI::kTraceError, "Class catalog: no class id for the class ", (*it)->getClassName());
        delete *it;
    }
    m_list.erase(unusable, m_list.end());
    std::sort(m_list.begin(), m_list.end(), &IClassClass::compareByName);
    return streamer;
}

std::unique_ptr<SERI::IComplexType> CStorageHandler::CCatalogLoader::create(const char* typeName)
{
    if (typeName == nullptr) {
        return nullptr;
    }
    if (std::strcmp(typeName, "CClassClass") == 0) {
        return std::make_unique<CClassClass>();
    }
    if (std::strcmp(typeName, "CZIPClassClass") == 0) {
        return std::make_unique<CZIPClassClass>();
    }
    return nullptr;
}

bool CStorageHandler::CCatalogLoader::load(FSAI::IArchiveAccess& archive, IClassClass::ClassList& list,
                                           const std::string& importPrefix)
{
    // The prefix serves as the import file name, to which the temporary adds the object id and
    // extension: prefix "X_" gives "X_1.xml". The id comes from the loader, which starts at
    // kCatalogId.
    CClassClass entry(nullptr, kCatalogId, "CLASS_CATALOG", kArchiveName, importPrefix, ".xml");
    entry.setArchive(&archive);
    CCatalogLoader loader(list);
    SERI::IComplexType* object = &loader;
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    const std::string importPath = "v:\\" + importPrefix + std::to_string(kCatalogId) + ".xml";
    // Asked before the load, because a successful import deletes the file; the answer only chooses
    // the wording of the trace.
    const bool importWaits = files != nullptr && files->exists(importPath);
    if (entry.loadObject(object, kCatalogId, &loader, nullptr)) {
        g_trace.line(TCSI::kTraceInfo, importWaits ? "Class catalog taken in from " : "Class catalog read from ",
                     (importWaits ? importPath : std::string(kArchiveName)) + ": " + std::to_string(list.size()) +
                         " classes");
        return true;
    }
    // A half-read catalog serves no class.
    clear(list);
    reportDataError(std::string("Class catalog could not be loaded from ") + kArchiveName);
    return false;
}

bool CStorageHandler::CCatalogLoader::store(FSAI::IArchiveAccess& archive, IClassClass::ClassList& list)
{
    // Storing does not use the import file name. The loader's object id is already 1, so
    // storeObject() assigns no new one.
    CClassClass entry(nullptr, kCatalogId, "CLASS_CATALOG", kArchiveName, "CLASS_CATALOG", ".xml");
    entry.setArchive(&archive);
    CCatalogLoader loader(list);
    return entry.storeObject(loader);
}

void CStorageHandler::CCatalogLoader::clear(IClassClass::ClassList& list)
{
    // An entry must stand in the list only once, or it would be deleted twice.
    for (IClassClass* entry : list) {
        delete entry;
    }
    list.clear();
}

} // namespace PLA
