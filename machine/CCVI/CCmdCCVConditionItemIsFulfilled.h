#pragma once
// Succeeds when the condition item's last reported state is fulfilled (also while nobody has
// reported it), fails otherwise. Answers at once. Thread: as every command.
#include "machine/CCVI/AConditionItemQueryCmd.h"

namespace CCVI {

class CCmdCCVConditionItemIsFulfilled : public AConditionItemQueryCmd {
public:
    static constexpr const char* kClassName = "CCmdCCVConditionItemIsFulfilled";
    static void registerClass();

    const char* getName() const override { return kClassName; }

protected:
    bool holds(EConditionItem item) const override;
};

} // namespace CCVI
