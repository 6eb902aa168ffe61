#include "persistence/PLA/CChildNodeLoader.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogNode.h"
#include "serialisation/SERI/CComplexCollectionBase.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

namespace PLA {

namespace {

// "FolderEntries" over counted nodes: each node read gets the list's reference.
class CNodeCollection : public SERI::CComplexCollectionBase {
public:
    CNodeCollection(PCC::IChildNodeFactory::NodeList& children, SERI::IComplexTypeFactory* creator)
        : CComplexCollectionBase("FolderEntries", static_cast<std::int32_t>(children.size()), creator),
          m_children(children)
    {
    }

    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override
    {
        readElements(streamer);
        return streamer;
    }
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override
    {
        for (const PCC::CatalogNodePtr& child : m_children) {
            writeElement(streamer, child.get());
        }
        return streamer;
    }

private:
    bool adopt(SERI::IComplexType* element) override
    {
        auto* node = dynamic_cast<PCC::CCatalogNode*>(element);
        if (node == nullptr) {
            return false;
        }
        m_children.emplace_back(node);
        return true;
    }

    PCC::IChildNodeFactory::NodeList& m_children;
};

} // namespace

CChildNodeLoader::CChildNodeLoader(PCC::IChildNodeFactory::NodeList& children, SERI::IComplexTypeFactory* creator,
                                   const std::string& className)
    : m_children(children), m_className(className), m_creator(creator)
{
    TCSI_ASSERT_AT(creator != nullptr, 41);
}

void CChildNodeLoader::serialize(SERI::ISerContext& context)
{
    CNodeCollection entries(m_children, m_creator);
    context.addCollection(entries);
}

} // namespace PLA
