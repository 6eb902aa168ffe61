#pragma once
// Resolves a relative path of node names, separated by "\" or "/", from a folder to an entry or
// a folder of its catalog tree. Names are compared exactly; the components "." and ".." name
// nothing (an Error trace), so a path never leaves the folder it starts from. Each folder walked
// through drops its loaded children afterwards, so that its next listing reads the medium anew.
// One object per lookup, on the calling thread (the storage devices' requests, the data exchange).
#include "persistence/PCC/IConstCatalogVisitor.h"

#include <string>

namespace SDD {

class CCatalogEntryFinder : public PCC::IConstCatalogVisitor {
public:
    // The entry that the path names below the folder; empty when none does (also when the path
    // names a folder, or when the folder is empty).
    PCC::CatalogEntryPtr findEntry(const PCC::CatalogFolderPtr& folder, const std::string& path);
    // The folder that the path names below the folder, the folder itself for an empty path;
    // empty when none does (also when the path names an entry).
    PCC::CatalogFolderPtr findFolder(const PCC::CatalogFolderPtr& folder, const std::string& path);

    void visitEntry(const PCC::CatalogEntryConstPtr& entry) override;
    void visitFolder(const PCC::CatalogFolderConstPtr& folder) override;

private:
    // Lets the node accept this finder; the visit methods take the changeable node from here.
    void visit(const PCC::CatalogNodePtr& node);

    PCC::CatalogEntryPtr m_foundEntry;
    PCC::CatalogFolderPtr m_foundFolder;
    // The part of the path not walked yet.
    std::string m_path;
    PCC::CatalogNodePtr m_visiting;
};

} // namespace SDD
