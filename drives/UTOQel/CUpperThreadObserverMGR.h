#pragma once
// The manager of the upper-thread observer: makes the observer on its thread with the parameter
// set "UTO", loads both, gives the observer its sensor "diUto" and the exception manager, starts
// it, and takes it into its service test in the run modes "Service" and "ProductionTest".
// Thread: its own working thread. Owned by its subsystem runner.
#include "drives/UTOI/IUpperThreadObserverMGR.h"
#include "framework/SYMI/CBasicSubSystemMGR.h"

#include <memory>

namespace PARI {
class CPublicParamSetPacker;
}

namespace UTOQel {

class CUpperThreadObserver;

class CUpperThreadObserverMGR : public SYMI::CBasicSubSystemMGR<UTOI::IUpperThreadObserverMGR> {
public:
    static constexpr const char* kParameterSetName = "UTO";

    CUpperThreadObserverMGR();
    ~CUpperThreadObserverMGR() override;

    void doCreateSubSystem() override;
    // Loads the set and the observer; the observer's load is not looked at (its defaults stay).
    bool doReadConfiguration() override;
    bool doResolveRelations() override;
    // Fails without a sensor or when the observer's statechart does not start.
    void doInitialize(Token token) override;
    void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token) override;
    using SYMI::ISubSystemMGR::doPrepareModeChange;
    void doPrepareModeChange(Token token) override;
    void doTerminate() override;

    UTOI::IUpperThreadObserver* getUpperThreadObserver() override;
    CUpperThreadObserver* getObserver() const { return m_observer.get(); }

private:
    std::unique_ptr<CUpperThreadObserver> m_observer;
    std::unique_ptr<PARI::CPublicParamSetPacker> m_parameters;
};

} // namespace UTOQel
