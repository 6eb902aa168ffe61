#pragma once
// The part that every operating item of the emulator shares: its item id ("ItemId"), its type
// (0 binary, 1 floating, 2 round) and the sender of its announcement. An operating item is one
// item id carried by an output item, which shows the value, and the input items that set it.
// Thread: as its node. Owned by its node.
#include "emulator/PFEI/CMsgPFEItemInitialized.h"

#include <cstdint>
#include <string>

namespace PFE {

class CExpression;

class CItem : public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedSender {
public:
    ~CItem() override = default;

    // itemId := the owner's attribute "ItemId" (String, Text or Reference).
    virtual void readItemId(CExpression& owner);
    virtual std::uint32_t getItemType() const = 0;

protected:
    CItem() = default;
    const std::string& itemId() const { return m_itemId; }

private:
    std::string m_itemId;
};

} // namespace PFE
