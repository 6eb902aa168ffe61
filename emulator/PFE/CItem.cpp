#include "emulator/PFE/CItem.h"

#include "emulator/PFE/CExpression.h"

namespace PFE {

void CItem::readItemId(CExpression& owner)
{
    owner.readString("ItemId", m_itemId);
}

} // namespace PFE
