/*
 * Computes the next selection by one of two paths. "set" and "toggle" join both element arguments
 * into one list, and "fill" takes the siblings between the first selected element and
 * "SelectElement".
 */
#include "stitch_processor/USP/editing/CECselectElement.h"

#include "stitch_processor/USP/elements/AElement.h"

#include <algorithm>

namespace USP {

namespace {

constexpr const char* kSelectInfo = "CECselectElement::apply()";

} // namespace

CECselectElement::CECselectElement() : AEditCommand("select element")
{
    record("Mode", "set");
    record("SelectElement", ElementPtr());
    record("SelectElementVector", CElementVector());
}

bool CECselectElement::checkState()
{
    return !getCombination().isNull();
}

bool CECselectElement::undo()
{
    return canUndo();
}

bool CECselectElement::apply()
{
    if (!checkState()) {
        reportError(kErrorInvalidState, kSelectInfo);
        return false;
    }
    const std::string mode = getArgument("Mode")->getString();
    const ElementPtr element = getArgument("SelectElement")->getElement();
    if (mode == "set" || mode == "toggle") {
        CElementVector given(getArgument("SelectElementVector")->getElementVector());
        given.append(element);
        if (mode == "set") {
            record("NewSelection", given);
            return true;
        }
        // Toggling works on a separate vector, so the result reaches the editor only through
        // "NewSelection".
        CElementVector toggled(getSelection());
        toggled.toggle(given);
        record("NewSelection", toggled);
        return true;
    }
    // An unknown mode and a "fill" without a selected element to start from are refused alike.
    if (mode != "fill" || getSelection().isEmpty()) {
        reportError(kErrorInvalidArguments, kSelectInfo);
        return false;
    }
    AElement* anchor = getSelection().at(0);
    AElement* parent = anchor == nullptr ? nullptr : anchor->getParent();
    // Child indices can be compared only under one parent, so both ends of the range must be
    // siblings.
    if (element.isNull() || parent == nullptr || element->getParent() != parent) {
        reportError(kErrorInvalidArguments, kSelectInfo);
        return false;
    }
    const std::int32_t first = parent->getChildIndex(anchor);
    const std::int32_t second = parent->getChildIndex(element.get());
    CElementVector filled;
    // Both ends are included and their order does not matter: an anchor at 4 and an element at 2
    // give children 2, 3 and 4.
    for (std::int32_t index = std::min(first, second); index <= std::max(first, second); ++index) {
        filled.append(parent->getChild(index));
    }
    record("NewSelection", filled);
    return true;
}

} // namespace USP
