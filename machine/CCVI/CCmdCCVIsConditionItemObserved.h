#pragma once
// Succeeds while at least one condition-item sensor watches the item (a check of a set holding it
// runs, or a set holding it is asserted), fails otherwise. Answers at once. Thread: as every
// command.
#include "machine/CCVI/AConditionItemQueryCmd.h"

namespace CCVI {

class CCmdCCVIsConditionItemObserved : public AConditionItemQueryCmd {
public:
    static constexpr const char* kClassName = "CCmdCCVIsConditionItemObserved";
    static void registerClass();

    const char* getName() const override { return kClassName; }

protected:
    bool holds(EConditionItem item) const override;
};

} // namespace CCVI
