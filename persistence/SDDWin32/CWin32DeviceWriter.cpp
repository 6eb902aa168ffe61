#include "persistence/SDDWin32/CWin32DeviceWriter.h"

#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/TextFileFormat.h"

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

CWin32DeviceWriter::CWin32DeviceWriter(std::string fileName) : m_fileName(std::move(fileName)) {}

void CWin32DeviceWriter::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator("Win32DeviceWriter", &createWriter);
}

void CWin32DeviceWriter::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FileName", m_fileName);
}

bool CWin32DeviceWriter::writeObject(SERI::ISerializable& object)
{
    if (m_fileName.empty()) {
        return false;
    }
    SERI::CTextFileOutput output(m_fileName, SERI::kFormatByName);
    if (!output.isGood()) {
        return false;
    }
    if (auto* complex = dynamic_cast<SERI::IComplexType*>(&object)) {
        output.streamComplexType(*complex);
    } else {
        output.streamObject(object);
    }
    output.flush();
    return output.getStatus() == SERI::kStreamGood;
}

} // namespace SDDWin32
