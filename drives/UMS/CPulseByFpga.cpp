#include "drives/UMS/CPulseByFpga.h"

#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "messaging/TCSI/assertionFailed.h"

#include <utility>

namespace UMS {

bool CDrive::CHammerObserver::CPulseByFpga::initialize()
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TCSI_ASSERT(points != nullptr);
    bool found = true;
    m_mode = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint("doPWMHammerMode5"));
    if (m_mode != nullptr) {
        m_mode->check();
        m_mode->open();
    } else {
        found = false;
    }
    const std::uint32_t interval = toRegister(m_intervalMs);
    const std::uint32_t weight = toRegister(m_weightMs);
    const std::pair<const char*, std::uint32_t> registers[] = {
        {"doPWMHammerIntervalL", interval & 0xFF},
        {"doPWMHammerIntervalH", interval >> 8},
        {"doPWMHammerWeightL", weight & 0xFF},
        {"doPWMHammerWeightH", weight >> 8},
    };
    for (const auto& [name, value] : registers) {
        IOPI::IDigitalOutput* output = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint(name));
        if (output == nullptr) {
            found = false;
            continue;
        }
        output->check();
        output->open();
        output->setValue(value);
        output->close();
    }
    return found;
}

void CDrive::CHammerObserver::CPulseByFpga::start()
{
    TCSI_ASSERT(m_mode != nullptr);
    m_mode->setValue(1);
}

void CDrive::CHammerObserver::CPulseByFpga::stop()
{
    TCSI_ASSERT(m_mode != nullptr);
    m_mode->setValue(0);
}

} // namespace UMS
