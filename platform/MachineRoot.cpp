#include "platform/MachineRoot.h"

namespace platform {

namespace {
std::string g_root;
} // namespace

void setMachineRoot(const std::string& root)
{
    g_root = root;
}

const std::string& machineRoot()
{
    return g_root;
}

std::string machinePath(const std::string& relative)
{
    if (g_root.empty()) {
        return {};
    }
    return g_root + "/" + relative;
}

} // namespace platform
