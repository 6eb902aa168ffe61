#pragma once
// The base of the script commands that answer at once about one condition item: the item is
// looked up by "ConditionItemName" (a name that names no item fails with "Invalid
// ConditionItemName!"), and the command succeeds when the derived command's question holds.
// Thread: as every command.
#include "commands/CMDI/core/ICmd.h"
#include "machine/CCVI/EConditionItem.h"

#include <string>

namespace CCVI {

class AConditionItemQueryCmd : public CMDI::ICmd {
public:
    // "ConditionItemName": string.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    // The question about a known item.
    virtual bool holds(EConditionItem item) const = 0;

private:
    std::string m_conditionItemName;
};

} // namespace CCVI
