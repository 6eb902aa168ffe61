#pragma once
// The writer of an entry whose content is one file: writes the object into a temporary file beside
// it, in the form that the file's name chooses (XMLENV for ".xml", name-value text, binary), which
// then replaces the file; a write that fails leaves the file as it was (NOTE 1 in the .cpp).
// The host-folder devices and the XML-file device hand it out, each naming the file its own way;
// the class factory knows it as "Win32DeviceWriter". Handed to the client in a counted reference;
// the device keeps none. Thread: the writing one.
#include "persistence/SDDI/CDeviceCatalogWriter.h"

#include <cstdint>
#include <string>

namespace SDDI {

class CFileCatalogWriter : public CDeviceCatalogWriter {
public:
    const char* getName() const override { return "Win32DeviceWriter"; }
    // "FileName".
    void serialize(SERI::ISerContext& context) override;
    // False without a file name, when the file cannot be created, when the object was not
    // written whole and when acceptWritten refuses it; the entry's file is then unchanged.
    bool writeObject(SERI::ISerializable& object) override;

    // The file's machine path; empty for a writer of no file.
    const std::string& getFileName() const { return m_fileName; }

protected:
    CFileCatalogWriter() = default;
    explicit CFileCatalogWriter(std::string fileName);
    ~CFileCatalogWriter() override = default;

    // Asked once the object lies whole in the temporary file, before it replaces the entry's
    // file: whether the device takes a file of that many bytes. True by default.
    virtual bool acceptWritten(std::uint64_t /*bytes*/) const { return true; }

private:
    std::string m_fileName;
};

} // namespace SDDI
