#pragma once
// The named sets of pressure-control strategies. The start-up registers the nine strategies
// before the framework's threads start; the presser-foot control unit then reads, creates and
// initialises them all and picks a set by name. One registry in the process, made on first use.
// A second registration of one family under a name replaces the first, which is deleted when its
// last handle goes.
// Thread: the start-up thread while registering, the presser-foot pressure manager's afterwards.
#include "drives/PCS/CPCSStrategySet.h"
#include "framework/MMU/CRcPtr.h"
#include "framework/SYMI/CConfirmationToken.h"

#include <map>
#include <string>

namespace PCS {

class CPCSStrategyRegistry {
public:
    using SetPtr = MMU::CRcPtr<CPCSStrategySet>;

    static CPCSStrategyRegistry& getInstance();

    // Each finds the set of that name or makes an empty one, and stores the handle in its family's
    // slot. An empty handle is a programming error.
    void registerFabricThickness(const std::string& name, const MMU::CRcPtr<PCSI::IPCSFabricThickness>& strategy);
    void registerPressureSetting(const std::string& name, const MMU::CRcPtr<PCSI::IPCSPressureSetting>& strategy);
    void registerPressureController(const std::string& name, const MMU::CRcPtr<PCSI::IPCSPressureController>& strategy);

    // The set of that name; empty when there is none.
    SetPtr findSet(const std::string& name) const;
    // Every set in name order; in a set fabric thickness, pressure setting, pressure controller.
    void createAll(const SYMI::CConfirmationTokenPtr& token);
    // The same order; stops at the first strategy that fails to load and answers false.
    bool readConfigurationAll();
    void initialiseAll();

    // For the tests: forgets every set (a strategy goes with its last handle).
    void clear() { m_sets.clear(); }

private:
    CPCSStrategyRegistry() = default;

    SetPtr& setNamed(const std::string& name);
    // Calls the function with each strategy present, in the order above, while it answers true.
    template <class Function>
    bool forEachStrategy(Function function);

    std::map<std::string, SetPtr> m_sets;
};

} // namespace PCS
