#pragma once
// Bus message 25, "MsgSewLoadAndInsertCombination": asks the sewing controller to insert a stored
// combination after a pattern.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"
#include "framework/MMU/CRcPtr.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"

#include <cstdint>

namespace MSBI {

class CMsgSewLoadAndInsertCombination final : public CMsg {
public:
    static constexpr std::int32_t kId = 25;

    CMsgSewLoadAndInsertCombination(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& catalogReader,
                                    std::int32_t insertAfterIndex);

    const char* getName() const override { return "MsgSewLoadAndInsertCombination"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
    BTI::ITypedWriter& writeDetails(BTI::ITypedWriter& writer) const override;

    std::int32_t getInsertAfterIndex() const { return m_insertAfterIndex; }
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> getCatalogReader() const { return m_catalogReader; }

private:
    std::int32_t m_insertAfterIndex;
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> m_catalogReader;
};

} // namespace MSBI
