#include "machine/CCV/CCCVSewingToolHandler.h"

#include "framework/BTI/CRangeVector.h"
#include "machine/CCV/CcvParameters.h"
#include "machine/CCV/CcvTrace.h"
#include "machine/CCVI/PresserFootNames.h"

#include <vector>

namespace CCV {

namespace {

using Ranges = BTI::CRangeVector<double>;

bool isPunchTool()
{
    return ccvparam::lastStringIs(ccvparam::kNeedleName, CCVI::kPunchToolName) ||
           ccvparam::lastStringIs(ccvparam::kPresserFootName, CCVI::kPunchToolName) ||
           ccvparam::lastStringIs(ccvparam::kPresserFootName, CCVI::kPunchPresserFootName) ||
           ccvparam::lastStringIs(ccvparam::kStitchPlateName, CCVI::kPunchToolName);
}

// Where the needle bar's centre may stand so that the whole needle (first to last of its bounds)
// pierces inside one allowed range; with punch tools every fitting range becomes the centre.
// When no single range holds the needle but every needle of a twin pierces inside the allowed
// ranges with the bar in the centre, the centre is the only position.
std::vector<double> needleBarRange(const std::vector<double>& allowedBounds, const Ranges& allowed,
                                   const std::vector<double>& needle, bool punch)
{
    const double first = needle.front();
    const double last = needle.back();
    std::vector<double> bar;
    for (std::size_t i = 0; i + 1 < allowedBounds.size(); i += 2) {
        double low = allowedBounds[i] - first;
        double high = allowedBounds[i + 1] - last;
        if (low > high) {
            continue;
        }
        if (punch) {
            low = 0.0;
            high = 0.0;
        }
        bar.push_back(low);
        bar.push_back(high);
    }
    if (!bar.empty()) {
        return bar;
    }
    Ranges needles;
    needles.setBounds(needle);
    needles.intersectWith(allowed);
    std::vector<double> pierced;
    needles.getBounds(&pierced);
    if (pierced == needle) {
        return {0.0, 0.0};
    }
    return {};
}

} // namespace

CCCVSewingToolHandler::CCCVSewingToolHandler()
{
    registerParameter(ccvparam::kPresserFootWidthRange, true);
    registerParameter(ccvparam::kStitchPlateWidthRange, true);
    registerParameter(ccvparam::kNeedleWidthRange, true);
    registerParameter(ccvparam::kPresserFootWidthBarrier, true);
}

void CCCVSewingToolHandler::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.get() == nullptr || ccvparam::valueOf(*message).get() == nullptr) {
        return;
    }
    switch (parameter->getId()) {
    case ccvparam::kPresserFootWidthRange:
    case ccvparam::kStitchPlateWidthRange:
    case ccvparam::kNeedleWidthRange:
    case ccvparam::kPresserFootWidthBarrier:
        calculateSewingRanges();
        break;
    default:
        break;
    }
}

void CCCVSewingToolHandler::calculateSewingRanges()
{
    const bool punch = isPunchTool();
    std::vector<double> plateBounds;
    std::vector<double> footBounds;
    if (!ccvparam::lastDoubleVector(ccvparam::kStitchPlateWidthRange, plateBounds) ||
        !ccvparam::lastDoubleVector(ccvparam::kPresserFootWidthRange, footBounds)) {
        return;
    }
    Ranges plate;
    Ranges foot;
    Ranges allowed;
    plate.setBounds(plateBounds);
    foot.setBounds(footBounds);
    plate.getIntersection(allowed, foot);
    std::vector<double> allowedBounds;
    allowed.getBounds(&allowedBounds);
    CMsgPARParameterChangedSender::send(ccvparam::withValue(ccvparam::kAllowedNeedlePenetrationRange, allowedBounds));

    std::vector<double> needle;
    // A needle of fewer than two bounds has no extent: it counts as no needle (see NOTE 1).
    if (!ccvparam::lastDoubleVector(ccvparam::kNeedleWidthRange, needle) || needle.size() < 2) {
        CMsgPARParameterChangedSender::send(ccvparam::withoutValue(ccvparam::kAllowedNeedleBarRange));
        CMsgCCVConditionItemStateChangedSender::send(CCVI::eAdequateSewingTool, false, false);
        return;
    }
    const std::vector<double> bar = needleBarRange(allowedBounds, allowed, needle, punch);
    CMsgPARParameterChangedSender::send(ccvparam::withValue(ccvparam::kAllowedNeedleBarRange, bar));
    CMsgCCVConditionItemStateChangedSender::send(CCVI::eAdequateSewingTool, !bar.empty(), false);

    std::vector<double> barrier;
    if (ccvparam::lastDoubleVector(ccvparam::kPresserFootWidthBarrier, barrier)) {
        g_trace.line(TCSI::kTraceInfo, "The needle-bar barrier is the presser foot's width barrier as it stands; "
                                       "twin needles are not accounted for");
        CMsgPARParameterChangedSender::send(ccvparam::withValue(ccvparam::kNeedleBarBarrier, barrier));
    } else {
        CMsgPARParameterChangedSender::send(ccvparam::withoutValue(ccvparam::kNeedleBarBarrier));
    }
}

} // namespace CCV

// NOTE 1: The needle's width vector holds its lateral extent, at least a first and a last bound.
// One with fewer values cannot be placed; rather than keep ranges computed for another needle,
// the handler reports the needle as missing: the needle-bar range without a value and
// "AdequateSewingTool" violated.
