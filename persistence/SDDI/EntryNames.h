#pragma once
// The checks that keep catalog names inside their device: a name a client gives to a new entry or
// folder names one item of its folder, and a member name read from an archive stays below the
// folder the archive is listed in. Stateless; any thread.
#include <string>

namespace SDDI {

// A plain name: not empty, not "." or "..", and without "\", "/" (separators), ":" (drives and
// streams) or "|" (archive members). Only such names may name a file or folder of a device.
bool isPlainName(const std::string& name);

// False, with an Error trace on "SDDI" naming the operation, for an empty name, "." or "..", and
// a name holding "\", "/", ":" or "|".
bool checkEntryName(const std::string& name, const char* operation);

// False for an absolute member name ("/..." or "\..."), one with a drive letter ("c:..."), and one
// with a ".." component (either separator).
bool isSafeMemberName(const std::string& name);

} // namespace SDDI
