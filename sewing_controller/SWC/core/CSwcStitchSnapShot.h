#pragma once
// The stitch snapshot: the stitches of the selected combination as the processor will sew them,
// collected in a stitch container and sent on the message bus (message 27), complete or as a delta
// from one pattern on, for the UI's stitch preview. Requests only mark a release as pending; the
// next stretch-factor report of the processor (applyStretchFactor) computes and sends it. It also
// writes the pattern's and the combination's overall width and length into four control links and
// turns the processor's element indices into snapshot indices, in which repeated segments appear
// unrolled.
// Thread: the sewing-controller manager's. Owned by the sewing controller.
#include "framework/MMU/CRcPtr.h"
#include "sewing_controller/SWC/core/ASwcObject.h"

#include <cstdint>
#include <string>

namespace MSBI {
class CSewCombinationStitches;
}

namespace SWC {

class ISewingController;

class CSwcStitchSnapShot : public ASwcObject {
public:
    // A null controller is a programming error (assertion).
    explicit CSwcStitchSnapShot(ISewingController* aController);
    ~CSwcStitchSnapShot() override;

    // The four requests do nothing while the controller wants no snapshots.
    // The whole combination.
    virtual void refreshStitchSnapShot();
    // From the pattern on.
    virtual void refreshStitchSnapShotFrom(std::int32_t aPatternIdx);
    // The whole combination; both arguments are ignored.
    virtual void requestCompleteSnapShot(bool aIgnored, bool aIgnoredToo);
    // Empties the container and marks it changed: the next applyStretchFactor sends it. Carried out
    // whether snapshots are wanted or not.
    virtual void releaseCompleteSnapShot();
    // The processor's stretch-factor report (pattern -1: none): stretches the container's pattern,
    // carries out a pending release and sends the snapshot when it changed.
    virtual void applyStretchFactor(std::int32_t aPatternIdx, double aFactor);

    // Marks a release of the element as pending (pattern -1: complete); a pending complete release
    // stays complete.
    void requestSnapShot(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx);
    // Fills the container from the processor now and writes the four sizes; false when the
    // configuration switched snapshots off, the processor has no combination or holds it back.
    bool releaseSnapShot(std::int32_t aPatternIdx, std::int32_t aSegmentIdx, std::int32_t aActionIdx);
    // releaseSnapShot of the current pattern (the combination in combination mode) with the
    // restricted X range temporarily set to the machine's X range (aApply); the container when
    // the release made one, else null.
    MSBI::CSewCombinationStitches* releaseSnapShotWithMachineRange(bool aApply);

    // Turns the processor's indices into the snapshot's; always answers false.
    bool restateElementIndices(std::int32_t& aPatternIdx, std::int32_t& aSegmentIdx, std::int32_t& aActionIdx);
    void resetSegmentLoopCount() { mySnapshotSegmentLoopCount = 0; }

    // The request state, for the controller's traces and the tests.
    std::int32_t getRequestedPatternIndex() const { return myRequestedPatternIdx; }
    std::int32_t getRequestedSegmentIndex() const { return myRequestedSegmentIdx; }
    std::int32_t getRequestedActionIndex() const { return myRequestedActionIdx; }
    bool isCompleteRequested() const { return myCompleteRequested; }
    bool isCompletePending() const { return myCompletePending; }
    bool isReleasePending() const { return myReleasePending; }
    bool isSnapShotChanged() const { return mySnapShotChanged; }
    std::int32_t getSnapShotNumber() const { return mySnapShotNumber; }
    std::int32_t getSegmentLoopCount() const { return mySnapshotSegmentLoopCount; }
    std::int32_t getActionOffset() const { return myActionOffset; }
    const MSBI::CSewCombinationStitches& getStitches() const { return *myStitchSnapShot; }

private:
    bool isCombinationMode() const;
    void writeSizes(float aPatternLength, float aPatternWidth, float aCombinationLength, float aCombinationWidth);
    void sendSnapShot(const std::string& aText, double aFactor);
    void traceTable();

    std::int32_t myRequestedPatternIdx = -1;
    std::int32_t myRequestedSegmentIdx = -1;
    std::int32_t myRequestedActionIdx = -1;
    bool myCompleteRequested = false;
    bool myCompletePending = true;
    bool myReleasePending = false;
    bool mySnapShotChanged = false;
    std::int32_t mySnapShotNumber = 0;
    std::int32_t myLastRestatedPatternIdx = -1;
    std::int32_t myLastRestatedSegmentIdx = -1;
    std::int32_t mySnapshotSegmentLoopCount = 0;
    std::int32_t myActionOffset = 0;
    MMU::CRcPtr<MSBI::CSewCombinationStitches> myStitchSnapShot;
    ISewingController* myController;
};

} // namespace SWC
