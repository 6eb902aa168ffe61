/*
 * Keeps parameter values in memory and mirrors them to the EEPROM and a backup file. Construction
 * loads the device image, turns to the backup when that yields no value, removes entries the
 * dictionary does not flag for EEPROM, and writes the set back if needed. Later changes only set
 * m_dirty; synchronizeEEProm then writes the whole set as one byte stream. Display ids are
 * normally served from fixed words on the device instead of the set. One lock guards set and flag;
 * it is retaken on the same thread, so it must be recursive.
 */
#include "parameters/PARI/CParameterEEPromArchive.h"

#include "messaging/TCSI/ITraceController.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParamValueGate.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/PariTrace.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IEepromDevice.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "serialisation/SERI/CObj2ByteStream.h"
#include "serialisation/SERI/ICollectionAttribute.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"

#include <vector>

namespace PARI {

namespace {

// Tested against the dictionary flags after loading: 0x42 & 0x40 gives 0x40 and the entry stays,
// 0x02 & 0x40 gives 0 and the constructor removes it.
constexpr std::uint32_t kEepromFlag = 0x40;

// The fixed-data word of a display id, or -1 for every other id.
std::int32_t fixedWord(std::uint16_t id)
{
    switch (id) {
    case CParameterEEPromArchive::kContrastId:
        return CParameterEEPromArchive::kContrastWord;
    case CParameterEEPromArchive::kBrightnessId:
        return CParameterEEPromArchive::kBrightnessWord;
    default:
        return -1;
    }
}

void traceUnsupported(std::int32_t id)
{
    if (g_trace.isEnabled(TCSI::kTraceWarning)) {
        g_trace.line(TCSI::kTraceWarning, "CParameterEEPromArchive param:", id, " not supported in EEPROM anymore");
    }
}

} // namespace

CParameterEEPromArchive::CValueStreamer::CValueStreamer(const char* name, CRwParamSet& set)
    : ICollectionAttribute(name, set.getCount()), m_set(set), m_dropped(nullptr)
{
}

CParameterEEPromArchive::CValueStreamer::CValueStreamer(CRwParamSet& set, bool* droppedOut)
    : ICollectionAttribute("Values", set.getCount()), m_set(set), m_dropped(droppedOut)
{
}

SERI::IInputStreamer& CParameterEEPromArchive::CValueStreamer::readFrom(SERI::IInputStreamer& streamer)
{
    std::int32_t read = 0;
    while (read < getCount() && streamer.isGood()) {
        std::int16_t id = 0;
        SERI::addSimple(streamer.getContext(), "Id", id);
        VariantPtr value;
        CVariant::CStreamer(&value).readFrom(streamer);
        if (streamer.getStatus() != SERI::kStreamGood) {
            break;
        }
        // Counted before the entry is judged, since a dropped entry is consumed too: with three
        // entries and the second refused, read ends at 3 while the set gains two. An entry whose
        // value broke the stream is not counted.
        ++read;
        // Ids are stored as signed 16-bit numbers, so a stored -1 becomes 0xFFFF, which is kNoId.
        // It has to be skipped before a CParameter is made, whose constructor asserts on it. Its
        // value is already read, so the stream stands at the next entry.
        const auto parameterId = static_cast<std::uint16_t>(id);
        if (parameterId == CParameter::kNoId) {
            if (m_dropped != nullptr) {
                traceUnsupported(id);
                *m_dropped = true;
            }
            continue;
        }
        // The image and its backup file are outside input (a backup brought back from a stick).
        if (CParamInfo::getType(id) != CVariant::eEmpty &&
            !CParamValueGate::admit(id, value.get(), "CParameterEEPromArchive read")) {
            // Reporting the drop makes the constructor write the image anew without this entry.
            // Ids of dictionary type eEmpty pass by the gate and are left to the constructor's
            // flag check.
            if (m_dropped != nullptr) {
                *m_dropped = true;
            }
            continue;
        }
        ParameterPtr parameter(new CParameter(parameterId));
        parameter->setTempValue(value.isNull() ? VariantPtr(new CVariant()) : value);
        m_set.addParameter(parameter);
    }
    endRead(read, "CParameterEEPromArchive");
    return streamer;
}

SERI::IOutputStreamer& CParameterEEPromArchive::CValueStreamer::writeTo(SERI::IOutputStreamer& streamer)
{
    CRwParamSet::Iterator at;
    m_set.begin(at);
    while (m_set.hasNext(at)) {
        ParameterPtr parameter = m_set.getNext(at);
        auto id = static_cast<std::int16_t>(parameter->getId());
        SERI::addSimple(streamer.getContext(), "Id", id);
        VariantConstPtr held = parameter->getValue(CParameter::eTemporaryLayer, true);
        // The streamer is bound to a non-const pointer, so it gets a clone of the held value. An
        // absent value is written as an empty variant, which keeps every id followed by a value as
        // readFrom expects.
        VariantPtr value = held.isNull() ? VariantPtr(new CVariant()) : held->clone();
        CVariant::CStreamer(&value).serialize(streamer.getContext());
    }
    return streamer;
}

CParameterEEPromArchive& CParameterEEPromArchive::getInstance()
{
    // The first call does the whole loading, device access included; other threads calling
    // meanwhile wait until it is done.
    static CParameterEEPromArchive archive;
    return archive;
}

CParameterEEPromArchive::CParameterEEPromArchive() : m_values(std::make_unique<CRwParamSet>())
{
    std::lock_guard lock(m_lock);
    // Held to the end of the constructor, so synchronizeEEProm acquires the device a second time
    // inside it; the acquisition has to allow nesting.
    FSAI::IEepromDevice::CAcquire access;
    bool synchronize = false;
    if (FSAI::IEepromDevice::exists()) {
        std::string bytes;
        if (FSAI::IEepromDevice::getInstance()->readParamData(bytes)) {
            synchronize = readValues(bytes);
        }
    }
    // Also true when an image was read but all its entries were dropped. Values from the backup
    // then go back to the device, because synchronize is set.
    if (m_values->getCount() == 0) {
        std::string bytes;
        if (readBackup(bytes)) {
            readValues(bytes);
            g_trace.line(TCSI::kTraceWarning,
                         "CParameterEEPromArchive read EEPromParams from Backupfile: ", kBackupFileName);
            synchronize = true;
        }
    }
    // Ids are collected first and removed afterwards, so the set does not change under the running
    // iterator.
    std::vector<std::uint16_t> unsupported;
    CRwParamSet::Iterator at;
    m_values->begin(at);
    while (m_values->hasNext(at)) {
        const std::int32_t id = m_values->getNextId(at);
        if ((CParamInfo::getFlags(static_cast<std::int16_t>(id)) & kEepromFlag) == 0) {
            unsupported.push_back(static_cast<std::uint16_t>(id));
        }
    }
    for (std::uint16_t id : unsupported) {
        traceUnsupported(id);
        m_values->removeParameter(id);
        synchronize = true;
    }
    // Registered only after loading and removal, so that m_dirty starts from synchronize alone. It
    // must be set before synchronizeEEProm, which returns at once when nothing is dirty.
    m_values->addObserver(this);
    m_dirty = synchronize;
    if (synchronize) {
        synchronizeEEProm();
    }
}

CParameterEEPromArchive::~CParameterEEPromArchive()
{
    m_values->removeObserver(this);
}

// The result tells whether entries were dropped, not whether reading succeeded: an empty or broken
// image can give false.
bool CParameterEEPromArchive::readValues(const std::string& bytes)
{
    SERI::CBinaryBufferReader reader;
    reader.setBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    SERI::CByteStream2Obj input(&reader, nullptr);
    bool dropped = false;
    CValueStreamer values(*m_values, &dropped);
    input.getContext().addCollection(values);
    return dropped;
}

std::string CParameterEEPromArchive::writeValues() const
{
    std::string bytes;
    {
        // The inner block ends the streamer and writer, after the flush, before bytes is returned.
        SERI::CBinaryBufferWriter writer(bytes);
        SERI::CObj2ByteStream output(&writer, nullptr);
        CValueStreamer values(*m_values, nullptr);
        output.getContext().addCollection(values);
        output.flush();
    }
    return bytes;
}

bool CParameterEEPromArchive::readBackup(std::string& bytes) const
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) {
        return false;
    }
    std::unique_ptr<FSAI::IReader> reader = files->createReader(0, kBackupFileName);
    if (reader == nullptr || !reader->isOk()) {
        return false;
    }
    // Seeks to the end to learn the size, then back to the start for reading.
    reader->seek(0, 2);
    const std::int32_t size = reader->tell();
    reader->seek(0, 0);
    if (size <= 0) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    // A short read counts as failure although bytes already has its full size, so the content may
    // be used only after true.
    return reader->read(bytes.data(), static_cast<std::uint32_t>(size)) == static_cast<std::uint32_t>(size);
}

void CParameterEEPromArchive::writeBackup(const std::string& bytes) const
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) {
        return;
    }
    std::unique_ptr<FSAI::IWriter> writer = files->createWriter(0, kBackupFileName, true);
    if (writer != nullptr && writer->isOk()) {
        writer->write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }
}

VariantConstPtr CParameterEEPromArchive::getValue(std::uint16_t id)
{
    std::lock_guard lock(m_lock);
    const std::int32_t word = fixedWord(id);
    if (word >= 0) {
        FSAI::IEepromDevice::CAcquire access;
        std::int32_t value = 0;
        // Without a device, or when the read fails, a display id falls through to the set like any
        // other id.
        if (FSAI::IEepromDevice::exists() && FSAI::IEepromDevice::getInstance()->readFixedData(word, value)) {
            return VariantConstPtr(new CVariant(value));
        }
    }
    ParameterPtr parameter = m_values->getParameter(id);
    if (parameter.isNull()) {
        return VariantConstPtr();
    }
    return parameter->getValue(CParameter::eTemporaryLayer, true);
}

void CParameterEEPromArchive::setValue(std::uint16_t id, const VariantConstPtr& value)
{
    std::lock_guard lock(m_lock);
    const std::int32_t word = fixedWord(id);
    // A display value goes to the device at once and leaves set and m_dirty alone. A null value
    // has no long to write and continues to the set below.
    if (word >= 0 && !value.isNull()) {
        FSAI::IEepromDevice::CAcquire access;
        if (FSAI::IEepromDevice::exists()) {
            FSAI::IEepromDevice::getInstance()->writeFixedData(word, value->getLong());
        }
        return;
    }
    ParameterPtr parameter = m_values->getParameter(id);
    if (parameter.isNull()) {
        m_values->addParameter(ParameterPtr(new CParameter(id)));
        parameter = m_values->getParameter(id);
        // The new entry alone changes the image, so this does not wait for a notification from the
        // value set below.
        m_dirty = true;
    }
    if (value.isNull()) {
        parameter->clearTempValue();
    } else {
        parameter->setTempValue(value->clone());
    }
}

void CParameterEEPromArchive::synchronizeEEProm()
{
    std::lock_guard lock(m_lock);
    // m_dirty is cleared only after a successful device write. Without a device or after a failure
    // it stays set, and the next call tries again.
    if (!m_dirty) {
        return;
    }
    FSAI::IEepromDevice::CAcquire access;
    if (!FSAI::IEepromDevice::exists()) {
        return;
    }
    const std::string bytes = writeValues();
    if (FSAI::IEepromDevice::getInstance()->writeParamData(bytes)) {
        m_dirty = false;
    } else {
        g_trace.line(TCSI::kTraceError, "CParameterEEPromArchive::synchronizeEEProm failed!");
    }
    // Runs even when the device write failed, so the backup still receives the current values.
    writeBackup(bytes);
}

bool CParameterEEPromArchive::isDirty()
{
    std::lock_guard lock(m_lock);
    return m_dirty;
}

void CParameterEEPromArchive::onParameterChanged(CParameter*)
{
    // Notifications arrive on the thread that changed the parameter. During setValue that thread
    // already holds the lock.
    std::lock_guard lock(m_lock);
    m_dirty = true;
}

} // namespace PARI
