#pragma once
// Polls an analog input and tells its owner when the value has moved by more than the
// "Discriminator" since the value reported last; smaller moves are not kept, so a slow drift is
// reported once it has added up. The input is read with "FilterCount" as its mode argument. See
// CInputPoller for the life cycle and the thread. Serialised as "UHD::CAnalogInputPoller" with
// "PollingRate", "FilterCount" and "Discriminator".
#include "io/UHD/CInputPoller.h"

#include <cstdint>

class FwThread;

namespace IOPI {
class IAnalogInput;
}

namespace UHD {

class CAnalogInputPoller : public CInputPoller {
public:
    static constexpr const char* kClassName = "UHD::CAnalogInputPoller";
    // The FilterCount values the analog points know.
    static constexpr std::uint16_t kMinFilterCount = 1;
    static constexpr std::uint16_t kMaxFilterCount = 10;

    // Callback, input and thread are borrowed; none may be null (fatal error).
    CAnalogInputPoller(std::uint32_t pollingRate, std::uint16_t filterCount, std::uint32_t discriminator,
                       UHDI::IInputPollerCB* callback, IOPI::IAnalogInput* input, FwThread* thread);
    // Every setting 0, to be read from the owner's configuration.
    CAnalogInputPoller(UHDI::IInputPollerCB* callback, IOPI::IAnalogInput* input, FwThread* thread);

    std::uint16_t getFilterCount() const { return m_filterCount; }
    std::uint32_t getDiscriminator() const { return m_discriminator; }

    const char* getName() const override { return kClassName; }
    // "PollingRate": unsigned long; "FilterCount": unsigned short; "Discriminator": unsigned long.
    void serialize(SERI::ISerContext& context) override;

protected:
    // Also FilterCount from kMinFilterCount to kMaxFilterCount.
    bool checkSettings() override;
    bool readInput(std::int32_t& value) override;
    // A move of more than the Discriminator.
    bool isChange(std::int32_t reported, std::int32_t read) const override;

private:
    std::uint32_t m_discriminator;
    std::uint16_t m_filterCount;
    IOPI::IAnalogInput* m_input;
};

} // namespace UHD
