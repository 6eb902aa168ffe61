#include "persistence/SDDWin32/CWin32DeviceReader.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <memory>
#include <utility>

namespace SDDWin32 {

namespace {

// The text file input looks for a missing file in other places too; an entry's reader reads its
// own file or nothing.
bool canOpen(const std::string& fileName)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(files != nullptr);
    const std::unique_ptr<FSAI::IReader> file = files->createReader(1, fileName);
    return file != nullptr && file->isOk();
}

// The class factory hands the new object over uncounted; its holder deletes it through the
// serialisable base, whose destructor is public.
std::unique_ptr<SERI::IComplexType> createReader()
{
    return std::unique_ptr<SERI::IComplexType>(new CWin32DeviceReader);
}

} // namespace

CWin32DeviceReader::CWin32DeviceReader(std::string fileName) : m_fileName(std::move(fileName)) {}

void CWin32DeviceReader::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator("Win32DeviceReader", &createReader);
}

void CWin32DeviceReader::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FileName", m_fileName);
}

bool CWin32DeviceReader::readObject(SERI::ISerializable& object)
{
    if (m_fileName.empty() || !canOpen(m_fileName)) {
        return false;
    }
    SERI::CTextFileInput input(m_fileName, SERI::kFormatByName);
    if (!input.isGood()) {
        return false;
    }
    if (auto* complex = dynamic_cast<SERI::IComplexType*>(&object)) {
        input.streamComplexType(*complex);
    } else {
        input.streamObject(object);
    }
    return input.getStatus() == SERI::kStreamGood;
}

} // namespace SDDWin32
