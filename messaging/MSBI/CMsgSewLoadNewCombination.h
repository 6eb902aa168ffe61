#pragma once
// Bus message 24, "MsgSewLoadNewCombination": asks the sewing controller to load a combination
// from a catalog entry.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"
#include "framework/MMU/CRcPtr.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"

#include <cstdint>

namespace MSBI {

class CMsgSewLoadNewCombination final : public CMsg {
public:
    static constexpr std::int32_t kId = 24;

    explicit CMsgSewLoadNewCombination(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& catalogReader);

    const char* getName() const override { return "MsgSewLoadNewCombination"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    MMU::CRcPtr<SDDI::CDeviceCatalogReader> getCatalogReader() const { return m_catalogReader; }

private:
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> m_catalogReader;
};

} // namespace MSBI
