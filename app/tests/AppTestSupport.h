#pragma once
// Helpers for the tests of the program's entry: a fresh temporary folder that goes with the test
// (app/tests/TemporaryFolder.h), the trace names that the program lists when it refuses an
// unknown one, the line of a stitch loaded, the patterns of the last stitch snapshot, and the host's OS services for a test that runs a
// component in its own process.
#include "app/tests/TemporaryFolder.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace apptest {

// The names listed after "the names are:" in the program's output, in their order; none when the
// output has no such list.
inline std::vector<std::string> listedTraceNames(const std::string& output)
{
    const std::string head = "the names are:";
    const std::size_t at = output.find(head);
    if (at == std::string::npos) {
        return {};
    }
    std::istringstream list(output.substr(at + head.size()));
    std::vector<std::string> names;
    for (std::string name; list >> name;) {
        names.push_back(name);
    }
    return names;
}

// The sewing controller's line once it has loaded the stitch of the title as its new combination
// (a stitch selected by the sewing UI).
inline std::string loadedStitch(const std::string& title)
{
    return " New combination \"" + title + "\" loaded";
}

// The patterns of the last stitch snapshot the sewing controller traced (SWC at Info): the titles
// of its "P:" lines.
inline std::vector<std::string> lastSnapshotPatterns(const std::string& output)
{
    std::vector<std::string> titles;
    const std::size_t last = output.rfind("Snapshot-Nr:");
    if (last == std::string::npos) {
        return titles;
    }
    const std::size_t end = output.find("sent snapshot", last);
    const std::string snapshot = output.substr(last, end == std::string::npos ? std::string::npos : end - last);
    for (std::size_t at = snapshot.find("| P: "); at != std::string::npos; at = snapshot.find("| P: ", at + 1)) {
        const std::size_t from = at + 5;
        titles.push_back(snapshot.substr(from, snapshot.find("...", from) - from));
    }
    return titles;
}

// The host's OS services, which the messages, parameters and pools that a test makes in its own
// process count with, for the test's lifetime.
class OsServices {
public:
    OsServices() { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR); }
    ~OsServices() { OSSI::IOSServiceMGR::deleteInstance(); }
    OsServices(const OsServices&) = delete;
    OsServices& operator=(const OsServices&) = delete;
};

} // namespace apptest
