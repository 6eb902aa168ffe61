#pragma once
// The operating-system services of the host: installs the counter, ring-buffer and time
// functions over the platform layer and answers the memory and version queries.
// Thread: any. Created first by the start-up and installed with OSSI::IOSServiceMGR::setInstance.
#include "framework/OSSI/IOSServiceMGR.h"

namespace OSSWin32 {

class COSServiceMGR : public OSSI::IOSServiceMGR {
public:
    COSServiceMGR();

    // "???": the services have no name of their own.
    const char* getName() const override;
    // The memory limit of the counting allocator and its running total.
    void getMemoryInfo(std::uint32_t& limit, std::uint32_t& used) const override;
    // The host's system name and kernel release, for example "Linux 6.1.0-18-amd64".
    void getOSVersionText(std::string& text) const override;
    // The host has no use for these: no effect.
    void registerAbortHandler(AbortHandler handler) override;
    void registerHandler(Handler handler) override;
    void setThreadName(std::uint32_t osThreadId, const char* name) override;
};

} // namespace OSSWin32
