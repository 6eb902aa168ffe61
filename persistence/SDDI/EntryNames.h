#pragma once
// The checks that keep catalog names inside their device: a name a client gives to a new entry or
// folder names one item of its folder, the path of an entry's file is made of such names only,
// and a member name read from an archive stays below the folder the archive is listed in.
// Stateless; any thread.
#include "persistence/PCC/PccFwd.h"

#include <cstddef>
#include <string>

namespace TCSI {
class CTraceObservable;
}

namespace SDDI {

// The longest name a host folder's entry can carry, in bytes.
inline constexpr std::size_t kMaxNameLength = 255;

// The start of the names of the temporary files that a device fills before it renames them to
// their entry's name: no entry may be named so, and a listing shows no such file.
inline constexpr const char* kTemporaryNamePrefix = "~kvd-tmp-";

// A plain name: not empty, not "." or "..", at most kMaxNameLength bytes, without "\\", "/"
// (separators), ":" (drives and streams), "|" (archive members) and without a control byte (NUL
// included: the host would end the name there), and not starting with kTemporaryNamePrefix. Only
// such names may name a file or folder of a device.
bool isPlainName(const std::string& name);

// False, with an Error trace naming the operation, for a name that is not plain. The trace goes
// to the given channel, or to "SDDI" without one (the host-folder devices trace on their own);
// it shows the name's control bytes as "\xNN".
bool checkEntryName(const std::string& name, const char* operation, TCSI::CTraceObservable* trace = nullptr);

// How a catalog's root folder stands in the paths that entryPath makes: kept where the device
// names its files after its root (the XML-file device's "Practical", an internal device's folder),
// left out where the root stands for the device's own folder (the host-folder devices' "\").
enum class RootFolder { kept, leftOut };

// The path of the item named `name` beside the node: the base, the names of the node's ancestor
// folders from the top down, and the name, joined by "\". False, with the path empty and
// checkEntryName's trace naming the operation, when one of those names is not plain: the path
// could then leave the device's folder or name an archive member.
bool entryPath(const std::string& base, const PCC::CCatalogNode& node, const std::string& name, RootFolder root,
               const char* operation, std::string& path, TCSI::CTraceObservable* trace = nullptr);

// False for an absolute member name ("/..." or "\..."), one with a drive letter ("c:..."), and one
// with a ".." component (either separator).
bool isSafeMemberName(const std::string& name);

} // namespace SDDI
