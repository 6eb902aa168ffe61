#pragma once
// For the end-to-end tests on a damaged machine root: the damages a file under the root suffers
// (cut, overwritten with garbage, bits flipped, deleted), made the same way in every test.
#include "app/tests/RunningProgram.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace apptest {

enum class Damage { cut, garbage, flippedBits, deleted };

// Damages the file in place; a deleted file is removed.
inline void damage(const std::filesystem::path& file, Damage kind)
{
    std::string bytes = fileBytes(file);
    switch (kind) {
    case Damage::cut:
        bytes.resize(bytes.size() / 2);
        break;
    case Damage::garbage:
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>((i * 7919u + 13u) % 251u);
        }
        break;
    case Damage::flippedBits:
        for (std::size_t i = bytes.size() / 4; i < bytes.size(); i += 5) {
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        }
        break;
    case Damage::deleted:
        std::filesystem::remove(file);
        return;
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The whole output line that holds the text; empty when none does.
inline std::string lineWith(const std::string& output, const std::string& text)
{
    const std::size_t at = output.find(text);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t newline = output.rfind('\n', at);
    const std::size_t begin = newline == std::string::npos ? 0 : newline + 1;
    const std::size_t end = output.find('\n', at);
    return output.substr(begin, end == std::string::npos ? end : end - begin);
}

} // namespace apptest
