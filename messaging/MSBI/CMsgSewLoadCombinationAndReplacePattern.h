#pragma once
// Bus message 26, "MsgSewLoadCombinationAndReplacePattern": asks the sewing controller to replace
// a pattern by a stored combination.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"
#include "framework/MMU/CRcPtr.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"

#include <cstdint>

namespace MSBI {

class CMsgSewLoadCombinationAndReplacePattern final : public CMsg {
public:
    static constexpr std::int32_t kId = 26;

    CMsgSewLoadCombinationAndReplacePattern(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& catalogReader,
                                            std::int32_t replaceIndex);

    const char* getName() const override { return "MsgSewLoadCombinationAndReplacePattern"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;
    BTI::ITypedWriter& writeDetails(BTI::ITypedWriter& writer) const override;

    MMU::CRcPtr<SDDI::CDeviceCatalogReader> getCatalogReader() const { return m_catalogReader; }
    std::int32_t getReplaceIndex() const { return m_replaceIndex; }

private:
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> m_catalogReader;
    std::int32_t m_replaceIndex;
};

} // namespace MSBI
