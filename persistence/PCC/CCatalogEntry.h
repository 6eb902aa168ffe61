#pragma once
// An entry (a stored item that is no folder) of the catalog tree: a file, an object of a class
// archive, a member of an archive. Made by its folder's child-node factory. Usable from any
// thread, as every node.
#include "framework/MMU/PooledClass.h"
#include "persistence/PCC/CCatalogNode.h"

#include <string>

namespace PCC {

class CCatalogEntry : public CCatalogNode {
public:
    // A root entry when parent is null.
    explicit CCatalogEntry(const std::string& name, CCatalogFolder* parent = nullptr);

    MMU_PAGED_POOLED_CLASS

    const char* getName() const override { return "CatalogEntry"; }

    void accept(ICatalogVisitor* visitor) override;
    void accept(IConstCatalogVisitor* visitor) const override;
    // This entry when the path is exactly its name; else empty.
    CatalogNodePtr findNode(const std::string& path) override;
    void findNode(const std::string& path, CatalogNodePtr& result) override;
    // The factory of the folder; null without one.
    IChildNodeFactory* getFactory() const override;
    bool isEntry() const override { return true; }


protected:
    ~CCatalogEntry() override = default;
};

} // namespace PCC
