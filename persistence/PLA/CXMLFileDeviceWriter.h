#pragma once
// Writes the object of one entry of the XML-file device into a text file, in the form its
// extension chooses (XMLENV for ".xml"). Handed to the client as a counted reference.
// Thread: the writing one.
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"

#include <string>

namespace PLA {

class CXMLFileDeviceWriter : public SDDI::CDeviceCatalogWriter {
public:
    // The file name: empty without an entry; else the base path, the entry's folder path and its
    // name, joined with "\".
    CXMLFileDeviceWriter(const std::string& basePath, const PCC::CatalogEntryPtr& entry);

    const char* getName() const override { return "Win32DeviceWriter"; }
    // "FileName".
    void serialize(SERI::ISerContext& context) override;
    // True when the whole object was written.
    bool writeObject(SERI::ISerializable& object) override;

    const std::string& getFileName() const { return m_fileName; }

private:
    std::string m_fileName;
};

} // namespace PLA
