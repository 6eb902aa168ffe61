#pragma once
// Bus message 29, "MsgSewSaveCombination": asks the sewing controller to store the combination in
// a catalog entry.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"
#include "framework/MMU/CRcPtr.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"

#include <cstdint>

namespace MSBI {

class CMsgSewSaveCombination final : public CMsg {
public:
    static constexpr std::int32_t kId = 29;

    explicit CMsgSewSaveCombination(const MMU::CRcPtr<SDDI::CDeviceCatalogWriter>& catalogWriter);

    const char* getName() const override { return "MsgSewSaveCombination"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    MMU::CRcPtr<SDDI::CDeviceCatalogWriter> getCatalogWriter() const { return m_catalogWriter; }

private:
    MMU::CRcPtr<SDDI::CDeviceCatalogWriter> m_catalogWriter;
};

} // namespace MSBI
