#pragma once
// The temporary files that a device writes an entry's content into before the file takes the
// entry's name: their names, and their removal at the start, where any that lies in a device's
// folder was left by a process that ended in the middle of a write (see NOTE 1 in the .cpp).
// Stateless but for the process's numbering of its files; any thread.
#include <cstddef>
#include <string>

namespace SDDI {

// A new temporary file's machine path in the folder of the machine path `path` (the part up to its
// last "\" or "/"): kTemporaryNamePrefix (EntryNames.h), this process's own random part and a
// number of the process, so that two writes never share one file.
std::string temporaryPathBeside(const std::string& path);

// Whether the host name is a temporary file's name (any process's).
bool isTemporaryName(const std::string& name);

// Deletes every temporary file of another process in the folder given by its machine path and in
// every folder below it, each named in a Warning trace; a folder through a symbolic link is not
// entered (the file access lists none). Those of this process, writes still going on, stay. The
// number of files deleted; 0 without the file-access factory or the folder.
std::size_t removeLeftTemporaryFiles(const std::string& folder);
// The same for the working folder, whose files the machine writes whole too (WholeFiles.h).
std::size_t removeLeftWorkingTemporaryFiles();

} // namespace SDDI
