#pragma once
// A source of the stitches the USP command supplier hands out: the regular generator (history and
// back-stepping) and the tie-up and add-on generators (short prepared runs). The base answers the
// optional operations with nothing and forwards the notices to the coordinate-distributor
// callback, which the supplier sets after construction (notices go nowhere while it is null).
// Thread: the sewing controller's. The slot order is fixed.
#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USP/commands/CCommand.h"
#include "stitch_processor/USP/commands/CSwcCoordDistributorCB.h"

#include <cstdint>

namespace USP {

class CCommandList;

class ISwcCommandGenerator {
public:
    virtual ~ISwcCommandGenerator() = default;

    // The next command after current; the base ignores current. A generator that overrides only
    // one of the two forms brings the other in with a using-declaration.
    virtual RcCommandPtr getNextCommand(RcCommandPtr current)
    {
        static_cast<void>(current);
        return getNextCommand();
    }
    virtual RcCommandPtr getNextCommand() = 0;
    // 1 regular, 2 tie-up, 0 otherwise.
    virtual std::int32_t getGeneratorKind() { return 0; }
    // The commands around command recomputed after a parameter change, into out.
    virtual void getUpdatedCommands(CCommandList& out, bool skipTwo, RcCommandPtr command,
                                    std::int32_t parameterId) = 0;
    virtual bool hasCommands() { return false; }
    virtual std::int32_t getNumberOfMoves() { return 0; }
    virtual bool hasPendingCommand() { return false; }
    virtual void notifyBackSteppingStarted()
    {
        if (myCoordDistributorCB != nullptr) {
            myCoordDistributorCB->notifyBackSteppingStarted();
        }
    }
    virtual void notifyRegularSewingStarted()
    {
        if (myCoordDistributorCB != nullptr) {
            myCoordDistributorCB->notifyRegularSewingStarted();
        }
    }
    virtual void rewind(std::int32_t) {}
    virtual void requestBoolParameter(std::int32_t parameterId, bool value)
    {
        if (myCoordDistributorCB != nullptr) {
            myCoordDistributorCB->requestBoolParameter(parameterId, value);
        }
    }
    virtual void publishParameter(const PARI::ParameterConstPtr& parameter)
    {
        if (myCoordDistributorCB != nullptr) {
            myCoordDistributorCB->publishParameter(parameter);
        }
    }
    virtual void setPendingCommand(RcCommandPtr) {}
    virtual void addAccumulatedLength(float) {}

    // Not owned; null until the USP command supplier sets itself.
    void setCoordDistributorCB(CSwcCoordDistributorCB* callback) { myCoordDistributorCB = callback; }
    CSwcCoordDistributorCB* getCoordDistributorCB() const { return myCoordDistributorCB; }

protected:
    ISwcCommandGenerator() = default;

private:
    CSwcCoordDistributorCB* myCoordDistributorCB = nullptr;
};

} // namespace USP
