#pragma once
// The factory of the element tree's objects by type name: the creator of every attribute that
// holds an element, and of the child lists' elements when they are read; and the creator of new,
// empty elements for code that builds trees (the edit commands). Thread: the calling one.
#include "serialisation/SERI/IComplexTypeFactory.h"
#include "stitch_processor/USP/elements/UspForward.h"

#include <memory>

namespace USP {

class CPatternReference;

class IElementFactory : public SERI::IComplexTypeFactory {
public:
    // A new element of the kind, without children, made through create with its type name; a
    // factory that cannot make one is a programming error (stops).
    ElementPtr createAction();
    ElementPtr createCombination();
    ElementPtr createPattern();
    ElementPtr createSegment();
    // A new pattern reference that reads its pattern through the factory's instance; owned by
    // the caller (the tree packer).
    std::unique_ptr<CPatternReference> createPatternReference();

protected:
    IElementFactory() = default;

private:
    ElementPtr createElement(const char* typeName);
};

} // namespace USP
