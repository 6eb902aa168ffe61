#pragma once
// Where the files of a file-based internal device's entry lie. The entry's own file is the file of
// its name in its folder below "V:\" (the device's parent path and the entry's folders, the
// entry's "path name"). Reading it leaves a copy in the working folder, in a folder of its own
// there that mirrors the drive's folders: the names of the entries are the clients' (a PC names
// them), and a copy under the bare name would land on, and its deletion remove, the machine's own
// files of the working folder (the EEPROM image, the settings archives, the start-up scripts),
// which the file access matches without regard to case. Package-internal. Stateless; any thread.
#include "persistence/PCC/PccFwd.h"

#include <string>

namespace PLA {

// The working folder's folder of the entries' copies. No file of the machine's is named so, and
// no entry can reach it: an entry's name is one plain name inside its device's folder.
inline constexpr const char* kEntryCopiesFolder = "~kvd-copies";

// A path name made of plain names (SDDI::isPlainName) joined with single "\", or empty; only such a
// path name and a plain file name name a file inside the drive's folders and a copy inside the
// copies' folder.
bool isPlainPathName(const std::string& pathName);
// The path name of the node: the device's parent path and the names of the node's folders from the
// top down, joined with "\" (the node's own name not included).
std::string entryPathNameOf(const std::string& parentPath, const PCC::CCatalogNode& node);
// The machine path of the file of the entry named `fileName` in the folder of the path name:
// "V:\<path name>\<file name>".
std::string entryFilePathOf(const std::string& pathName, const std::string& fileName);
// The working folder's folder of the copies of the path name's files: "~kvd-copies\<path name>".
std::string entryCopyFolderOf(const std::string& pathName);
// The copy of that entry's file: entryCopyFolderOf(pathName) + "\" + file name.
std::string entryCopyPathOf(const std::string& pathName, const std::string& fileName);

} // namespace PLA
