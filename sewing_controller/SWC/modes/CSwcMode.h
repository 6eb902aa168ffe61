#pragma once
// A sewing mode: the strategy through which the mode changer tells the sewing controller how to
// start, run and stop one kind of sewing. This base is regular sewing; the other modes override
// what differs. The controller is held through its interface, the one the core implements.
// Thread: the sewing-controller manager's. Owned by the mode changer; the stitch manager and the
// controller are borrowed.
#include <cstdint>
#include <string>

namespace SWC {

class CStitchManager;
class ISewingController;

class CSwcMode {
public:
    // Both are kept as given; every operation requires the controller (assertion).
    CSwcMode(CStitchManager* aStitchManager, ISewingController* aController);
    virtual ~CSwcMode();

    CSwcMode(const CSwcMode&) = delete;
    CSwcMode& operator=(const CSwcMode&) = delete;

    // Entry of the working state: registers the main drive for the mode.
    virtual void doEnterWorking();
    // Exit of the working state: revokes the mode's conditions.
    virtual void doExitWorking();
    virtual void doSetConditions();
    // Entry of the sewing mode: prepares it; a refusal is reported as an exception (code 15,
    // severity 1) and the mode stays selected.
    virtual void doStartMode();
    // Sewing mode is left for the run mode (1 "Embroidery", 8 terminating, ...).
    virtual void doStopMode(std::int32_t aRunMode);
    virtual void doUnregister();

protected:
    // The controller, asserted present in the calling class's source.
    ISewingController& controller() const { return *myController; }
    bool hasController() const { return myController != nullptr; }
    CStitchManager* stitchManager() const { return myStitchManager; }
    // Reports EXMI::CSWC_UnsuportedFunction with severity 1 and the text, when there is an
    // exception manager.
    static void reportFailure(const std::string& aText);

private:
    CStitchManager* myStitchManager;
    ISewingController* myController;
};

} // namespace SWC
