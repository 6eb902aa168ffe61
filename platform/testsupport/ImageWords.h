#pragma once
// The words of a stored image as tests read them: the machine keeps the numbers of its binary
// images (the EEPROM image, its backup files) little-endian, byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kvdtest {

// The 32-bit word at the byte offset of the image. Bytes that the image does not hold read as
// erased (0xFF): the emulated EEPROM keeps its image file only as far as it was ever written.
inline std::uint32_t imageWord(const std::string& image, std::size_t offset)
{
    std::uint32_t word = 0;
    for (std::size_t i = 4; i-- > 0;) {
        const std::size_t at = offset + i;
        word = word << 8 | (at < image.size() ? static_cast<unsigned char>(image[at]) : 0xFFu);
    }
    return word;
}

} // namespace kvdtest
