#pragma once
// Writes an object into one host file of a host-folder device (SDDI::CFileCatalogWriter), the file
// given by its machine path. Handed to the client in a counted reference; the device keeps none.
// Thread: the writing one.
#include "persistence/SDDI/CFileCatalogWriter.h"

#include <string>

namespace SDDWin32 {

class CWin32DeviceWriter : public SDDI::CFileCatalogWriter {
public:
    // For the class factory: a writer of no file.
    CWin32DeviceWriter() = default;
    // The file's machine path.
    explicit CWin32DeviceWriter(std::string fileName);

    // Registers the creator of "Win32DeviceWriter" with the global class factory.
    static void registerClass();

protected:
    ~CWin32DeviceWriter() override = default;
};

} // namespace SDDWin32
