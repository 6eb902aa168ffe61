#include "persistence/SDDI/TemporaryFiles.h"

#include "persistence/FSAI/CFileInfo.h"
#include "persistence/FSAI/CFolderWalk.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IFileEnumerator.h"
#include "persistence/SDDI/EntryNames.h"
#include "persistence/SDDI/SDDITrace.h"

#include <atomic>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace SDDI {

namespace {

// Numbers the temporary files of the process, so that two writes into one folder never share one;
// the process's own random part keeps them apart from those of another process on the root.
std::atomic<std::uint32_t> g_temporaryFiles{0};

std::uint32_t processPart()
{
    static const std::uint32_t part = std::random_device{}();
    return part;
}

// The start of this process's own temporary names.
const std::string& ownPrefix()
{
    static const std::string prefix = kTemporaryNamePrefix + std::to_string(processPart()) + "-";
    return prefix;
}

} // namespace

std::string temporaryPathBeside(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/");
    const std::string folder = separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
    return folder + ownPrefix() + std::to_string(g_temporaryFiles.fetch_add(1)) + ".tmp";
}

bool isTemporaryName(const std::string& name)
{
    return name.rfind(kTemporaryNamePrefix, 0) == 0;
}

namespace {

// A path in the folder of the machine path `folder`, the working folder when it is empty.
std::string inFolder(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder + "\\" + name;
}

// removeLeftTemporaryFiles, the working folder when the folder is empty.
std::size_t removeBelow(const std::string& folder)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) {
        return 0;
    }
    std::size_t removed = 0;
    // Folders still to be read, so that a deep tree costs no stack; each is checked for links once.
    const FSAI::CFolderWalk walk;
    std::vector<std::string> folders{folder};
    while (!folders.empty()) {
        const std::string current = std::move(folders.back());
        folders.pop_back();
        MMU::CRcPtr<FSAI::IFileEnumerator> enumerator;
        files->createEnumerator(enumerator, inFolder(current, "*"));
        std::vector<std::string> left;
        while (enumerator->hasMoreFiles()) {
            FSAI::CFileInfo info;
            enumerator->getNextFile(info);
            if (info.name == "." || info.name == "..") {
                continue;
            }
            const std::string path = inFolder(current, info.name);
            if (info.isFolder()) {
                folders.push_back(path);
            } else if (isTemporaryName(info.name) && info.name.rfind(ownPrefix(), 0) != 0) {
                left.push_back(path);
            }
        }
        // Deleted once the folder is read: a listing meets no entry removed under it.
        enumerator = MMU::CRcPtr<FSAI::IFileEnumerator>();
        for (const std::string& path : left) {
            const bool deleted = files->deleteFile(path);
            removed += deleted ? 1 : 0;
            if (g_trace.isEnabled(TCSI::kTraceWarning)) {
                g_trace.line(TCSI::kTraceWarning,
                             deleted ? "a write that never ended left this temporary file, deleted: "
                                     : "a write that never ended left this temporary file, not deleted: ",
                             path);
            }
        }
    }
    return removed;
}

} // namespace

std::size_t removeLeftTemporaryFiles(const std::string& folder)
{
    return folder.empty() ? 0 : removeBelow(folder);
}

std::size_t removeLeftWorkingTemporaryFiles()
{
    return removeBelow(std::string());
}

} // namespace SDDI

// NOTE 1: a device writes an entry's content into a temporary file beside the entry's file, which
// takes the entry's name only once it holds everything (CFileCatalogWriter, the file-based devices
// of the internal drive). A process that ends in the middle of a write (killed, the power gone)
// leaves that file behind: no entry, never listed, but bytes on the device. The device removes such
// files when it is made at the start, before it writes anything itself. A temporary file of this
// process is a write still going on (a device made later than another of the same folder) and is
// left alone.
