#include "stitch_processor/USP/editing/CECmirrorSelection.h"

#include "stitch_processor/USP/elements/AElement.h"

namespace USP {

namespace {

void setMirroredStep(AElement& action, double x, double y)
{
    action.setX(x);
    action.setY(y);
    action.setMaxStepX(-1.0f);
}

// Reverses the actions of the last selected element deeply and rewrites their steps so that the
// shape runs back from its end; applied twice it gives the former steps back. The selection holds
// one element with at least two actions (checkState).
bool mirrorActions(const CElementVector& selection, bool vertical)
{
    CElementVector actions;
    for (AElement* element : selection) {
        element->collectActions(actions);
    }
    const std::int32_t count = actions.size();
    AElement* last = selection.at(selection.size() - 1);
    const double x0 = actions.at(0)->getX();
    const double y1 = actions.at(1)->getY();
    const double xn = actions.at(count - 1)->getX();
    const double yn = actions.at(count - 1)->getY();
    last->reverseChildren(true);
    actions.clear();
    last->collectActions(actions);
    const double sign = vertical ? -1.0 : 1.0;
    for (std::int32_t index = 2; index <= count - 2; ++index) {
        AElement* action = actions.at(index);
        setMirroredStep(*action, action->getX() * sign, action->getY());
    }
    setMirroredStep(*actions.at(0), x0, 0.0);
    setMirroredStep(*actions.at(1), -(xn + x0), yn);
    setMirroredStep(*actions.at(count - 1), -x0, y1);
    return true;
}

} // namespace

CECmirrorSelection::CECmirrorSelection() : AEditCommand("mirror selection")
{
    record("Vertical", false);
}

bool CECmirrorSelection::checkState()
{
    if (!hasCombinationAndHomogeneousSelection() || getSelection().size() != 1) {
        return false;
    }
    CElementVector actions;
    getSelectedElement()->collectActions(actions);
    return actions.size() >= 2;
}

bool CECmirrorSelection::apply()
{
    if (!checkState()) {
        reportError(kErrorInvalidState, "CECmirrorSelection::apply()");
        return false;
    }
    if (!mirrorActions(getSelection(), getArgument("Vertical")->getBool())) {
        reportError(kErrorFailed, "CECmirrorSelection::apply()");
        return false;
    }
    return true;
}

bool CECmirrorSelection::undo()
{
    if (!checkState()) {
        return false;
    }
    return mirrorActions(getSelection(), getArgument("Vertical")->getBool());
}

} // namespace USP
