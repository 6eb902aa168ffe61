#pragma once
// The common part of the sewing controller's observers of the processor's control inputs and state
// outputs: each is registered with the processor at every preparation of a sewing mode, withdrawn
// when the sewing worker unregisters, and hands each report to the operation registry it is given
// at the controller's start (reports before that are dropped).
// Thread: the sewing controller's. Owned by the sewing controller.
#include "sewing_controller/SWC/core/ASwcObject.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorParameterObserver.h"

#include <cstdint>

namespace SWC {

class CSwcOperations;

class ASwcProcessorObserverCB : public ASwcObject, public USPI::IUniversalSewingProcessorParameterObserver {
public:
    // Borrowed; given at the controller's start.
    void setOperations(CSwcOperations* aOperations) { myOperations = aOperations; }
    CSwcOperations* getOperations() const { return myOperations; }
    // What the processor is given to register.
    USPI::IUniversalSewingProcessorParameterObserver* getProcessorObserver() { return this; }

    void onChangeRange(std::int32_t aParameterId) override;
    void onChangeScope(std::int32_t aParameterId) override;
    void onChangeValue(std::int32_t aParameterId) override;
    void onEnterScope(std::int32_t aParameterId) override;
    void onExitScope(std::int32_t aParameterId) override;

protected:
    // The registry's handlers for the five reports, in the order of the observer's operations.
    using Route = void (CSwcOperations::*)(std::int32_t);
    struct SRoutes {
        Route changeRange;
        Route changeScope;
        Route changeValue;
        Route enterScope;
        Route exitScope;
    };

    explicit ASwcProcessorObserverCB(const SRoutes& aRoutes) : myRoutes(aRoutes) {}

private:
    void route(Route aRoute, std::int32_t aParameterId);

    SRoutes myRoutes;
    CSwcOperations* myOperations = nullptr;
};

} // namespace SWC
