#pragma once
// A click of the pointing device from a script: a press and then a release of "Button" at
// ("PositionX", "PositionY"), pixels of the machine screen. It succeeds as soon as both are sent,
// without waiting for their receivers. Thread: as every command; the messages are sent on the
// session's thread.
#include "commands/CMDI/core/ICmd.h"
#include "io/PDCI/CMsgPDCPointingStateChanged.h"

#include <cstdint>
#include <memory>

namespace PDCI {

class CCmdPDCClick : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdPDCClick";
    static void registerClass();

    CCmdPDCClick();
    CCmdPDCClick(std::int32_t button, std::int32_t x, std::int32_t y);
    ~CCmdPDCClick() override;

    const char* getName() const override { return kClassName; }
    // "Button", "PositionX", "PositionY": long each.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    // Made on the session's thread at the first run: a sender belongs to the thread that makes it.
    std::unique_ptr<CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender> m_sender;
    // Left to the script (see the constructor).
    std::int32_t m_button = CMsgPDCPointingStateChanged::kPrimaryButton;
    std::int32_t m_x = 1;
    std::int32_t m_y = 0;
};

} // namespace PDCI
