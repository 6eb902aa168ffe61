/*
 * Keeps the books on snapshot requests and releases. The request methods, including the refreshing
 * ones, end in take, which asks the controller first; releases are counted without asking, so
 * their count can exceed that of the requests.
 */
#include "sewing_controller/SWC/CSwcStitchSnapShot.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/ISewingController.h"

namespace SWC {

CSwcStitchSnapShot::CSwcStitchSnapShot(ISewingController* aController) : myController(aController)
{
    TCSI_ASSERT(aController != nullptr);
}

CSwcStitchSnapShot::~CSwcStitchSnapShot() = default;

void CSwcStitchSnapShot::take(const SRequest& aRequest)
{
    // An unwanted request leaves both the count and the last request as they were.
    if (!myController->isSnapShotWanted()) {
        return;
    }
    ++myRequestCount;
    myLastRequest = aRequest;
}

void CSwcStitchSnapShot::requestSnapShot(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx)
{
    take({false, aPatternIdx, aSegmentIdx, aActionIdx});
}

void CSwcStitchSnapShot::requestCompleteSnapShot()
{
    // Just the flag sets this apart from a full snapshot, which is recorded as false with the same
    // three -1 indices.
    take({true, -1, -1, -1});
}

void CSwcStitchSnapShot::requestFullSnapShot()
{
    requestSnapShot(-1, -1, -1);
}

void CSwcStitchSnapShot::requestPatternSnapShotOf(std::int32_t aPatternIdx)
{
    requestSnapShot(aPatternIdx, -1, -1);
}

void CSwcStitchSnapShot::requestSnapShotAt(std::int32_t aPatternIdx, std::int32_t aSegmentIdx)
{
    // For pattern 2 and segment 5 this records {false, 2, 5, -1}, meaning the whole segment.
    requestSnapShot(aPatternIdx, aSegmentIdx, -1);
}

void CSwcStitchSnapShot::refreshStitchSnapShot()
{
    requestFullSnapShot();
}

void CSwcStitchSnapShot::refreshStitchSnapShotFrom(std::int32_t aPatternIdx)
{
    requestPatternSnapShotOf(aPatternIdx);
}

void CSwcStitchSnapShot::releaseSnapShot(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx)
{
    ++myReleaseCount;
    myLastRelease = {false, aPatternIdx, aSegmentIdx, aActionIdx};
}

void CSwcStitchSnapShot::releaseCompleteSnapShot()
{
    ++myReleaseCount;
    myLastRelease = {true, -1, -1, -1};
}

void CSwcStitchSnapShot::restateElementIndices(std::int32_t&, std::int32_t&, std::int32_t&) {}

void CSwcStitchSnapShot::resetSnapShot()
{
    // The counts and the last release stay. The cleared request equals that of a full snapshot, so
    // the last request alone does not tell the two apart.
    myLastRequest = SRequest();
}

void CSwcStitchSnapShot::updateSnapShotRanges(bool) {}

} // namespace SWC
