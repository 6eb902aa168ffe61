#pragma once
// Reads the object of one entry of the XML-file device from its text file in the XMLENV dialect;
// a name "archive|member" reads the member. Handed to the client as a counted reference.
// Thread: the reading one.
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"

#include <string>

namespace PLA {

class CXMLFileDeviceReader : public SDDI::CDeviceCatalogReader {
public:
    // The file name: empty without an entry; the entry's name for an empty base path; else the
    // base path, the entry's folder path and its name, joined with "\".
    CXMLFileDeviceReader(const std::string& basePath, const PCC::CatalogEntryPtr& entry);

    const char* getName() const override { return "Win32DeviceReader"; }
    // "FileName".
    void serialize(SERI::ISerContext& context) override;
    // True when the whole object was read.
    bool readObject(SERI::ISerializable& object) override;

    const std::string& getFileName() const { return m_fileName; }

private:
    std::string m_fileName;
};

} // namespace PLA
