#include "persistence/SDDWin32/CWin32DeviceReader.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CBinaryReader.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <memory>
#include <utility>

namespace SDDWin32 {

namespace {

// The text file input looks for a missing file in other places too; an entry's reader reads its
// own file or nothing, so the file is opened once beforehand.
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
    if (m_fileName.empty()) {
        return false;
    }
    auto* complex = dynamic_cast<SERI::IComplexType*>(&object);
    if (complex == nullptr) {
        return readRawObject(object);
    }
    if (!canOpen(m_fileName)) {
        return false;
    }
    // A whole object is read in the form that the file's name chooses.
    SERI::CTextFileInput input(m_fileName, SERI::kFormatByName);
    if (!input.isGood()) {
        return false;
    }
    input.streamComplexType(*complex);
    return input.getStatus() == SERI::kStreamGood;
}

bool CWin32DeviceReader::readRawObject(SERI::ISerializable& object)
{
    // An object that reads raw content of its own (a file's bytes) reads the file as it is,
    // whatever its name (see NOTE 1), through the file opened once: the file or nothing.
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(files != nullptr);
    std::unique_ptr<FSAI::IReader> file = files->createReader(1, m_fileName);
    if (file == nullptr || !file->isOk()) {
        return false;
    }
    const SERI::CTextFileInput::ReaderPtr reader(
        new SERI::CBinaryReader(SERI::CBinaryReader::FileReaderPtr(file.release())));
    SERI::CTextFileInput input(reader, SERI::kFormatBinary);
    if (input.getStatus() != SERI::kStreamGood) {
        return false;
    }
    input.streamObject(object);
    return input.getStatus() == SERI::kStreamGood;
}

} // namespace SDDWin32

// NOTE 1: An XMLENV input parses the whole document at once and has no raw reads (they are a
// fatal check): a file whose name ends in "xml" read into a holder of raw bytes would stop the
// machine. Such a holder wants the file's bytes unchanged, which the binary form gives for any
// name; an empty file gives no bytes.
