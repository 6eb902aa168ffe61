#pragma once
// The device-catalog walk that the data-exchange commands working on a path share: a path from
// the PC ("EBY_PC_CARD/DESIGNS/OLD", either separator) split into the device's name, the folder
// path below the device's root and the last component, and the steps that walk the folder path
// one segment at a time. Value type; any thread.
#include "persistence/PCC/PccFwd.h"

#include <string>

namespace ADX {

class CDevicePath {
public:
    // Normalises the path (CCmdBase::normalizePath), then: the device is the part up to the first
    // slash; of the rest, the name is the part after the last slash and the folder path the part
    // before it. A path that is only a device name has an empty folder path and an empty name.
    explicit CDevicePath(std::string path);

    const std::string& getDevice() const { return m_device; }
    const std::string& getFolderPath() const { return m_folderPath; }
    const std::string& getName() const { return m_name; }
    // The target lies in the device's root folder.
    bool isAtRoot() const { return m_folderPath.empty(); }

    // A name that no file or folder of a device can have: "", "." and ".." (a host folder would
    // read the last two as the folder itself and its parent), and any other name that is not
    // plain (SDDI::isPlainName: a NUL or control byte, a separator, a drive, an archive member,
    // a wildcard, a name too long for a host folder).
    static bool isRefusedName(const std::string& name);
    // Removes the first segment and its slash from the path and answers it; without a slash the
    // whole path, which becomes empty.
    static std::string takeFirstSegment(std::string& path);
    // The child of exactly that name when it is a folder; empty when there is none or it is an
    // entry.
    static PCC::CatalogFolderPtr childFolder(const PCC::CCatalogFolder& folder, const std::string& name);

private:
    std::string m_device;
    std::string m_folderPath;
    std::string m_name;
};

} // namespace ADX
