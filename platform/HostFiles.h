#pragma once
// The few host file operations that the standard library does not offer: a move that never
// replaces what is at the target, a file replaced whole or not at all, and a fresh folder with a
// name of its own. Paths are host paths. Thread: any.
#include <string>

namespace platform {

// Moves or renames a file or folder. Fails, and changes nothing, when anything exists at the
// target (checked and moved in one step where the host file system allows it). A file is also
// moved to another file system, by copying and removing the original; a folder is not.
bool moveWithoutReplacing(const std::string& from, const std::string& to);

// Writes the bytes to a new file beside the path (its name followed by ".new") and renames that
// over the path, so that a process killed meanwhile leaves the old content or the new one there,
// never a part. False, with the old file untouched and no ".new" file left, when that fails; the
// reason is then in errno.
bool replaceFile(const std::string& path, const std::string& bytes);

// Creates a new folder inside the parent whose name starts with the prefix and that no other
// caller gets; only the calling user may enter it. Empty when it cannot be created.
std::string createUniqueFolder(const std::string& parent, const std::string& prefix);

} // namespace platform
