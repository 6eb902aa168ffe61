#include "ui/UICTalix0/CScreenFileReader.h"

namespace UICTalix0 {

std::string CScreenReadError::text() const
{
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

CScreenReadResult CScreenFileReader::read(std::string_view, const std::string& file)
{
    CScreenReadResult result;
    result.error.file = file;
    result.error.message = "not read yet";
    return result;
}

CScreenReadResult CScreenFileReader::readComponentUse(const CScreenComponent&, const CScreenNode&,
                                                      const std::string& file)
{
    CScreenReadResult result;
    result.error.file = file;
    result.error.message = "not read yet";
    return result;
}

} // namespace UICTalix0
