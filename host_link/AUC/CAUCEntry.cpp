#include "host_link/AUC/CAUCEntry.h"

#include "framework/BTI/CByteArray.h"
#include "host_link/AUC/AucTrace.h"
#include "host_link/AUC/CAUCDevice.h"
#include "host_link/AUC/CAUCEntryData.h"
#include "host_link/AUC/CAUCVersion.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace AUC {

namespace {

bool aucEntryEndsWithIgnoreCase(const std::string& text, const char* suffix)
{
    const std::size_t length = std::strlen(suffix);
    if (text.size() < length) {
        return false;
    }
    return std::equal(text.end() - static_cast<std::ptrdiff_t>(length), text.end(), suffix, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The side file of a design entry: the entry name without its last three characters, then the
// extension, in the backup folder.
std::string aucEntrySidePath(const std::string& entryName, const char* extension)
{
    const std::string base = entryName.size() >= 3 ? entryName.substr(0, entryName.size() - 3) : std::string();
    return CAUCDevice::makePath(base + extension, true);
}

bool aucEntryIsThumbnailFile(const std::string& path)
{
    return aucEntryEndsWithIgnoreCase(path, ".bmp");
}

constexpr char kAucEntryThumbnailPrefix[] = "bmp";
constexpr std::size_t kAucEntryThumbnailPrefixLength = 3;

void aucEntryWriteSideFile(const PARI::CReadParamSet& properties, std::uint16_t id, const std::string& path)
{
    PARI::ParameterConstPtr parameter = properties.getParameter(id);
    if (!PARI::CParameter::hasValue(parameter, 2, true)) {
        return;
    }
    PARI::VariantConstPtr value = parameter->getValue(2, true);
    if (value.isNull() || !value->isByteArray() || value->getByteArray().getSize() == 0) {
        return;
    }
    const BTI::CByteArray& bytes = value->getByteArray();
    std::uint32_t skip = aucEntryIsThumbnailFile(path) ? kAucEntryThumbnailPrefixLength : 0;
    if (bytes.getSize() < skip) {
        skip = bytes.getSize();
    }
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(files != nullptr);
    std::unique_ptr<FSAI::IWriter> writer = files->createWriter(0, path, true);
    if (!writer->isOk()) {
        return;
    }
    const std::uint32_t length = bytes.getSize() - skip;
    if (length > 0) {
        static_cast<void>(writer->write(bytes.getData() + skip, length));
    }
}

// A side file as a new parameter with the bytes in its default layer; null when the file is
// missing, empty, shorter than its size or too long for a byte array (Warning).
const PARI::CParameter* aucEntryReadSideFile(std::uint16_t id, const std::string& path)
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TCSI_ASSERT(files != nullptr);
    std::unique_ptr<FSAI::IReader> reader = files->createReader(0, path);
    if (!reader->isOk()) {
        return nullptr;
    }
    reader->seek(0, 2);
    const std::int32_t size = reader->tell();
    if (size <= 0) {
        return nullptr;
    }
    const bool thumbnail = aucEntryIsThumbnailFile(path);
    const std::size_t prefix = thumbnail ? kAucEntryThumbnailPrefixLength : 0;
    if (static_cast<std::size_t>(size) + prefix > BTI::CByteArray::kMaxSize) {
        const std::string detail = path + " (" + std::to_string(size) + " bytes)";
        g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryIn,
                       "CAUCEntry: side file too long for a parameter: ", detail.c_str());
        return nullptr;
    }
    reader->seek(0, 0);
    auto buffer = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size) + prefix);
    std::memcpy(buffer.get(), kAucEntryThumbnailPrefix, prefix);
    const std::uint32_t read = reader->read(buffer.get() + prefix, static_cast<std::uint32_t>(size));
    if (read != static_cast<std::uint32_t>(size)) {
        return nullptr;
    }
    auto array = std::make_unique<BTI::CByteArray>();
    array->attach(buffer.release(), static_cast<std::size_t>(size) + prefix);
    return new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(std::move(array))));
}

} // namespace

CAUCEntry::CAUCEntry(std::unique_ptr<CAUCEntryData> data) : m_data(std::move(data))
{
    TCSI_ASSERT(m_data != nullptr);
}

CAUCEntry::~CAUCEntry() = default;

void CAUCEntry::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "EntryName", m_name);
    m_data->setEntryName(m_name);
    SERI::CComplexAttribute properties("PropertySet", &m_properties);
    context.addComplex(properties);
    SERI::CComplexAttribute data("EntryData", m_data.get());
    context.addComplex(data);
}

bool CAUCEntry::isDesignEntry() const
{
    return aucEntryEndsWithIgnoreCase(m_name, ".exp");
}

SERI::IOutputStreamer& CAUCEntry::writeTo(SERI::IOutputStreamer& streamer)
{
    if (!CAUCVersion::isOlderThanVersion4() && isDesignEntry()) {
        aucEntryWriteSideFile(m_properties, kColorInformationId, aucEntrySidePath(m_name, "inf"));
        aucEntryWriteSideFile(m_properties, kThumbnailId, aucEntrySidePath(m_name, "bmp"));
        m_properties = PARI::CReadParamSet();
    }
    return SERI::IComplexType::writeTo(streamer);
}

SERI::IInputStreamer& CAUCEntry::readFrom(SERI::IInputStreamer& streamer)
{
    SERI::IComplexType::readFrom(streamer);
    CAUCVersion::updateEntry(*this);
    if (!CAUCVersion::isOlderThanVersion4() && isDesignEntry()) {
        PARI::CReadParamSet properties;
        if (const PARI::CParameter* color =
                aucEntryReadSideFile(kColorInformationId, aucEntrySidePath(m_name, "inf"))) {
            properties.addParameter(color);
        }
        if (const PARI::CParameter* thumbnail = aucEntryReadSideFile(kThumbnailId, aucEntrySidePath(m_name, "bmp"))) {
            properties.addParameter(thumbnail);
        }
        m_properties = properties;
    }
    return streamer;
}

void CAUCEntry::setName(const std::string& name)
{
    m_name = name;
    m_data->setEntryName(name);
}

void CAUCEntry::setPropertySet(const PARI::IParameterSet& properties)
{
    m_properties = properties;
}

void CAUCEntry::addParameter(const PARI::CParameter* parameter)
{
    m_properties.addParameter(parameter);
}

void CAUCEntry::backupData(const SDDI::DeviceCatalogReaderPtr& reader)
{
    m_data->backupFrom(reader);
}

void CAUCEntry::restoreData(const SDDI::DeviceCatalogWriterPtr& writer)
{
    m_data->restoreTo(writer);
}

std::size_t CAUCEntry::getChunkCount() const
{
    return m_data->getChunkCount();
}

} // namespace AUC
