#pragma once
// The child-node factory of a folder of the XML-file device: its catalog is the listing of a ZIP
// archive, read again whenever it is stale, never stored. Sub-directories become folders (whose
// factories list the archive of their own path), embroidery designs (".exp", ".dst") entries
// with the colour information of the host file next to them, and every other member an entry
// "archive|member" whose properties are the member's "MetaParams". Members whose names would
// leave the drive are left out with a Warning. Thread: its users', under the factory's mutex.
// Owned by its folder.
#include "framework/MMU/CGenericRcPtr.h"
#include "persistence/PCC/IChildNodeFactory.h"
#include "serialisation/SERI/IFileContainer.h"

#include <string>

namespace PARI {
class IParameterSet;
}

namespace PLA {

class CXMLFileNodeFactory : public PCC::IChildNodeFactory {
public:
    // The folder's path: the device's name for the root folder, the parent's path + "\" + the
    // sub-folder's name for a sub-folder. The listing is never filtered.
    explicit CXMLFileNodeFactory(std::string path);
    ~CXMLFileNodeFactory() override;

    // Traces "properties are ignored" (Info) and creates the entry without them.
    PCC::CatalogEntryPtr createEntry(const std::string& name, const PARI::IParameterSet& properties) override;
    // An entry in memory only, until the next listing; null for a refused name.
    PCC::CatalogEntryPtr createEntry(const std::string& name) override;
    // Never: null.
    PCC::CatalogFolderPtr createFolder(const std::string& name) override;
    // Lists the archive when the listing is stale or no archive is open; an archive that cannot
    // be opened leaves the list as it was and is tried again at the next call.
    const NodeList& getChildren() override;
    // Drops the children; the next getChildren lists the archive again.
    void clearChildren() override;
    // Deletes the host file path + "\" + name; the listing is read again after a deletion.
    bool removeEntry(const std::string& name) override;
    // Never: false.
    bool removeFolder(const std::string& name) override;
    // Nothing is stored: true.
    bool commit() override { return true; }

private:
    void list();
    void addFolder(const std::string& name);
    void addDesign(const std::string& name);
    void addMember(const std::string& archiveName, const std::string& member);

    std::string m_path;
    bool m_stale = true;
    SERI::IFileContainer::ContainerPtr m_container;
    NodeList m_loaded;
    NodeList m_children;
};

} // namespace PLA
