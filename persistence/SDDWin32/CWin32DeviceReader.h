#pragma once
// Reads an object from one host file of a host-folder device, in the form that the file's name
// chooses (XMLENV, name-value text or binary); an object that is no complex type (a holder of a
// file's raw bytes) reads the file in the binary form, whatever its name. Handed to the client in
// a counted reference; the device keeps none. Thread: the reading one.
#include "persistence/SDDI/CDeviceCatalogReader.h"

#include <string>

namespace SDDWin32 {

class CWin32DeviceReader : public SDDI::CDeviceCatalogReader {
public:
    // For the class factory: a reader of no file.
    CWin32DeviceReader() = default;
    // The file's machine path.
    explicit CWin32DeviceReader(std::string fileName);

    // Registers the creator of "Win32DeviceReader" with the global class factory.
    static void registerClass();

    const char* getName() const override { return "Win32DeviceReader"; }
    // "FileName".
    void serialize(SERI::ISerContext& context) override;
    // False when the file is missing or cannot be read whole as the object.
    bool readObject(SERI::ISerializable& object) override;

    const std::string& getFileName() const { return m_fileName; }

protected:
    ~CWin32DeviceReader() override = default;

private:
    // Reads the object from the file's bytes in the binary form.
    bool readRawObject(SERI::ISerializable& object);

    std::string m_fileName;
};

} // namespace SDDWin32
