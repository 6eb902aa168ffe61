#pragma once
// An input item: a node whose value the person operating the emulator sets through the change
// message of its item id. It announces itself in the initialise phase, after the output item of
// its id, and only then subscribes to the change messages of its id.
// Thread: the change messages on the thread that made it (the emulator's). Owned by the parent's
// map.
#include "emulator/PFE/CInputExpression.h"
#include "emulator/PFE/CItem.h"
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"

namespace PFE {

class CInputItem : public CItem,
                   public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueReceiver,
                   public CInputExpression {
public:
    // The input value ("InitialValue", the stored value), then the item id.
    void resolveInputs() override;
    std::string getItemId() const override { return itemId(); }
    // Subscribes to the change messages of its id, then announces itself as an input.
    void initializeItem(SYMI::CConfirmationTokenPtr token) override;
    // Sets the value and updates the network when the id is its own (exact comparison).
    void onChangeItemValue(const std::string& itemId, double value) override;
};

} // namespace PFE
