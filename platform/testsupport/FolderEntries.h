#pragma once
// What a folder tree holds, entry by entry, for tests that compare two trees (a copy with its
// source): each entry's path below the folder with "/", mapped to its kind, its permission bits
// and, for a file, its bytes (long contents by their size and hash, so that a failure stays
// readable). Symbolic links count as what they point to. Header-only and made of the standard
// library and the host's stat, so that the platform's own tests use it too.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include <sys/stat.h>

namespace kvdtest {

inline std::map<std::string, std::string> folderEntries(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat status {};
        std::string what = "missing";
        if (::stat(entry.path().c_str(), &status) == 0) {
            what = (S_ISDIR(status.st_mode) ? "folder " : "file ") + std::to_string(status.st_mode & 07777);
        }
        if (S_ISREG(status.st_mode)) {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            what += bytes.size() <= 64 ? " " + bytes
                                       : " " + std::to_string(bytes.size()) + " bytes, hash " +
                                             std::to_string(std::hash<std::string>{}(bytes));
        }
        entries[entry.path().lexically_relative(folder).generic_string()] = what;
    }
    return entries;
}

} // namespace kvdtest
