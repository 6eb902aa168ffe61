#include "serialisation/SERI/TextFileFormat.h"

#include "serialisation/SERI/CUtilities.h"

namespace SERI {

TextFileFormat chooseTextFileFormat(const std::string& fileName)
{
    // See NOTE 1.
    if (CUtilities::endsWithIgnoreCase(fileName, "xml")) {
        return kFormatXmlenv;
    }
    if (CUtilities::endsWithIgnoreCase(fileName, "txt")) {
        return kFormatNameValue;
    }
    return kFormatBinary;
}

} // namespace SERI

// NOTE 1: The machine's suffix test took the first occurrence of the letters, so a name such as
// "xml.backup.xml" was not taken as XMLENV and its XML text was read as binary data. The name's
// end decides here (CUtilities::endsWithIgnoreCase).
