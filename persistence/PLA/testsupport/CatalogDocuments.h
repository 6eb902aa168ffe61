#pragma once
// For the tests: class catalogs written as their XML import file, and the machine's prefix of
// that file's name.
#include <cstdint>
#include <string>

namespace platest {

inline constexpr const char* kPrefix = "EmulatorTolvane300_V32.30.50_";

// One "CClassClass" record with the free ids {1}.
inline std::string entry(std::uint16_t classId, const std::string& name, const std::string& archive = "Objects.oba",
                         const std::string& importName = "")
{
    // A backslash in a quoted text is written twice.
    std::string quoted;
    for (char c : importName) {
        quoted += c == '\\' ? std::string(2, c) : std::string(1, c);
    }
    return "<Element v=\"CClassClass\"><ClsId>" + std::to_string(classId) + " </ClsId><Name>\"" + name +
           "\"</Name><ArchiveName>\"" + archive + "\"</ArchiveName><ImportFileName>\"" + quoted +
           "\"</ImportFileName><ImportFileExt>\".xml\"</ImportFileExt><nextObjIds><e>1 </e></nextObjIds></Element>";
}

// The catalog object holding the records.
inline std::string catalogDocument(const std::string& entries)
{
    return "<?xml version=\"1.0\"?><root><CLASS_CATALOG ID=\"1\"><CLASS_CATALOG>" + entries +
           "</CLASS_CATALOG></CLASS_CATALOG></root>";
}

} // namespace platest
