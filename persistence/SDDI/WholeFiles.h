#pragma once
// Files written whole or not at all: the content goes into a temporary file beside the file
// (TemporaryFiles.h), which takes the file's name only once it holds everything. A write that fails
// part way (a full disk, an output that refuses the object) and a process that ends in the middle
// of one leave the file as it was, or no file where there was none. Used by every writer of a
// device's entry and of the machine's own working files. Stateless; any thread.
#include <cstdint>
#include <functional>
#include <string>

namespace SERI {
class CTextFileOutput;
}

namespace SDDI {

// Writes the file of the machine path (a bare name is a file of the working folder) in the text
// file format given (SERI::kFormatByName: the one the name chooses): `write` fills the output; then,
// when `accept` is given, it is asked whether a file of the bytes written may take the name. False
// when the temporary file cannot be made, the output was not written whole, `accept` refused or the
// rename failed; the temporary file is deleted then.
bool writeFileWhole(const std::string& path, std::int32_t format,
                    const std::function<void(SERI::CTextFileOutput&)>& write,
                    const std::function<bool(std::uint64_t bytes)>& accept = {});

} // namespace SDDI
