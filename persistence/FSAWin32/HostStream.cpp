#include "persistence/FSAWin32/HostStream.h"

#include <cstdint>
#include <filesystem>
#include <limits>

namespace FSAWin32 {

std::FILE* openHostFile(const std::string& hostPath, const char* mode)
{
    std::error_code error;
    // The host opens a folder for reading; the machine's file system does not.
    if (hostPath.empty() || std::filesystem::is_directory(hostPath, error)) {
        return nullptr;
    }
    return std::fopen(hostPath.c_str(), mode);
}

std::int32_t tellStream(std::FILE* file)
{
    const long position = std::ftell(file);
    if (position < 0 || position > std::numeric_limits<std::int32_t>::max()) {
        return -1;
    }
    return static_cast<std::int32_t>(position);
}

bool seekStream(std::FILE* file, std::int32_t offset, std::int32_t origin)
{
    int whence = SEEK_SET;
    switch (origin) {
    case 0:
        whence = SEEK_SET;
        break;
    case 1:
        whence = SEEK_CUR;
        break;
    case 2:
        whence = SEEK_END;
        break;
    default:
        return false;
    }
    return std::fseek(file, offset, whence) == 0;
}

} // namespace FSAWin32
