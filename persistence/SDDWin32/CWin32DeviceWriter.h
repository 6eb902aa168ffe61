#pragma once
// Writes an object into one host file of a host-folder device (SDDI::CFileCatalogWriter), the file
// given by its machine path, within the room the device had for it when the writer was made: a
// larger object is refused and leaves the file as it was. Handed to the client in a counted
// reference; the device keeps none. Thread: the writing one.
#include "persistence/SDDI/CFileCatalogWriter.h"

#include <cstdint>
#include <string>

namespace SDDWin32 {

class CWin32DeviceWriter : public SDDI::CFileCatalogWriter {
public:
    // No bound on the bytes written.
    static constexpr std::uint64_t kUnbounded = UINT64_MAX;

    // For the class factory: a writer of no file.
    CWin32DeviceWriter() = default;
    // The file's machine path and the most bytes it may hold (the device's free space and what the
    // file holds now).
    explicit CWin32DeviceWriter(std::string fileName, std::uint64_t room = kUnbounded);

    // Registers the creator of "Win32DeviceWriter" with the global class factory.
    static void registerClass();

    // The same check as acceptWritten, before the write.
    bool hasRoomFor(std::uint64_t bytes) const override;

protected:
    ~CWin32DeviceWriter() override = default;

    // False, with an Error trace, for more bytes than the room.
    bool acceptWritten(std::uint64_t bytes) const override;

private:
    std::uint64_t m_room = kUnbounded;
};

} // namespace SDDWin32
