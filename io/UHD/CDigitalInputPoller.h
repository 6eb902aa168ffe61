#pragma once
// Polls a digital input and tells its owner each change of the level. See CInputPoller for the
// life cycle and the thread. Serialised as "UHD::CDigitalInputPoller" with "PollingRate".
#include "io/UHD/CInputPoller.h"

#include <cstdint>

class FwThread;

namespace IOPI {
class IDigitalInput;
}

namespace UHD {

class CDigitalInputPoller : public CInputPoller {
public:
    static constexpr const char* kClassName = "UHD::CDigitalInputPoller";

    // PollingRate 0, to be read from the owner's configuration. Callback, input and thread are
    // borrowed; none may be null (fatal error).
    CDigitalInputPoller(UHDI::IInputPollerCB* callback, IOPI::IDigitalInput* input, FwThread* thread);
    CDigitalInputPoller(std::uint32_t pollingRate, UHDI::IInputPollerCB* callback, IOPI::IDigitalInput* input,
                        FwThread* thread);

    const char* getName() const override { return kClassName; }
    // "PollingRate": unsigned long, milliseconds.
    void serialize(SERI::ISerContext& context) override;

protected:
    bool readInput(std::int32_t& value) override;
    // Any other level is a change.
    bool isChange(std::int32_t reported, std::int32_t read) const override { return read != reported; }

private:
    IOPI::IDigitalInput* m_input;
};

} // namespace UHD
