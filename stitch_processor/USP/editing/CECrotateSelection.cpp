/*
 * Flattens the selection to its actions and turns each action's (X, Y) step in polar form. All
 * steps turn by the same angle, so their sum turns with them. apply() and undo() share one helper
 * and differ in the sign of "Angle", so no old steps are stored.
 */
#include "stitch_processor/USP/editing/CECrotateSelection.h"

#include "stitch_processor/USP/elements/AElement.h"

#include <cmath>

namespace USP {

namespace {

double piOnce()
{
    // asin(1) is half of pi, hence the doubling.
    static const double pi = 2.0 * std::asin(1.0);
    return pi;
}

// Rotates the step of every action below the selection by the angle in degrees.
bool rotateActions(const CElementVector& selection, double angle)
{
    CElementVector actions;
    for (AElement* element : selection) {
        element->collectActions(actions);
    }
    const double turn = angle * 2.0 * piOnce() / 360.0;
    for (AElement* action : actions) {
        const double x = action->getX();
        const double y = action->getY();
        // Length is kept and only the direction changes: step (3, 4) turned by 90 degrees has
        // radius 5 and becomes (-4, 3), up to rounding.
        const double radius = std::sqrt(x * x + y * y);
        const double direction = turn + std::atan2(y, x);
        action->setX(radius * std::cos(direction));
        action->setY(radius * std::sin(direction));
        action->setMaxStepX(-1.0f);
    }
    return true;
}

} // namespace

CECrotateSelection::CECrotateSelection() : AEditCommand("rotate selection")
{
    record("Angle", 0.0);
}

bool CECrotateSelection::checkState()
{
    return hasCombinationAndHomogeneousSelection();
}

bool CECrotateSelection::apply()
{
    if (!checkState()) {
        reportError(kErrorInvalidState, "CECrotateSelection::apply()");
        return false;
    }
    if (!rotateActions(getSelection(), getArgument("Angle")->getDouble())) {
        reportError(kErrorFailed, "CECrotateSelection::apply()");
        return false;
    }
    return true;
}

bool CECrotateSelection::undo()
{
    if (!checkState()) {
        return false;
    }
    return rotateActions(getSelection(), -getArgument("Angle")->getDouble());
}

} // namespace USP
