#include "stitch_processor/USP/editing/EditCommandTracking.h"

#include "stitch_processor/USP/editing/AEditCommand.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/elements/CAction.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace USP::tracking {

namespace {

constexpr double kTrackEpsilon = 1e-9;

struct Transformation {
    double dx;
    double dy;
    double sx;
    double sy;
};

double rectangleValue(const AEditCommand& command, const char* name)
{
    return command.getArgument(name)->getDouble();
}

Transformation computeTransformation(const AEditCommand& command, bool inverse)
{
    const double oldLeft = rectangleValue(command, "OldLeft");
    const double oldTop = rectangleValue(command, "OldTop");
    Transformation t{};
    t.dx = rectangleValue(command, "NewLeft") - oldLeft;
    t.dy = rectangleValue(command, "NewTop") - oldTop;
    double width = rectangleValue(command, "OldRight") - oldLeft;
    if (std::fabs(width) < kTrackEpsilon) {
        width = kTrackEpsilon;
    }
    t.sx = (rectangleValue(command, "NewRight") - rectangleValue(command, "NewLeft")) / width;
    double height = rectangleValue(command, "OldBottom") - oldTop;
    if (std::fabs(height) < kTrackEpsilon) {
        height = kTrackEpsilon;
    }
    t.sy = (rectangleValue(command, "NewBottom") - rectangleValue(command, "NewTop")) / height;
    if (inverse) {
        t.dx = -t.dx;
        t.dy = -t.dy;
        t.sx = 1.0 / std::max(t.sx, kTrackEpsilon);
        t.sy = 1.0 / std::max(t.sy, kTrackEpsilon);
    }
    return t;
}

double firstOf(const AElement& element, bool feed)
{
    return feed ? element.getFFX() : element.getX();
}

void setFirst(AElement& element, bool feed, double value)
{
    if (!feed) {
        element.setX(value);
        return;
    }
    // Only the stitch points keep a fabric feed of their own.
    if (element.getType() == AElement::eAction) {
        static_cast<CAction&>(element).setFFX(static_cast<float>(value));
    }
}

void translate(AElement& element, bool feed, double a, double b)
{
    setFirst(element, feed, firstOf(element, feed) + a);
    element.setY(static_cast<double>(element.getY()) + b);
}

void scale(AElement& element, bool feed, double a, double b)
{
    setFirst(element, feed, firstOf(element, feed) * a);
    element.setY(static_cast<double>(element.getY()) * b);
}

// A run of consecutive children of one parent.
bool transformRun(const std::vector<AElement*>& run, Transformation t, const Options& options)
{
    const bool feed = options.feed;
    double left = 0.0;
    double top = 0.0;
    double sum1 = 0.0;
    double sum2 = 0.0;
    for (const AElement* action : run) {
        left = std::min(left, sum1 + firstOf(*action, feed));
        top = std::min(top, sum2 + action->getY());
        sum1 += firstOf(*action, feed);
        sum2 += action->getY();
    }
    const double leftFromEnd = left - sum1;
    const double topFromEnd = top - sum2;
    const double preX = (1.0 - t.sx) * left + t.dx;
    const double preY = (1.0 - t.sy) * top + t.dy;
    const double postX = -((1.0 - t.sx) * leftFromEnd + t.dx);
    const double postY = -((1.0 - t.sy) * topFromEnd + t.dy);
    const std::size_t last = run.size() - 1;
    for (std::size_t index = 0; index < run.size(); ++index) {
        AElement& action = *run[index];
        AElement* parent = action.getParent();
        const std::int32_t child = parent == nullptr ? -1 : parent->getChildIndex(&action);
        if (options.inverse) {
            scale(action, feed, t.sx, t.sy);
        }
        if (index == 0) {
            if (!feed && child == 0) {
                t.dy = 0.0;
            }
            const ElementPtr previous = parent == nullptr ? ElementPtr() : parent->getChild(child - 1);
            if (previous.isNull()) {
                translate(action, feed, t.dx, t.dy);
            } else {
                translate(*previous, feed, preX, preY);
            }
        } else if (index == last) {
            const ElementPtr next = parent->getChild(child + 1);
            if (!next.isNull()) {
                const double sign = !feed && !options.singleElementMove ? -1.0 : 1.0;
                translate(*next, feed, sign * postX, sign * postY);
            }
        }
        if (!options.inverse) {
            scale(action, feed, t.sx, t.sy);
        }
    }
    return true;
}

// Whether the action continues the run: the same parent as the run's last action and the next
// child number.
bool continuesRun(const std::vector<AElement*>& run, AElement& action)
{
    if (run.empty()) {
        return true;
    }
    AElement* previous = run.back();
    AElement* parent = action.getParent();
    return parent != nullptr && parent == previous->getParent() &&
           parent->getChildIndex(&action) == parent->getChildIndex(previous) + 1;
}

} // namespace

bool track(const AEditCommand& command, const CElementVector& selection, const Options& options)
{
    Transformation t = computeTransformation(command, options.inverse);
    CElementVector actions;
    for (AElement* element : selection) {
        element->collectActions(actions);
    }
    if (actions.size() == 1) {
        // See NOTE 2: the selected element moves, not the action collected.
        AElement& element = *selection.at(0);
        AElement* parent = element.getParent();
        const std::int32_t child = parent == nullptr ? -1 : parent->getChildIndex(&element);
        if (!options.feed && child == 0) {
            t.dy = 0.0;
        }
        translate(element, options.feed, t.dx, t.dy);
        const ElementPtr next = parent == nullptr ? ElementPtr() : parent->getChild(child + 1);
        if (!next.isNull() && (options.feed || options.singleElementMove)) {
            translate(*next, options.feed, -t.dx, -t.dy);
        }
        return true;
    }
    std::vector<AElement*> run;
    for (AElement* action : actions) {
        action->setMaxStepX(-1.0f);
        if (!continuesRun(run, *action)) {
            if (!transformRun(run, t, options)) {
                return false;
            }
            run.clear();
        }
        run.push_back(action);
    }
    return run.empty() || transformRun(run, t, options);
}

} // namespace USP::tracking

// NOTE 1: the steps of the actions are displacements from the stitch before, so a stitch position
// is the running sum of the steps. A run is scaled about the corner (L, T) of its extents, seen
// from its start; the step into the run ("pre") and the step out of it ("post", the same corner
// seen from the run's end) take the change, so the stitches before and after the run stay where
// they were. With the inverse, the actions are scaled first and the extents are those measured
// before, which makes undo the exact inverse for positive scales.
//
// NOTE 2: with exactly one action collected the machine moves element 0 of the selection, which
// is that action unless a segment or pattern with a single action is selected; neither this path
// nor the translated neighbours are invalidated.
