#pragma once
// The few host file operations that the standard library does not offer: a move that never
// replaces what is at the target, a file replaced whole or not at all, a range of a file read or
// written in place, a fresh folder with a name of its own, and a folder tree copied with few system
// calls. Paths are host paths.
// Thread: any.
#include <string>
#include <vector>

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

// Reads at most length bytes from the offset of the file into the buffer: the count read, fewer
// where the file ends before the range (0 behind its end or when there is no file), or -1 when the
// file cannot be read, the reason then in errno.
long readFileRange(const std::string& path, long offset, void* buffer, unsigned long length);

// Writes the bytes at the offset of the file in place, creating the file when it is missing (with
// the permissions a new file gets); a gap before the offset reads as zero bytes. Bytes that the
// file holds behind sizeLimit are cut off. It is one positioned write, so that a process killed
// meanwhile leaves the old bytes or the new ones, never a part. False when that fails, the reason
// then in errno.
bool writeFileRange(const std::string& path, long offset, const void* data, unsigned long length, long sizeLimit);

// Creates a new folder inside the parent whose name starts with the prefix and that no other
// caller gets; only the calling user may enter it. Empty when it cannot be created.
std::string createUniqueFolder(const std::string& parent, const std::string& prefix);

// Which entries of a folder tree are copied: the entry's path below the copied folder, with "/"
// between its names, and whether it is a folder. A folder that is not taken is not entered.
using TakesTreeEntry = bool (*)(const std::string& relative, bool folder);

// Copies every file and folder below the folder from into the folder to, which exists. A file gets
// its source's bytes and permission bits, a folder the permissions that a new folder gets; a file
// or folder already at its target is kept. Symbolic links count as what they point to, and a
// linked folder is made but not entered. False at the first entry that cannot be copied, with the
// error naming it ("cannot copy <source>: <reason>", "cannot read <source folder>: <reason>");
// what was copied until then stays. The folders are walked through open handles, each file is
// read once with the kernel's copy, and no path is looked up twice (see NOTE 2).
bool copyFolderTree(const std::string& from, const std::string& to, TakesTreeEntry takes, std::string& error);

// Every regular file below the folder (symbolic links to one included), as a path relative to it
// with "/" between its names, sorted byte-wise; linked folders are not entered. Folders that
// cannot be read add nothing; a missing folder gives none.
std::vector<std::string> listFilesBelow(const std::string& folder);

} // namespace platform
