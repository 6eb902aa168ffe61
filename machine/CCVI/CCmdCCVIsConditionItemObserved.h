#pragma once
// Succeeds while at least one condition-item sensor watches the item (a check of a set holding it
// runs, or a set holding it is asserted), fails otherwise; a name that names no item fails with
// "Invalid ConditionItemName!". Answers at once. Thread: as every command.
#include "commands/CMDI/ICmd.h"

#include <string>

namespace CCVI {

class CCmdCCVIsConditionItemObserved : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdCCVIsConditionItemObserved";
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
