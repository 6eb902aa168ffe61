#pragma once
// Succeeds when the condition item's last reported state is fulfilled (also while nobody has
// reported it), fails otherwise; a name that names no item fails with "Invalid ConditionItemName!".
// Answers at once. Thread: as every command.
#include "commands/CMDI/ICmd.h"

#include <string>

namespace CCVI {

class CCmdCCVConditionItemIsFulfilled : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdCCVConditionItemIsFulfilled";
    static void registerClass();

    const char* getName() const override { return kClassName; }
    // "ConditionItemName": string.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_conditionItemName;
};

} // namespace CCVI
