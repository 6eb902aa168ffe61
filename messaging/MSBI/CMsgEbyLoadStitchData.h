#pragma once
// Bus message 2, "MsgEbyLoadStitchData": asks the embroidery UI to load the stitch data of a
// catalog entry.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"
#include "framework/MMU/CRcPtr.h"
#include "persistence/PCC/CCatalogNode.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"

#include <cstdint>

namespace MSBI {

class CMsgEbyLoadStitchData final : public CMsg {
public:
    static constexpr std::int32_t kId = 2;

    CMsgEbyLoadStitchData(const MMU::CRcPtr<SDDI::CDeviceCatalogReader>& catalogReader,
                          const MMU::CRcPtr<PCC::CCatalogNode>& catalogNode);

    const char* getName() const override { return "MsgEbyLoadStitchData"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    MMU::CRcPtr<PCC::CCatalogNode> getCatalogNode() const { return m_catalogNode; }
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> getCatalogReader() const { return m_catalogReader; }

private:
    MMU::CRcPtr<PCC::CCatalogNode> m_catalogNode;
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> m_catalogReader;
};

} // namespace MSBI
