#pragma once
// The entries of a host folder that match a pattern, as the host's find would list them: a last
// path part with "*" or "?" lists the matching entries of its folder ("." and ".." included,
// "*.*" matching every name), a plain one lists the named entry itself. Names match without
// regard to letter case; entries come sorted by name without regard to case. The entries are
// read once, when the enumerator is made. Thread: one user at a time.
#include "persistence/FSAI/CFileInfo.h"
#include "persistence/FSAI/IFileEnumerator.h"

#include <cstddef>
#include <string>
#include <vector>

namespace FSAWin32 {

class CWin32FileEnumerator : public FSAI::IFileEnumerator {
public:
    // A host path pattern; an empty one lists nothing. A pattern with a wildcard also lists those
    // of the added files (host paths of files elsewhere) whose names match it and that the
    // folder itself does not hold under the same name. With leaveOutLinks the folder's symbolic
    // links are not listed (a device's folder, see MachinePaths.cpp).
    explicit CWin32FileEnumerator(const std::string& hostPattern, const std::vector<std::string>& addedFiles = {},
                                  bool leaveOutLinks = false);

    void getNextFile(FSAI::CFileInfo& info) override;
    bool hasMoreFiles() const override;

    // Whether the name matches the pattern ("*" any run, "?" any one character), without regard
    // to case.
    static bool matches(const std::string& pattern, const std::string& name);

private:
    std::vector<FSAI::CFileInfo> m_entries;
    std::size_t m_next = 0;
};

} // namespace FSAWin32
