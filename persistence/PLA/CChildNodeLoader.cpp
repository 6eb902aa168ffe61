#include "persistence/PLA/CChildNodeLoader.h"

#include "persistence/PCC/CCatalogFolder.h"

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
    CNodeCollection(PCC::IChildNodeFactory::NodeList& children, SERI::IComplexTypeFactory* creator,
                    std::size_t& dropped)
        : CComplexCollectionBase("FolderEntries", static_cast<std::int32_t>(children.size()), creator),
          m_children(children), m_dropped(dropped)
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
        if (m_children.size() >= PCC::CCatalogFolder::kMaxChildren) {
            // Read past, and gone with this reference (see NOTE 1).
            const PCC::CatalogNodePtr dropped(node);
            ++m_dropped;
            return true;
        }
        m_children.emplace_back(node);
        return true;
    }

    PCC::IChildNodeFactory::NodeList& m_children;
    std::size_t& m_dropped;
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
    m_dropped = 0;
    CNodeCollection entries(m_children, m_creator, m_dropped);
    context.addCollection(entries);
}

} // namespace PLA

// NOTE 1: a folder takes PCC::CCatalogFolder::kMaxChildren children, and no request of the machine
// stores more; a stored list that holds more (a machine root written elsewhere) would, read whole,
// overrun the folder's 16-bit count of child links. Each node beyond the bound is dropped as soon as
// it is read, its link to the folder with it; the factory reports the list once.
