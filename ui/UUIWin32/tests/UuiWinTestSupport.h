#pragma once
// For the desktop window's tests: the operating-system services, and a fresh temporary folder set
// as the machine root with its work folder, removed again with the object.
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "platform/MachineRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace uuiwintest {

// The operating-system services, which traces, pools and messages need, for one object's life.
class OsServices {
public:
    OsServices() { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR); }
    ~OsServices() { OSSI::IOSServiceMGR::deleteInstance(); }
    OsServices(const OsServices&) = delete;
    OsServices& operator=(const OsServices&) = delete;
};

class TemporaryRoot {
public:
    TemporaryRoot()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "uuiwin-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root / platform::kWorkFolder);
        platform::setMachineRoot(m_root.string());
    }
    ~TemporaryRoot()
    {
        platform::setMachineRoot("");
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    TemporaryRoot(const TemporaryRoot&) = delete;
    TemporaryRoot& operator=(const TemporaryRoot&) = delete;

    std::string path() const { return m_root.string(); }
    std::string workPath(const std::string& name) const { return (m_root / platform::kWorkFolder / name).string(); }

private:
    std::filesystem::path m_root;
};

} // namespace uuiwintest
