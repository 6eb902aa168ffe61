#pragma once
// Records snapshots of the stitches the machine will sew, for the UI, after asking the controller
// whether one is wanted: of one element, of one pattern, or of the complete combination.
// FIXME: the stitches themselves and their publication come with the snapshot's own issue; until
// then it keeps the requests it took, so that the requested element is known.
// Thread: the sewing-controller manager's. Owned by the sewing controller.
#include "sewing_controller/SWC/ASwcObject.h"

#include <cstdint>

namespace SWC {

class ISewingController;

class CSwcStitchSnapShot : public ASwcObject {
public:
    // One request as taken.
    struct SRequest {
        bool complete = false;
        std::int32_t pattern = -1;
        std::int32_t segment = -1;
        std::int32_t action = -1;
    };

    // A null controller is a programming error (assertion).
    explicit CSwcStitchSnapShot(ISewingController* aController);
    ~CSwcStitchSnapShot() override;

    // Of the element; -1 means the whole level above (pattern -1: every pattern).
    virtual void requestSnapShot(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx);
    virtual void requestCompleteSnapShot();
    // Of the current combination, pattern by pattern.
    virtual void requestFullSnapShot();
    virtual void requestPatternSnapShotOf(std::int32_t aPatternIdx);
    virtual void requestSnapShotAt(std::int32_t aPatternIdx, std::int32_t aSegmentIdx);
    virtual void refreshStitchSnapShot();
    virtual void refreshStitchSnapShotFrom(std::int32_t aPatternIdx);
    virtual void releaseSnapShot(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx);
    virtual void releaseCompleteSnapShot();
    // Moves the indices to the element the snapshot shows for them.
    virtual void restateElementIndices(std::int32_t& aPatternIdx, std::int32_t& aSegmentIdx, std::int32_t& aActionIdx);
    virtual void resetSnapShot();
    virtual void updateSnapShotRanges(bool aApply);

    // The requests taken since construction, and the last one.
    std::int32_t getRequestCount() const { return myRequestCount; }
    const SRequest& getLastRequest() const { return myLastRequest; }
    std::int32_t getReleaseCount() const { return myReleaseCount; }
    const SRequest& getLastRelease() const { return myLastRelease; }

private:
    // Counts the request when the controller wants snapshots.
    void take(const SRequest& aRequest);

    std::int32_t myRequestCount = 0;
    SRequest myLastRequest;
    std::int32_t myReleaseCount = 0;
    SRequest myLastRelease;
    ISewingController* myController;
};

} // namespace SWC
