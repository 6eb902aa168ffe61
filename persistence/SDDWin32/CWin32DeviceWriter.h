#pragma once
// Writes an object into one host file of a host-folder device, creating or emptying the file, in
// the form that the file's name chooses (XMLENV, name-value text or binary). Handed to the client
// in a counted reference; the device keeps none. Thread: the writing one.
#include "persistence/SDDI/CDeviceCatalogWriter.h"

#include <string>

namespace SDDWin32 {

class CWin32DeviceWriter : public SDDI::CDeviceCatalogWriter {
public:
    // For the class factory: a writer of no file.
    CWin32DeviceWriter() = default;
    // The file's machine path.
    explicit CWin32DeviceWriter(std::string fileName);

    // Registers the creator of "Win32DeviceWriter" with the global class factory.
    static void registerClass();

    const char* getName() const override { return "Win32DeviceWriter"; }
    // "FileName".
    void serialize(SERI::ISerContext& context) override;
    // False when the file cannot be created or the object not written whole.
    bool writeObject(SERI::ISerializable& object) override;

    const std::string& getFileName() const { return m_fileName; }

protected:
    ~CWin32DeviceWriter() override = default;

private:
    std::string m_fileName;
};

} // namespace SDDWin32
