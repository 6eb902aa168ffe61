#include "persistence/SDDWin32/CWin32DeviceWriter.h"

#include "serialisation/SERI/CGlobalFactory.h"

#include <memory>
#include <utility>

namespace SDDWin32 {

namespace {

// The class factory hands the new object over uncounted; its holder deletes it through the
// serialisable base, whose destructor is public.
std::unique_ptr<SERI::IComplexType> createWriter()
{
    return std::unique_ptr<SERI::IComplexType>(new CWin32DeviceWriter);
}

} // namespace

CWin32DeviceWriter::CWin32DeviceWriter(std::string fileName) : CFileCatalogWriter(std::move(fileName)) {}

void CWin32DeviceWriter::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator("Win32DeviceWriter", &createWriter);
}

} // namespace SDDWin32
