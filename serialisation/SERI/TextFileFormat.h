#pragma once
// The format codes of the text file output and input, and the choice of the format by the file
// name. Stateless; callable from any thread.
#include <cstdint>
#include <string>

namespace SERI {

enum TextFileFormat : std::int32_t {
    kFormatByName = 0,
    kFormatNameValue = 1,
    kFormatXmlenv = 2,
    // Any other code is taken as binary too.
    kFormatBinary = 3,
};

// A name ending in "xml" (letter case ignored, no dot needed) gives XMLENV, else one ending in
// "txt" the name-value form, else the binary form.
TextFileFormat chooseTextFileFormat(const std::string& fileName);

} // namespace SERI
