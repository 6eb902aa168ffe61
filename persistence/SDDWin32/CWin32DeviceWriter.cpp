#include "persistence/SDDWin32/CWin32DeviceWriter.h"

#include "persistence/SDDWin32/SDDWin32Support.h"
#include "serialisation/SERI/CGlobalFactory.h"

#include <memory>
#include <string>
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

CWin32DeviceWriter::CWin32DeviceWriter(std::string fileName, std::uint64_t room)
    : CFileCatalogWriter(std::move(fileName)), m_room(room)
{
}

bool CWin32DeviceWriter::hasRoomFor(std::uint64_t bytes) const
{
    return acceptWritten(bytes);
}

bool CWin32DeviceWriter::acceptWritten(std::uint64_t bytes) const
{
    if (bytes <= m_room) {
        return true;
    }
    traceText(TCSI::kTraceError, "no room on the device for ",
              getFileName() + ": " + std::to_string(bytes) + " bytes, " + std::to_string(m_room) + " free");
    return false;
}

void CWin32DeviceWriter::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator("Win32DeviceWriter", &createWriter);
}

} // namespace SDDWin32
