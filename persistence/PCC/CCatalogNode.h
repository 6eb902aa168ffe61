#pragma once
// A node (folder or entry) of a storage device's catalog tree: a name, a size, an object id, flags
// and a set of properties that are parameters of the dictionary, so that callers can search and
// sort nodes by any of them. Properties other than the name and the size come from the factory of
// the node's folder on their first request. Shared through counted pointers (MMU::CRcPtr); a
// child names its folder through a child link, which keeps the folder alive (see
// CCatalogFolder). Usable from any thread: folders lock their factory's mutex; a node's own
// fields belong to whoever changes the stored item behind it.
#include "framework/MMU/CRefCounted.h"
#include "persistence/PCC/PccFwd.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <string>

namespace PARI {
class CParameter;
class CReadParamSet;
class CRwParamSet;
class IParameterSet;
} // namespace PARI

namespace PCC {

class CCatalogNode : public MMU::CRefCounted, public SERI::IComplexType {
public:
    CCatalogNode(const CCatalogNode&) = delete;
    CCatalogNode& operator=(const CCatalogNode&) = delete;

    // "Name", "Properties" (the property set as a "ParameterSet").
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Calls the visitor's visitFolder or visitEntry with a counted pointer to this node. A missing
    // visitor, or a node that no counted pointer holds, is a programming error (assertion).
    virtual void accept(ICatalogVisitor* visitor) = 0;
    virtual void accept(IConstCatalogVisitor* visitor) const = 0;
    // Path lookup below this node: names joined by "/" (see CCatalogFolder::findNode). An entry
    // finds itself when the path is exactly its name.
    virtual CatalogNodePtr findNode(const std::string& path) = 0;
    virtual void findNode(const std::string& path, CatalogNodePtr& result) = 0;
    // The factory that serves this node: a folder's own, an entry's folder's; null for an entry
    // without a folder.
    virtual IChildNodeFactory* getFactory() const = 0;
    virtual bool isEntry() const = 0;
    // Child links (see CCatalogFolder); a plain node keeps none.
    virtual void addChildLink() {}
    virtual void onLastReferenceReleased();
    virtual void releaseChildLink() {}

    // The node's name. (getName is the serialisable type name: "CatalogFolder", "CatalogEntry".)
    const std::string& getNodeName() const { return m_name; }
    // Factories call it after they renamed the stored item.
    void setNodeName(const std::string& name) { m_name = name; }
    // Empty for a root.
    CatalogFolderPtr getParent() const;
    // The names of the ancestors from the root down to the parent, joined by "\"; empty for a
    // root.
    void getParentPath(std::string& path) const;

    // Asks the factory for the property (kAllProperties: all of them) when the set lacks it.
    void ensureProperty(std::int32_t id) const;
    // The name and the size as new parameters; read-only as stored or a new false; any other id
    // as stored, or empty.
    MMU::CRcPtrConst<PARI::CParameter> getProperty(std::int32_t id) const;
    // Whether the set holds the property (after asking the factory): false for the name and the
    // size unless a factory stored them.
    bool hasProperty(std::int32_t id) const;
    // Empties result and shares every property into it (after asking the factory for all).
    void getProperties(PARI::CReadParamSet& result) const;
    // A clone of the parameter replaces one of the same id; an empty pointer is ignored.
    void setProperty(const MMU::CRcPtrConst<PARI::CParameter>& parameter);
    // The node owns the new set (null is a programming error); the old one is deleted.
    void setPropertySet(std::unique_ptr<PARI::CRwParamSet> properties);
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);
    // True when the node has every parameter of the set with an equal effective value (true for
    // an empty set).
    bool matches(const PARI::IParameterSet& set) const;

    // ORs the bits in; the tree gives them no meaning.
    void setFlags(std::uint32_t flags) { m_flags |= flags; }
    // Any of the bits set.
    bool hasFlags(std::uint32_t flags) const { return (m_flags & flags) != 0; }
    std::int32_t getSize() const { return m_size; }
    void setSize(std::int32_t size) { m_size = size; }

protected:
    // A folder (or null for a root) gets a child link from the node.
    CCatalogNode(const std::string& name, CCatalogFolder* parent);
    // Releases the child link on the folder.
    ~CCatalogNode() override;

    // The last release of a counted pointer.
    void dispose() const override;
    // Moves the child link from the old folder to the new one.
    void setParent(CCatalogFolder* parent);
    CCatalogFolder* parentFolder() const { return m_parent; }

private:
    std::unique_ptr<PARI::CRwParamSet> m_properties;
    std::uint32_t m_flags = 0;
    CCatalogFolder* m_parent = nullptr;
    std::string m_name;
    std::uint16_t m_objectId = 0;
    std::int32_t m_size = 0;
};

} // namespace PCC
