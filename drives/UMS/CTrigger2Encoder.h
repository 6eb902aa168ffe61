#pragma once
// Package-internal: a trigger of the table ("UMS_Trigger2Encoder": "Trigger"), one edge whose
// every crossing, in either direction, is reported as an entry. Thread: the drive's. Owned by the
// window table.
#include "drives/UMS/CManager2Encoder.h"
#include "drives/UMS/CWindowEncoderManager.h"

namespace UMS {

class CWindowEncoderManager::CTrigger2Encoder : public CManager2Encoder {
public:
    static constexpr const char* kClassName = "UMS_Trigger2Encoder";

    const char* getName() const override { return kClassName; }
    // "Trigger", which is both Start and Stop.
    void serialize(SERI::ISerContext& context) override;

    bool resolve(CWindowEncoderManager* manager, const std::string& name) override;
    void onEncoder(std::uint32_t edge, bool forward) override;
    bool addReceiver(CWindowCB* receiver, bool notifyNow) override;
    bool removeReceiver(CWindowCB* receiver) override;

private:
    CWindowEncoderManager* m_manager = nullptr;
    CEncoder2Window* m_reactor = nullptr;
};

} // namespace UMS
