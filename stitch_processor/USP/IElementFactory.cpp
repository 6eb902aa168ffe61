/*
 * Creates elements by type name through create and returns them as shared ElementPtr references.
 */
#include "stitch_processor/USP/IElementFactory.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IComplexType.h"
#include "stitch_processor/USP/AElement.h"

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

ElementPtr IElementFactory::createElement(const char* typeName)
{
    // Owns the object until the cast has been checked.
    std::unique_ptr<SERI::IComplexType> made = create(typeName);
    auto* element = dynamic_cast<AElement*>(made.get());
    TCSI_ASSERT(element != nullptr);
    // Ownership is given up before the ElementPtr takes over, otherwise both would delete the
    // element.
    made.release();
    return ElementPtr(element);
}

} // namespace USP
