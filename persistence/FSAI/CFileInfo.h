#pragma once
// One directory entry as a file enumerator reports it: its name without the folder, its flags and
// the low 32 bits of its size. A default record (flags 0, no name, size 0) means no entry.
#include <cstdint>
#include <string>

namespace FSAI {

class CFileInfo {
public:
    static constexpr std::uint32_t kFolder = 2;
    static constexpr std::uint32_t kReadOnly = 4;

    bool isFolder() const { return (flags & kFolder) != 0; }
    bool isReadOnly() const { return (flags & kReadOnly) != 0; }

    std::uint32_t flags = 0;
    std::string name;
    std::uint32_t size = 0;
};

} // namespace FSAI
