#include "stitch_processor/USP/supply/CPropertyLayerStreamer.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CRwParamSet.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/supply/CLayerItemStreamer.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"

#include <vector>

namespace USP {

namespace {

// The elements that carry an item, in pre-order: the element, then each child's subtree.
void collectLayerElements(AElement* element, std::vector<AElement*>& elements)
{
    if (element == nullptr || element->getType() >= AElement::eAction) {
        return;
    }
    elements.push_back(element);
    for (std::int32_t index = 0; index < element->getChildCount(); ++index) {
        collectLayerElements(element->getChild(index).get(), elements);
    }
}

std::vector<AElement*> layerElementsOf(const ElementPtr& root)
{
    std::vector<AElement*> elements;
    collectLayerElements(root.get(), elements);
    return elements;
}

const ElementPtr& checkedRoot(const ElementPtr& root)
{
    TCSI_ASSERT(!root.isNull());
    return root;
}

} // namespace

CPropertyLayerStreamer::CPropertyLayerStreamer(const char* name, const ElementPtr& root, std::int32_t layer)
    : SERI::ICollectionAttribute(name, countItems(checkedRoot(root))), m_root(root), m_layer(layer)
{
}

std::int32_t CPropertyLayerStreamer::countItems(const ElementPtr& root)
{
    return static_cast<std::int32_t>(layerElementsOf(root).size());
}

SERI::IOutputStreamer& CPropertyLayerStreamer::writeTo(SERI::IOutputStreamer& streamer)
{
    const std::vector<AElement*> elements = layerElementsOf(m_root);
    std::int32_t written = 0;
    for (AElement* element : elements) {
        if (written >= getCount() || !streamer.isGood()) {
            break;
        }
        PARI::CRwParamSet empty;
        PARI::CRwParamSet* set = element->getProperties();
        CLayerItemStreamer item(set != nullptr ? *set : empty, m_layer);
        streamer.streamCollection(item);
        ++written;
    }
    return streamer;
}

SERI::IInputStreamer& CPropertyLayerStreamer::readFrom(SERI::IInputStreamer& streamer)
{
    const std::vector<AElement*> elements = layerElementsOf(m_root);
    std::int32_t read = 0;
    for (AElement* element : elements) {
        if (read >= getCount() || !streamer.isGood()) {
            break;
        }
        PARI::CRwParamSet scratch;
        PARI::CRwParamSet* set = element->getProperties();
        CLayerItemStreamer item(set != nullptr ? *set : scratch, m_layer);
        streamer.streamCollection(item);
        if (streamer.getStatus() != SERI::kStreamGood) {
            break;
        }
        ++read;
    }
    // Every element, also those that the stored items do not reach (fewer stored, or a read cut
    // short), starts with the repeat count 0: a tree read is then the same whatever its stored
    // settings covered, and what is written reads back the same.
    for (AElement* element : elements) {
        const PARI::CRwParamSet* set = element->getProperties();
        const PARI::ParameterPtr repeatCount =
            set == nullptr ? PARI::ParameterPtr() : set->getParameter(ParamId::SEW_COMBINATION_REPEAT_COUNT);
        if (!repeatCount.isNull()) {
            repeatCount->setTempValue(std::int32_t{0});
        }
    }
    // Items stored for elements the tree no longer has.
    for (; read < getCount() && streamer.isGood(); ++read) {
        PARI::CRwParamSet scratch;
        CLayerItemStreamer item(scratch, m_layer);
        streamer.streamCollection(item);
        if (streamer.getStatus() != SERI::kStreamGood) {
            break;
        }
    }
    endRead(read, "CPropertyLayerStreamer");
    return streamer;
}

} // namespace USP
