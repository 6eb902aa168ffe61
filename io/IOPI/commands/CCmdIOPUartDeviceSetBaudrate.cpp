#include "io/IOPI/commands/CCmdIOPUartDeviceSetBaudrate.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "serialisation/SERI/AddSimple.h"

namespace IOPI {

void CCmdIOPUartDeviceSetBaudrate::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdIOPUartDeviceSetBaudrate>);
}

CCmdIOPUartDeviceSetBaudrate::CCmdIOPUartDeviceSetBaudrate() = default;

CCmdIOPUartDeviceSetBaudrate::~CCmdIOPUartDeviceSetBaudrate() = default;

void CCmdIOPUartDeviceSetBaudrate::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "UartDeviceName", m_uartDeviceName);
    SERI::addSimple(context, "Baudrate", m_baudrate);
}

void CCmdIOPUartDeviceSetBaudrate::onPrepare()
{
    m_settings = std::make_unique<IUartDevice::CUartSettings>();
    // Asked without isRegistered: a name that is not registered gets the registry's warning.
    IIOPointMGR* registry = IIOPointMGR::getInstance();
    m_device = registry != nullptr ? IUartDevice::fromIOPoint(registry->getIOPoint(m_uartDeviceName)) : nullptr;
}

void CCmdIOPUartDeviceSetBaudrate::doExecute()
{
    if (m_settings == nullptr) {
        m_settings = std::make_unique<IUartDevice::CUartSettings>();
    }
    m_settings->setBaudrate(m_baudrate);
    if (m_device != nullptr && m_device->configure(*m_settings)) {
        notifySuccessful();
        return;
    }
    notifyFailed();
}

void CCmdIOPUartDeviceSetBaudrate::onTerminate()
{
    if (m_device != nullptr) {
        m_device->close();
        m_device = nullptr;
    }
    m_settings.reset();
}

} // namespace IOPI
