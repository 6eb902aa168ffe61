#pragma once
// Writes the object of one entry of the XML-file device into a text file below the device's
// folder (SDDI::CFileCatalogWriter), in the form its extension chooses (XMLENV for ".xml").
// Handed to the client as a counted reference. Thread: the writing one.
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDI/CFileCatalogWriter.h"

#include <string>

namespace PLA {

class CXMLFileDeviceWriter : public SDDI::CFileCatalogWriter {
public:
    // The file name: empty without an entry; else the base path, the entry's folder path and its
    // name, joined with "\".
    CXMLFileDeviceWriter(const std::string& basePath, const PCC::CatalogEntryPtr& entry);
};

} // namespace PLA
