#pragma once
// The command supplier as the facade reaches it: it turns the processor's commands into
// dual-layered commands with its regular, tie-up and add-on generators and keeps the history for
// back-stepping. Thread: the sewing controller's. The slot order is fixed; the facade's supplier
// operations call these slot by slot.
#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <cstdint>

namespace USP {

class IUspCommandSupplier {
public:
    virtual ~IUspCommandSupplier() = default;

    // True (and the stitch manager told) when the regular generator does not sew regularly.
    virtual bool notifyIfNotRegularSewing() = 0;
    // The tie-up generator's correction when it is current (it is rewound and stopped).
    virtual bool takeTieUpCorrection(double& x, double& y) = 0;
    virtual void prepareIfHistoryEmpty() = 0;
    // The command after the current one; null when the supplier has none.
    virtual USPI::DualLayeredCommandPtr getNextUspDualLayeredCommand(const USPI::DualLayeredCommandPtr& current) = 0;
    virtual void getUpdatedCommands(USPI::DualLayeredCommandPtr& current, USPI::DualLayeredCommandPtr& next,
                                    bool skipTwo, const USPI::DualLayeredCommandPtr& currentCommand,
                                    std::int32_t parameterId) = 0;
    virtual void setBackStepping(std::int32_t parameterId) = 0;
    virtual void setTieUpStitchesType(const PARI::ParameterConstPtr& type) = 0;
    virtual void clearHistory() = 0;
    virtual std::int32_t getNumberOfMoves() = 0;
    virtual void restartSewing(std::int32_t pattern, bool prepare) = 0;
    virtual bool prepareAtCurrentPosition() = 0;
    virtual void insertSecuringStitchesOnDemand(const USPI::DualLayeredCommandPtr& current,
                                                const USPI::DualLayeredCommandPtr& second) = 0;
    // Does nothing.
    virtual void reserveCommands(std::int32_t, std::int32_t) = 0;
    virtual void insertSecuringStitchesOnThreadCutter(const USPI::DualLayeredCommandPtr& current) = 0;
    virtual void startTieUp(std::int32_t, USPI::DualLayeredCommandPtr pending) = 0;
    virtual void setMaxHistorySize(std::int32_t size) = 0;
    virtual bool setPendingCommand(USPI::DualLayeredCommandPtr command) = 0;
    virtual void addAccumulatedLength(float length) = 0;
    virtual bool restoreSavedGenerator() = 0;
    virtual void switchToRegularGenerator(bool keep) = 0;
    virtual void switchToAddOnGenerator() = 0;
    virtual void switchToTieUpGenerator(USPI::DualLayeredCommandPtr pending) = 0;
    // An add-on run under way is given up: rewound and made inactive, so that the next securing
    // request starts a run of its own. A supplier without add-on runs does nothing.
    virtual void endSecuringRun() {}
};

} // namespace USP
