#include "emulator/PFE/CInputItem.h"

namespace PFE {

void CInputItem::resolveInputs()
{
    CInputExpression::resolveInputs();
    readItemId(*this);
}

void CInputItem::initializeItem(SYMI::CConfirmationTokenPtr token)
{
    subscribe(itemId(), true);
    PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedSender::send(itemId(), getItemType(), false, std::string(), 0.0,
                                                                     0.0, 0.0, 0.0, std::string());
    token = SYMI::CConfirmationTokenPtr();
}

void CInputItem::onChangeItemValue(const std::string& id, double value)
{
    if (id == itemId()) {
        setInputValue(value);
    }
}

} // namespace PFE
