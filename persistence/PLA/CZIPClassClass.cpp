/*
 * Loads and stores the instances of one class as text files, one object per file. loadObject first
 * copies the instance from the import drive to a local file and reads that, then falls back to the
 * member of the archive; readInstance does the reading for both. Without a member name the file is
 * named by instanceFileName, which storeObject uses as well. The class name is kept in upper case,
 * both after construction and after deserialisation.
 */
#include "persistence/PLA/CZIPClassClass.h"

#include "framework/BTI/TextUtilities.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/SDDI/WholeFiles.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/IComplexTypeFactory.h"
#include "serialisation/SERI/IFileContainer.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/TextFileFormat.h"
#include "serialisation/SERI/CUtilities.h"

#include <memory>
#include <vector>

namespace PLA {

namespace {

constexpr std::uint32_t kCopyBlock = 4096;

// A member name that would place the local copy outside the class's folder: a step up, a rooted
// path or a drive.
bool leavesFolder(const std::string& member)
{
    // loadObject passes an empty name when the caller gave none; the file name is then built from
    // the object, so there is nothing to refuse.
    if (member.empty()) {
        return false;
    }
    if (member.front() == '\\' || member.front() == '/' || member.find(':') != std::string::npos) {
        return true;
    }
    std::size_t start = 0;
    while (start <= member.size()) {
        const std::size_t end = member.find_first_of("\\/", start);
        const std::string step = member.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only a whole step counts: "a/../b" is refused, "a..b" is not. A name ending in a
        // separator yields an empty last step, which passes.
        if (step == "..") {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

// Reads the object from the whole XMLENV text of the reader; false when the reader is not usable,
// the text is too large or the object could not be read.
bool readInstance(FSAI::IReader& file, SERI::IComplexType& object, const std::string& path)
{
    if (!file.isOk()) {
        return false;
    }
    // Declared before the reader and the streamer, so it is destroyed after them; the reader is
    // given a pointer to its data.
    std::string text;
    std::vector<char> block(kCopyBlock);
    for (;;) {
        // A block may come back shorter than asked for; only a count of 0 ends the loop.
        const std::uint32_t n = file.read(block.data(), kCopyBlock);
        if (n == 0) {
            break;
        }
        // Checked before appending, so the text never grows beyond the bound, while a file of
        // exactly that size is accepted. The cast to std::int32_t below needs the bound to fit
        // that type.
        if (text.size() + n > CZIPClassClass::kMaxInstanceFileSize) {
            g_trace.line(TCSI::kTraceError, "Instance file too large: ", path);
            return false;
        }
        text.append(block.data(), n);
    }
    SERI::CTextFileInput::ReaderPtr reader(
        new SERI::CStringBufferReader(text.data(), static_cast<std::int32_t>(text.size())));
    SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
    if (!input.isGood()) {
        return false;
    }
    input.streamComplexType(object);
    return input.getStatus() == SERI::kStreamGood;
}

} // namespace

CZIPClassClass::CZIPClassClass(std::string name, std::string directory, std::string archiveName,
                               std::string importFileName, std::string fileExtension)
    : m_archiveName(std::move(archiveName)), m_className(std::move(name)), m_directory(std::move(directory)),
      m_fileExtension(std::move(fileExtension)), m_importFileName(std::move(importFileName))
{
    BTI::toUpperCase(m_className);
}

void CZIPClassClass::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_className);
    SERI::addSimple(context, "Directory", m_directory);
    SERI::addSimple(context, "ArchiveName", m_archiveName);
    SERI::addSimple(context, "ImportFileName", m_importFileName);
    SERI::addSimple(context, "FileExt", m_fileExtension);
}

SERI::IInputStreamer& CZIPClassClass::readFrom(SERI::IInputStreamer& streamer)
{
    IClassClass::readFrom(streamer);
    // Reading replaces the name that the constructor had converted, so the conversion is repeated;
    // loadObject passes this form to the creator.
    BTI::toUpperCase(m_className);
    return streamer;
}

std::string CZIPClassClass::instanceFileName(const SERI::IComplexType& object) const
{
    // Name "ROSE", id 12 and extension ".xml" give "ROSE12.xml". No dot is added, so
    // m_fileExtension has to bring its own.
    return std::string(object.getName()) + std::to_string(object.getObjectId()) + m_fileExtension;
}

bool CZIPClassClass::loadObject(SERI::IComplexType*& object, std::uint16_t, SERI::IComplexTypeFactory* creator,
                                const char* memberName)
{
    if (object == nullptr) {
        TCSI_ASSERT(creator != nullptr);
        // The new object passes to the caller through the reference parameter and stays there even
        // when loading fails afterwards.
        object = creator->create(m_className.c_str()).release();
        if (object == nullptr) {
            g_trace.line(TCSI::kTraceError, "Failed to create an instance of class ", m_className);
            return false;
        }
    }
    const std::string member = memberName != nullptr ? memberName : std::string();
    const std::string fileName = memberName != nullptr ? member : instanceFileName(*object);
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();

    bool loaded = false;
    std::string lastPath;
    // A refused name skips only the import and the local file; the archive is still asked below.
    if (leavesFolder(member)) {
        g_trace.line(TCSI::kTraceError, "Member name refused for the working folder: ", member);
    } else if (files != nullptr) {
        std::string importPath = "v:\\" + m_importFileName;
        // With import name "abc", member "m.xml" gives "v:\abc\m.xml". Without a member name, id
        // 12 and ".xml" give "v:\abc12.xml": no separator and no class name.
        if (memberName != nullptr) {
            importPath += "\\" + member;
        } else {
            importPath += std::to_string(object->getObjectId()) + m_fileExtension;
        }
        std::string localPath;
        // An empty directory, or one starting with a backslash, is left out and the file name
        // stands alone. Otherwise "data" becomes "data\" in the member itself, so later calls find
        // the separator there and serialize writes it too.
        if (!m_directory.empty() && m_directory.front() != '\\') {
            if (m_directory.back() != '\\') {
                m_directory += '\\';
            }
            localPath = m_directory;
        }
        localPath += fileName;
        // When the drive has the instance, it replaces the local one on every load: this is how an
        // updated drive reaches the machine.
        SERI::CUtilities::copyMachineFile(importPath, localPath);
        lastPath = localPath;
        // Opened whether or not the drive had the instance, so a local file from an earlier load
        // still serves without the drive.
        std::unique_ptr<FSAI::IReader> local = files->createReader(0, localPath);
        loaded = local != nullptr && readInstance(*local, *object, localPath);
    }
    // Both attempts stream into the same object, so a caller must go by the return value and not
    // by the object's content. The path is replaced as well, so the error below names the archive
    // member, the last place tried.
    if (!loaded) {
        lastPath = m_archiveName + "|" + fileName;
        SERI::IFileContainer::ReaderPtr archived = SERI::IFileContainer::CFactory::instance().openFile(lastPath);
        loaded = archived.get() != nullptr && readInstance(*archived, *object, lastPath);
    }
    if (!loaded) {
        g_trace.line(TCSI::kTraceError, "Failed to load File: ", lastPath);
    }
    return loaded;
}

// The file's form follows from its name, but readInstance reads only XMLENV, so m_fileExtension
// has to choose that form, as ".xml" does.
bool CZIPClassClass::storeObject(SERI::IComplexType& object)
{
    // Whole or not at all: the instance that a cut file replaced would be read back in part.
    return SDDI::writeFileWhole(instanceFileName(object), SERI::kFormatByName,
                                [&](SERI::CTextFileOutput& output) { output.streamComplexType(object); });
}

} // namespace PLA
