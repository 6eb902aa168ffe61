/*
 * Answers a question about one condition item in a single pass: the serialized name is looked up,
 * and a known item is handed to the derived class's holds().
 */
#include "machine/CCVI/AConditionItemQueryCmd.h"

#include "machine/CCVI/CCVICommandSupport.h"
#include "serialisation/SERI/AddSimple.h"

namespace CCVI {

void AConditionItemQueryCmd::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ConditionItemName", m_conditionItemName);
}

void AConditionItemQueryCmd::doExecute()
{
    const EConditionItem item = ccvicmd::lookUpItem(*this, m_conditionItemName);
    // The short circuit keeps UNDEFINED away from holds().
    if (item != UNDEFINED && holds(item)) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace CCVI
