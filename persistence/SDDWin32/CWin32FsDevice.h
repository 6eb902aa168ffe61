#pragma once
// A storage device on a host folder below the machine root: the memory sticks "PC_CARD" and
// "EBY_PC_CARD" and the backup folder "PC_CARD/Backup". The device is present while its folder
// exists. Thread: any. Owned by the start-up, which registers it with the storage-device
// manager and releases and deletes it in its tear-down.
#include "persistence/SDDI/ILogicDevice.h"

#include <string>

namespace SDDWin32 {

class CWin32FsDevice : public SDDI::ILogicDevice {
public:
    // The folder is the device's name below the machine root ("PC_CARD/Backup" included).
    explicit CWin32FsDevice(std::string name);

    const char* getName() const override { return m_name.c_str(); }
    bool isPresent() const override;
    const std::string& getHostFolder() const { return m_hostFolder; }

private:
    std::string m_name;
    std::string m_hostFolder;
};

} // namespace SDDWin32
