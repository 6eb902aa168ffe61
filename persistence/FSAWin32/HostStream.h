#pragma once
// Package-internal: the C stream operations shared by the file reader and writer.
#include <cstdint>
#include <cstdio>
#include <string>

namespace FSAWin32 {

// Opens a host file that is not a folder; null when the path is empty or it cannot be opened.
std::FILE* openHostFile(const std::string& hostPath, const char* mode);
// The stream position, -1 when it is unknown or beyond 32 bits.
std::int32_t tellStream(std::FILE* file);
// fseek with the C library's origins 0, 1 and 2; false for any other origin or a failed seek.
bool seekStream(std::FILE* file, std::int32_t offset, std::int32_t origin);

} // namespace FSAWin32
