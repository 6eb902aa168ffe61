#pragma once
// The stored form of one combination as the rest of the package sees it: a serialisable object
// ("ElementTreePacker") that carries a combination, the references to its patterns and the
// TEMP-layer values of its elements, and that packs one parameter layer of the whole tree into a
// byte string and back. The suppliers and the stitch manager read stitches through it.
// Thread: the sewing controller's.
#include "serialisation/SERI/IComplexType.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>
#include <string>

namespace USP {

class IElementTreePacker : public SERI::IComplexType {
public:
    // Clears the layer (0 DEFAULT, 1 USER, 2 TEMP) in every element of the held tree, stitch
    // points included; nothing without a tree.
    virtual void clearLayer(std::int32_t layer) = 0;
    // The held combination; empty when the packer holds no tree.
    virtual ElementPtr getCombination() const = 0;
    // The combination's child at the index; empty without a tree or such a child.
    virtual ElementPtr getPattern(std::int32_t index) const = 0;
    // A deep copy of that child; empty when there is none.
    virtual ElementPtr getPatternCopy(std::int32_t index) const = 0;
    // Replaces bytes with the layer's values of every element of the tree (the collection
    // "Properties" in the binary form); nothing without a tree.
    virtual void packLayer(std::int32_t layer, std::string& bytes) = 0;
    // Rebuilds the pattern references from the combination's children.
    virtual void preparePatternReferences() = 0;
    // Lets the combination go and deletes the pattern references.
    virtual void reset() = 0;
    // reset, holds the combination (empty is allowed) and prepares its pattern references.
    virtual void setCombination(const ElementPtr& combination) = 0;
    // USER := a copy of TEMP (with fall-through) for every parameter of the tree with a TEMP value.
    virtual void transferTempToUser() = 0;
    // Reads the layer's values of the tree from bytes written by packLayer; false when the bytes
    // could not be read whole (what was read stays), and false with an Error when they hold a
    // value that no walk can use (the layer is then as it was before).
    virtual bool unpackLayer(std::int32_t layer, const std::string& bytes) = 0;
    // Makes the referenced patterns the combination's children, in reference order.
    virtual void updateCombinationChildren() = 0;

protected:
    IElementTreePacker() = default;
};

} // namespace USP
