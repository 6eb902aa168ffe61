#pragma once
// A read-only class catalog, for a component that needs the attributes of a class (its archive,
// its import file name) without going through the persistence thread. It loads the catalog when
// it is made, taking in a waiting import file as the storage handler would, and binds no
// archives. Every catalog looks for its import file under the machine's version string and "_".
// Thread: the one that made it. Owned by its maker.
//
// Typical use, the import file name of a class:
//     std::string name = PLA::CClassCatalog::findImportFileName("ExpressionNamespace");
#include "persistence/PLA/IClassClass.h"

#include <memory>
#include <string>

namespace PLA {

class CFlashFileArchive;

class CClassCatalog {
public:
    // The machine's version name and number, whose version string begins the import file name.
    static constexpr const char* kVersionName = "EmulatorTolvane300";
    static constexpr std::uint16_t kVersion[3] = {32, 30, 50};

    CClassCatalog();
    ~CClassCatalog();
    CClassCatalog(const CClassCatalog&) = delete;
    CClassCatalog& operator=(const CClassCatalog&) = delete;

    // The entry of the class (name compared in upper case), or null; null for every class when
    // the catalog could not be loaded.
    IClassClass* findClass(const std::string& className) const;
    // The entries, sorted by name.
    const IClassClass::ClassList& getClasses() const { return m_classes; }

    // Loads a catalog and answers the import file name of the class; empty when the catalog has
    // no such class.
    static std::string findImportFileName(const std::string& className);

    // The name of the catalog's import file under the machine's version:
    // "EmulatorTolvane300_V32.30.50_1.xml".
    static std::string versionedImportFileName();

    // The text in front of "1.xml" in the name of the catalog's import file: the machine's
    // version string and "_". Any thread.
    static std::string getImportFilePrefix();

private:
    std::unique_ptr<CFlashFileArchive> m_archive;
    IClassClass::ClassList m_classes;
};

} // namespace PLA
