#pragma once
// Package-internal: the host file operations shared by the file reader and writer. They work on
// plain file descriptors with positions of their own, so that a read, a write or a seek costs one
// call of the host at most (see NOTE 1 in the source).
#include <cstdint>
#include <string>

namespace FSAWin32 {

// Opens a host file that is not a folder for reading; -1 when the path is empty or it cannot be
// opened.
int openHostFileForReading(const std::string& hostPath);
// Opens a host file for writing, made when it is missing; with truncate it is emptied. -1 when the
// path is empty or names a folder, or the file cannot be opened.
int openHostFileForWriting(const std::string& hostPath, bool truncate);
void closeHostFile(int file);
// The position that a seek with the C library's origins 0, 1 and 2 reaches from the current one
// (the end of the file is asked of the host); false for any other origin, a position before the
// start or a file whose size cannot be told.
bool seekTarget(int file, std::int64_t current, std::int32_t offset, std::int32_t origin, std::int64_t& target);
// The position as a stream position: -1 beyond 32 bits.
std::int32_t streamPosition(std::int64_t position);
// One read of up to length bytes at the offset (an interrupted one is repeated); the bytes read.
// None read sets end at the end of the file and error when the host failed.
std::uint32_t readOnce(int file, std::int64_t offset, char* buffer, std::uint32_t length, bool& end, bool& error);
// Writes the bytes at the offset, retrying interrupted and partial writes; the bytes written.
std::uint32_t writeAt(int file, std::int64_t offset, const char* data, std::uint32_t length, bool& error);

} // namespace FSAWin32
