#include "serialisation/SERI/CBufferedFileReader.h"

#include "framework/BTI/TextUtilities.h"
#include "framework/MMU/CGenericRcPtr.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryReader.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/IFileContainer.h"
#include "serialisation/SERI/SeriTrace.h"

#include <new>

namespace SERI {

namespace {

using FileReaderPtr = MMU::CGenericRcPtr<FSAI::IReader>;

constexpr std::int32_t kBinaryFormat = 3;

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') {
        return folder + name;
    }
    return folder + "\\" + name;
}

std::string baseNameOf(const std::string& name)
{
    const std::size_t last = name.find_last_of("\\/");
    return last == std::string::npos ? name : name.substr(last + 1);
}

// The reader of the path when the file is there and can be read; empty otherwise.
FileReaderPtr openPlainFile(FSAI::IAbstractFactory& factory, int location, const std::string& path)
{
    std::unique_ptr<FSAI::IReader> reader = factory.createReader(location, path);
    if (reader == nullptr || !reader->isOk()) {
        return {};
    }
    return FileReaderPtr(reader.release());
}

bool samePath(std::string a, std::string b)
{
    FSAI::normalizePath(a);
    FSAI::normalizePath(b);
    return BTI::equalsIgnoreCase(a.c_str(), b.c_str());
}

// Makes the folder and those above it that are missing; an existing one is left as it is.
void makeFolders(FSAI::IAbstractFactory& factory, const std::string& folder)
{
    std::string path;
    std::size_t start = 0;
    while (start < folder.size()) {
        std::size_t end = folder.find_first_of("\\/", start);
        if (end == std::string::npos) {
            end = folder.size();
        }
        if (end > start) {
            path = joinPath(path, folder.substr(start, end - start));
            if (!factory.exists(path)) {
                factory.createDirectory(path);
            }
        }
        start = end + 1;
    }
}

} // namespace

CBufferedFileReader::CBufferedFileReader(const std::string& fileName, const std::string& folder, std::int32_t format,
                                         bool copy)
    : CBufferedFileReader(fileName, folder, format, copy, std::string())
{
}

CBufferedFileReader::CBufferedFileReader(const std::string& fileName, const std::string& folder, std::int32_t format,
                                         bool copy, const std::string& copyFolder)
{
    const std::string fullPath = joinPath(folder, fileName);
    const std::string baseName = baseNameOf(fileName);
    const std::string ownName = baseName.substr(0, baseName.find('|'));
    const std::string localName = copyFolder.empty() ? ownName : joinPath(copyFolder, ownName);
    FSAI::IAbstractFactory* factory = FSAI::IAbstractFactory::getInstance();
    // The lines of the checks are those under which the machine reports them.
    TCSI_ASSERT_AT(factory != nullptr, 94);

    FileReaderPtr file;
    std::string foundAt;
    if (fileName.find('|') != std::string::npos) {
        // An archive member: only the archive is asked (see NOTE 1).
        file = IFileContainer::CFactory::instance().openFile(fullPath);
        if (file.get() != nullptr && !file->isOk()) {
            file = FileReaderPtr();
        }
        copy = false;
    } else {
        const std::string fallbackPath = kFallbackFolder + baseName;
        const struct {
            int location;
            const std::string& path;
        } places[] = {{1, fullPath}, {0, fallbackPath}, {0, localName}};
        for (const auto& place : places) {
            file = openPlainFile(*factory, place.location, place.path);
            if (file.get() != nullptr) {
                foundAt = place.path;
                break;
            }
        }
        // A file found in the working folder is the copy itself (see NOTE 3).
        if (file.get() != nullptr && samePath(foundAt, localName)) {
            copy = false;
        }
    }
    if (file.get() == nullptr) {
        g_trace.line(TCSI::kTraceInfo, "CBufferedFileReader: file not found: ", fullPath.c_str());
        return;
    }
    m_foundPath = foundAt;

    const bool binary = format == kBinaryFormat;
    if (binary && !copy) {
        m_inner = std::make_unique<CBinaryReader>(file);
        return;
    }

    file->seek(0, 2);
    const std::int32_t size = file->tell();
    if (!file->isOk() || size < 0) {
        g_trace.line(TCSI::kTraceError, "CBufferedFileReader: cannot measure ", fullPath.c_str());
        return;
    }
    m_data.reset(new (std::nothrow) char[static_cast<std::size_t>(size) + 1]);
    if (m_data == nullptr) {
        g_trace.line(TCSI::kTraceError, "CBufferedFileReader: no memory for ", fullPath.c_str());
        return;
    }
    m_data[static_cast<std::size_t>(size)] = '\0';
    file->seek(0, 0);
    const std::uint32_t got = size > 0 ? file->read(m_data.get(), static_cast<std::uint32_t>(size)) : 0;
    // See NOTE 2.
    if (got != static_cast<std::uint32_t>(size)) {
        g_trace.line(TCSI::kTraceError, "CBufferedFileReader: could not read all of ", fullPath.c_str());
        m_data.reset();
        return;
    }
    file = FileReaderPtr();

    if (binary) {
        m_inner = std::make_unique<CBinaryBufferReader>(m_data.get(), size);
    } else {
        m_inner = std::make_unique<CStringBufferReader>(m_data.get(), size);
    }

    if (copy) {
        if (!copyFolder.empty()) {
            makeFolders(*factory, copyFolder);
        }
        std::unique_ptr<FSAI::IWriter> writer = factory->createWriter(0, localName, true);
        TCSI_ASSERT_AT(writer != nullptr, 205);
        if (writer->isOk()) {
            writer->write(m_data.get(), static_cast<std::uint32_t>(size));
        }
        if (!writer->isOk()) {
            g_trace.line(TCSI::kTraceError, "CBufferedFileReader: could not copy to ", localName.c_str());
        }
    }
}

CBufferedFileReader::~CBufferedFileReader()
{
    // The inner reader goes first: it may read from the data.
    m_inner.reset();
}

bool CBufferedFileReader::isOk() const
{
    return m_inner != nullptr && m_inner->isOk();
}

std::int32_t CBufferedFileReader::getCurrentPos() const
{
    return m_inner != nullptr ? m_inner->getCurrentPos() : 0;
}

void CBufferedFileReader::setCurrentPos(std::int32_t position)
{
    if (m_inner != nullptr) {
        m_inner->setCurrentPos(position);
    }
}

BTI::ITypedReader& CBufferedFileReader::readUChar(unsigned char& value)
{
    if (m_inner != nullptr) {
        m_inner->readUChar(value);
    }
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::readByteArray(BTI::CByteArray& value)
{
    if (m_inner != nullptr) {
        m_inner->readByteArray(value);
    }
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::readUShort(std::uint16_t& value)
{
    if (m_inner != nullptr) {
        m_inner->readUShort(value);
    }
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::readULong(std::uint32_t& value)
{
    if (m_inner != nullptr) {
        m_inner->readULong(value);
    }
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::readString(std::string& value)
{
    if (m_inner != nullptr) {
        m_inner->readString(value);
    }
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::readShort(std::int16_t& value)
{
    if (m_inner != nullptr) {
        m_inner->readShort(value);
    }
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::readLong(std::int32_t& value)
{
    if (m_inner != nullptr) {
        m_inner->readLong(value);
    }
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::readFloat(float& value)
{
    if (m_inner != nullptr) {
        m_inner->readFloat(value);
    }
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::readDouble(double& value)
{
    if (m_inner != nullptr) {
        m_inner->readDouble(value);
    }
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::readChar(char& value)
{
    if (m_inner != nullptr) {
        m_inner->readChar(value);
    }
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::readBool(bool& value)
{
    if (m_inner != nullptr) {
        m_inner->readBool(value);
    }
    return *this;
}

std::int32_t CBufferedFileReader::readBlock(char* buffer, std::int32_t length)
{
    return m_inner != nullptr ? m_inner->readBlock(buffer, length) : 0;
}

std::int32_t CBufferedFileReader::readBytes(std::uint8_t* buffer, std::int32_t length)
{
    return m_inner != nullptr ? m_inner->readBytes(buffer, length) : 0;
}

std::int32_t CBufferedFileReader::getBytesLeft() const
{
    return m_inner != nullptr ? m_inner->getBytesLeft() : 0;
}

} // namespace SERI

// NOTE 1: The machine looked for the "|" in the last path component only, so a member inside a
// folder of the archive ("scripts.zip|macros\start.xml") was taken for a plain file. Any "|" in
// the name marks a member here. Members are never copied.
//
// NOTE 2: The machine stopped the process when a file gave fewer bytes than it had just measured.
// That happens when another program shortens the file in between, or when the name is a folder;
// here the file counts as not readable.
//
// NOTE 3: A file that the search finds in the working folder under its own name is not copied
// onto itself: the copy would empty the file first and lose it if the write then failed.
//
// NOTE 4: a caller whose names come from outside (the internal drive's design folders, named by a
// PC) gives a folder of its own for the copies: in the working folder itself a copy under such a
// name would replace one of the machine's own files there, and the search would read that file
// for a name that its own folder lacks.
