#pragma once
// A one-byte loopback test of the UART device "Name": the first run reserves the device and
// starts its reader and writer; every run reopens the device, asks for one byte and writes "B",
// then succeeds when "B" comes back and fails when another byte comes back, when "TimeoutMs"
// passes first (0 fails at once, a negative time waits without limit), or when the device is
// missing or cannot be set up. No failure is traced. Termination releases and closes the device.
// Thread: as every command; the responses arrive on the device's thread and are handed to the
// session's thread by the response watcher CUARTContext.
#include "io/IOPI/commands/AIOPointCmd.h"

#include <cstdint>
#include <memory>
#include <string>

namespace IOPI {

class IUartDevice;

class CCmdIOPTestUART : public AIOPointCmd {
public:
    class CUARTContext;

    static constexpr const char* kClassName = "CCmdIOPTestUART";
    static void registerClass();

    CCmdIOPTestUART();
    ~CCmdIOPTestUART() override;

    const char* getName() const override { return kClassName; }
    // "Name": text; "TimeoutMs": long (1 in a new command).
    void serialize(SERI::ISerContext& context) override;

protected:
    void onPrepare() override;
    void doExecute() override;
    void onTerminate() override;
    void onTimeout() override;

private:
    friend class CUARTContext;

    // The first run's reservation and start of the device's streams.
    void setUpDevice();
    // One byte asked for and one written.
    void requestEcho();
    // On the session's thread, for each response: the outcome of a running command.
    void checkResponse();

    const std::string m_sendText = "B";
    std::string m_name;
    bool m_setUp = false;
    bool m_reserved = false;
    // The byte received last; written by the device, read after its response event.
    std::string m_receiveBuffer = " ";
    std::int32_t m_timeoutMs = 1;
    std::unique_ptr<CUARTContext> m_context;
    // Borrowed from the registry.
    IUartDevice* m_device = nullptr;
};

} // namespace IOPI
