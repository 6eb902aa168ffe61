#pragma once
// A folder of the catalog tree. Its children come from its child-node factory, which it owns and
// whose re-entrant mutex guards every operation on the children (locks are taken top-down when a
// lookup or a walker descends). A folder lives while a counted pointer holds it or while a child
// still names it as its parent (a child link); one that nobody holds any more sheds its children
// through the factory. Usable from any thread.
#include "framework/MMU/PooledClass.h"
#include "persistence/PCC/CCatalogNode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PCC {

class CCatalogFolder : public CCatalogNode {
public:
    using NodeList = std::vector<CatalogNodePtr>;

    // The most children a factory lists or creates in one folder. Outside input fills folders (a
    // stick copied on a host, files a PC stores, archives under the machine root), while the count
    // of child links is 16 bits wide and every node costs heap and parameters: a factory refuses a
    // new child, or cuts its listing, at this bound. A folder being listed again holds the old
    // listing's nodes and the new ones for a moment, still far below the count's range.
    static constexpr std::size_t kMaxChildren = 10000;

    // A snapshot of a folder's children in some order: each listed node keeps one reference for
    // as long as the iterator lists it, so the folder's list may change while a caller walks it.
    class CCatalogConstIterator {
    public:
        CCatalogConstIterator() = default;
        CCatalogConstIterator(const CCatalogConstIterator& other);
        CCatalogConstIterator(CCatalogConstIterator&& other) noexcept;
        CCatalogConstIterator& operator=(const CCatalogConstIterator& other);
        CCatalogConstIterator& operator=(CCatalogConstIterator&& other) noexcept;
        ~CCatalogConstIterator();

    private:
        friend class CCatalogFolder;
        void releaseAll();

        std::vector<CCatalogNode*> m_nodes;
        std::size_t m_next = 0;
    };

    // The folder takes the factory (null is a programming error) and becomes its folder.
    CCatalogFolder(const std::string& name, CCatalogFolder* parent, std::unique_ptr<IChildNodeFactory> factory);

    MMU_PAGED_POOLED_CLASS

    const char* getName() const override { return "CatalogFolder"; }
    // The node's attributes, then "FolderId": the object id.
    void serialize(SERI::ISerContext& context) override;

    void accept(ICatalogVisitor* visitor) override;
    void accept(IConstCatalogVisitor* visitor) const override;
    // The head of the path (up to the first "/") names a child; an entry is the result whatever
    // follows, a folder answers the rest of the path. A path that ends with "/" after a folder's
    // name finds nothing.
    CatalogNodePtr findNode(const std::string& path) override;
    void findNode(const std::string& path, CatalogNodePtr& result) override;
    IChildNodeFactory* getFactory() const override { return m_factory.get(); }
    bool isEntry() const override { return false; }
    void addChildLink() override;
    void onLastReferenceReleased() override;
    void releaseChildLink() override;

    // The factory is owned (null is a programming error); the old one is deleted.
    void setFactory(std::unique_ptr<IChildNodeFactory> factory);

    // The first child in stored order whose name equals name exactly; empty when none does.
    CatalogNodePtr findChild(const std::string& name) const;
    // The children in stored order for kAllProperties, and for the index ascending; else sorted
    // by the property (the name without regard to case), ascending or descending. Children without
    // the property come first ascending and last descending. Equal children come in any order.
    CCatalogConstIterator getIterator(std::int32_t propertyId, bool ascending) const;
    // The node at the iterator, which moves on; empty at the end.
    CatalogNodePtr getNext(CCatalogConstIterator& iterator) const;
    // Reads only the iterator (no lock).
    bool hasNext(const CCatalogConstIterator& iterator) const { return iterator.m_next < iterator.m_nodes.size(); }
    // Empties result and fills it in the order of getIterator.
    void getChildren(std::int32_t propertyId, bool ascending, NodeList& result) const;
    bool hasSubFolders() const;
    // Exact only while no other thread changes the children (diagnostics and tests).
    std::uint16_t getChildLinkCount() const { return m_childLinks; }

protected:
    // Deletes the factory; a folder that children still name is a programming error (assertion).
    ~CCatalogFolder() override;

private:
    mutable std::uint16_t m_childLinks = 0;
    // Set, under the folder-end lock, when the last reference was released while children still
    // named the folder: the last of their links then deletes it.
    bool m_unreferenced = false;
    std::unique_ptr<IChildNodeFactory> m_factory;
};

} // namespace PCC
