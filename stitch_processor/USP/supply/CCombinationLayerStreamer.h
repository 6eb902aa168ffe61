#pragma once
// Reads and writes the byte string of a combination's user settings ("Properties", as the tree
// packer packs one layer) without an element tree: each item becomes a parameter set of its own
// (its DEFAULT layer, whatever layer was packed), and writing drops one parameter id from every
// set before it is written. Lives for one streaming operation on the streaming thread; owns its
// sets.
#include "serialisation/SERI/ICollectionAttribute.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace PARI {
class CRwParamSet;
}

namespace USP {

class CCombinationLayerStreamer : public SERI::ICollectionAttribute {
public:
    explicit CCombinationLayerStreamer(std::uint16_t droppedId);
    ~CCombinationLayerStreamer() override;
    CCombinationLayerStreamer(const CCombinationLayerStreamer&) = delete;
    CCombinationLayerStreamer& operator=(const CCombinationLayerStreamer&) = delete;

    // Replaces the sets by one per stored item, read while the streamer reports success.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    // Each set without the dropped id, as an item. A count other than the number of sets is a
    // programming error (assertion).
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;

    std::int32_t getSetCount() const { return static_cast<std::int32_t>(m_sets.size()); }
    // The set of the item at the index (DEFAULT layer), or null.
    const PARI::CRwParamSet* getSet(std::int32_t index) const;

private:
    std::uint16_t m_droppedId;
    std::vector<std::unique_ptr<PARI::CRwParamSet>> m_sets;
};

} // namespace USP
