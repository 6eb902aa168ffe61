#pragma once
// Sets the baud rate of the UART device "UartDeviceName" to "Baudrate": the device's configure
// with a settings record of 9600 baud and 8 data bits whose baud rate is replaced. Fails, without
// a trace, when the name is no UART device or the device refuses the settings. The device is not
// opened; termination closes it.
// Thread: as every command (the lookup on the preparing thread, configure on the session's).
#include "io/IOPI/commands/AIOPointCmd.h"
#include "io/IOPI/points/IUartDevice.h"

#include <cstdint>
#include <memory>
#include <string>

namespace IOPI {

class CCmdIOPUartDeviceSetBaudrate : public AIOPointCmd {
public:
    static constexpr const char* kClassName = "CCmdIOPUartDeviceSetBaudrate";
    static void registerClass();

    CCmdIOPUartDeviceSetBaudrate();
    ~CCmdIOPUartDeviceSetBaudrate() override;

    const char* getName() const override { return kClassName; }
    // "UartDeviceName": text; "Baudrate": long.
    void serialize(SERI::ISerContext& context) override;

    // The record given to the device; null outside preparation and termination (for tests).
    const IUartDevice::CUartSettings* getSettings() const { return m_settings.get(); }

protected:
    void onPrepare() override;
    void doExecute() override;
    void onTerminate() override;

private:
    std::int32_t m_baudrate = 0;
    std::string m_uartDeviceName;
    std::unique_ptr<IUartDevice::CUartSettings> m_settings;
    // Borrowed from the registry.
    IUartDevice* m_device = nullptr;
};

} // namespace IOPI
