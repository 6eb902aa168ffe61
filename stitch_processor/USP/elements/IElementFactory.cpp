/*
 * Makes new elements and pattern references by passing a fixed type name to create and checking
 * the type of the result before ownership passes to the caller. The four element methods share
 * createElement and differ only in the name.
 */
#include "stitch_processor/USP/elements/IElementFactory.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IComplexType.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/supply/CPatternReference.h"

#include <memory>

namespace USP {

ElementPtr IElementFactory::createAction()
{
    return createElement("Action");
}

ElementPtr IElementFactory::createCombination()
{
    return createElement("Combination");
}

ElementPtr IElementFactory::createPattern()
{
    return createElement("Pattern");
}

ElementPtr IElementFactory::createSegment()
{
    return createElement("Segment");
}

std::unique_ptr<CPatternReference> IElementFactory::createPatternReference()
{
    std::unique_ptr<SERI::IComplexType> made = create("PatternReference");
    TCSI_ASSERT(dynamic_cast<CPatternReference*>(made.get()) != nullptr);
    return std::unique_ptr<CPatternReference>(static_cast<CPatternReference*>(made.release()));
}

ElementPtr IElementFactory::createElement(const char* typeName)
{
    std::unique_ptr<SERI::IComplexType> made = create(typeName);
    // The cast gives null for a null result as well as for an object of another type, so one check
    // covers both.
    auto* element = dynamic_cast<AElement*>(made.get());
    TCSI_ASSERT(element != nullptr);
    // Without the release, made would delete the object to which the returned ElementPtr points.
    made.release();
    return ElementPtr(element);
}

} // namespace USP
