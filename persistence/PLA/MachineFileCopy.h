#pragma once
// Copies a file from one machine path to another through the file-access service, in blocks of
// 4096 bytes, creating or overwriting the destination; a destination left incomplete by a failed
// read or write is removed. Thread: any.
#include <string>

namespace PLA {

// False when there is no file-access service, the source does not open, or the copy failed.
bool copyMachineFile(const std::string& source, const std::string& destination);

} // namespace PLA
