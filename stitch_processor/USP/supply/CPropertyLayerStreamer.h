#pragma once
// Streams one parameter layer (0 DEFAULT, 1 USER, 2 TEMP) of every element of a tree except the
// stitch points: one item per element in pre-order (the combination, each pattern followed by its
// segments), each item the element's layer values as a "dummy" collection of ids and values.
// The tree packer streams the TEMP layer of a stored combination with it ("UserProperties") and
// any layer into the byte strings of the user settings ("Properties"). Lives for one streaming
// operation on the streaming thread; the tree is shared for that time.
#include "serialisation/SERI/ICollectionAttribute.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>

namespace USP {

class CPropertyLayerStreamer : public SERI::ICollectionAttribute {
public:
    // The count is the number of elements of the tree that are no stitch points. An empty root
    // is a programming error (assertion).
    CPropertyLayerStreamer(const char* name, const ElementPtr& root, std::int32_t layer);

    // Items in element order for as many elements as there are items: USER and TEMP set that
    // layer of the parameters the element holds and drop the others, DEFAULT adds a parameter per
    // id. Stored items beyond the tree are read and dropped; elements beyond the items keep their
    // layer. Stops at the first bad status. Then every element of the tree that holds
    // SEW_COMBINATION_REPEAT_COUNT gets its TEMP value 0, also those no item reached.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    // One item per element that is no stitch point (empty for an element without parameters).
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;

    // The elements of the tree that are no stitch points; 0 for an empty root.
    static std::int32_t countItems(const ElementPtr& root);

private:
    ElementPtr m_root;
    std::int32_t m_layer;
};

} // namespace USP
