#pragma once
// The files of the factory data set as tests read them: a test that checks the machine's factory
// configuration, or feeds it to a part of the machine without a machine root, takes the text of
// the file straight from the data set that the build assembled.
#include "platform/testsupport/BuildPaths.h"

#include <fstream>
#include <iterator>
#include <string>

namespace kvdtest {

// The whole content of the file at the path below the factory data set ("V/Config/..."); empty
// when it cannot be read (no factory file is empty).
inline std::string factoryFileText(const std::string& relative)
{
    std::ifstream file(std::string(factoryDataDir()) + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace kvdtest
