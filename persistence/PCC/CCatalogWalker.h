#pragma once
// Searches a subtree of a catalog for the first entry, depth-first in stored order, whose
// properties equal a parameter or every parameter of a set. Folders are never results. Each
// folder is locked (its factory's mutex) while the walker is inside it. One walker serves several
// searches, one at a time, on the calling thread.
#include "persistence/PCC/IConstCatalogVisitor.h"

namespace PARI {
class CParameter;
class IParameterSet;
} // namespace PARI

namespace PCC {

class CCatalogWalker : public IConstCatalogVisitor {
public:
    // The first entry below start (or start itself) whose property of the parameter's id equals
    // it (same id and effective value); empty when none does.
    CatalogNodeConstPtr findNode(const CatalogNodeConstPtr& start, const PARI::CParameter& parameter);
    // The first entry that has every parameter of the set with an equal value; an empty set finds
    // nothing.
    CatalogNodeConstPtr findNode(const CatalogNodeConstPtr& start, const PARI::IParameterSet& set);

    void visitEntry(const CatalogEntryConstPtr& entry) override;
    void visitFolder(const CatalogFolderConstPtr& folder) override;

private:
    CatalogNodeConstPtr search(const CatalogNodeConstPtr& start);
    bool isMatch(const CCatalogEntry& entry) const;

    const PARI::CParameter* m_parameter = nullptr;
    const PARI::IParameterSet* m_set = nullptr;
    CatalogNodeConstPtr m_result;
};

} // namespace PCC
