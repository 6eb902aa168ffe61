/*
 * Holds a snapshot of trace records, offers them to the UI as a value model with one entry per
 * record, and writes them to a file together with the current parameter values. doSnapshot fills
 * the record list that the range, entryForValue and the file writer all read, so these show the
 * state of the last snapshot and not the live trace. The two actions forward to the log through an
 * uncounted pointer and are held from create to terminate.
 */
#include "ui/UICUtil/CUITraceLog.h"

#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include "messaging/TCSI/ITraceControlMgr.h"
#include "messaging/TCSI/ITraceController.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamInfo.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IWriter.h"

#include <cstdio>
#include <memory>

namespace UICUtil {

namespace {

// The value as the file shows it: strings and other texts cut, numbers formatted.
std::string traceLogValueText(const PARI::CVariant& value)
{
    char buffer[64];
    switch (value.getType()) {
    case PARI::CVariant::eString:
        return value.getString().substr(0, CUITraceLog::kValueLength);
    case PARI::CVariant::eBool:
        return value.getBool() ? "true" : "false";
    case PARI::CVariant::eLong:
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value.getLong()));
        return buffer;
    case PARI::CVariant::eFloat:
        // Two decimals are kept, so 2.456 becomes "2.46". Even the largest float needs only 39
        // digits, a sign, a point and two decimals, 43 characters in all, which fits the buffer.
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value.getFloat()));
        return buffer;
    default: {
        std::string text;
        value.toString(text);
        return text.substr(0, CUITraceLog::kValueLength);
    }
    }
}

} // namespace

CUITraceLog::CTraceEntry::CTraceEntry(const TCSI::CLogEntry& record) : m_record(record) {}

CUITraceLog::CTraceEntry::~CTraceEntry()
{
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
}

UIF::IUIFTextProvider* CUITraceLog::CTraceEntry::getTextProvider()
{
    if (m_textProvider == nullptr) {
        m_textProvider = new UIF::CUIFSimpleTextProvider(m_record.getLine().c_str(), true);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

// Levels 1 and 2, the fatal and error records of levelPrefix, show as active and level 3, the
// warnings, as selected; other levels are neither.
bool CUITraceLog::CTraceEntry::isActive()
{
    return m_record.getLevel() == 1 || m_record.getLevel() == 2;
}

bool CUITraceLog::CTraceEntry::isSelected()
{
    return m_record.getLevel() == 3;
}

CUITraceLog::CActionDoSnapshot::CActionDoSnapshot(CUITraceLog* log) : m_log(log)
{
    TCSI_ASSERT(log != nullptr);
}

void CUITraceLog::CActionDoSnapshot::execute(float)
{
    m_log->doSnapshot();
}

CUITraceLog::CActionWriteSnapshotToUSBStick::CActionWriteSnapshotToUSBStick(CUITraceLog* log) : m_log(log)
{
    TCSI_ASSERT(log != nullptr);
}

void CUITraceLog::CActionWriteSnapshotToUSBStick::execute(float)
{
    m_log->writeSnapshotToUSBStick();
}

CUITraceLog::~CUITraceLog()
{
    // Only reached after terminate, or for a log that was never created.
    if (m_snapshotAction != nullptr) {
        m_snapshotAction->release();
    }
    if (m_writeAction != nullptr) {
        m_writeAction->release();
    }
}

bool CUITraceLog::create()
{
    m_snapshotAction = new CActionDoSnapshot(this);
    m_snapshotAction->addRef();
    m_writeAction = new CActionWriteSnapshotToUSBStick(this);
    m_writeAction->addRef();
    UIF::CUIFValueModel::addRef();
    return true;
}

void CUITraceLog::terminate()
{
    UICI::IUIThing::terminate();
    if (m_snapshotAction != nullptr) {
        m_snapshotAction->release();
        // Nulled so that the destructor, which also releases a remaining action, does not release
        // it a second time.
        m_snapshotAction = nullptr;
    }
    if (m_writeAction != nullptr) {
        m_writeAction->release();
        m_writeAction = nullptr;
    }
    // Comes last because it may drop the final reference to this object.
    UIF::CUIFValueModel::release();
}

float CUITraceLog::getMaximum()
{
    // The index of the last record. The size is cast before the subtraction, so an empty log gives
    // -1 instead of a wrapped unsigned number.
    return static_cast<float>(m_records.size()) - 1.0f;
}

float CUITraceLog::getMinimum()
{
    return 0.0f;
}

float CUITraceLog::getValue()
{
    // The value stays on the last record of the snapshot.
    return getMaximum();
}

UIF::CUIFPresentationModel* CUITraceLog::entryForValue(float value)
{
    // The integer part must be a record's index (compared as floats first: NaN has none).
    if (!(value > -1.0f && value < static_cast<float>(m_records.size()))) {
        return nullptr;
    }
    const auto index = static_cast<long long>(value);
    // Each call makes a new entry and takes no reference on it here, unlike a list that keeps its
    // entries. With three records, 2.9 yields index 2, -0.5 yields index 0 and 3.0 is refused
    // above.
    return new CTraceEntry(m_records[static_cast<std::size_t>(index)]);
}

void CUITraceLog::doSnapshot()
{
    // Emptied first, so the log ends up empty, not stale, when no manager or controller exists;
    // the observers are told either way.
    m_records.clear();
    if (TCSI::ITraceControlMgr* manager = TCSI::ITraceControlMgr::getInstance(); manager != nullptr) {
        if (TCSI::ITraceController* controller = manager->getTraceController(); controller != nullptr) {
            controller->logSnapshot(m_records);
        }
    }
    notifyObservers();
}

const char* CUITraceLog::levelPrefix(std::int32_t level)
{
    // The prefixes are all padded to ten characters, so the record texts line up in the file.
    switch (level) {
    case 1:
        return "!!Fatal:  ";
    case 2:
        return "!!Error:  ";
    case 3:
        return "!Warning: ";
    default:
        return "Info:     ";
    }
}

std::vector<std::string> CUITraceLog::parameterLines()
{
    std::vector<std::string> lines{"*** Params Begin ***"};
    for (std::int16_t index = 0; index < PARI::CParamInfo::kCount; ++index) {
        const char* name = PARI::CParamInfo::getNameByIndex(index);
        const std::int32_t id = PARI::CParamInfo::getId(name);
        if (id < 0) {
            continue;
        }
        const PARI::ParameterConstPtr parameter =
            PARI::CMsgPARParameterChanged::getParameter(static_cast<std::uint16_t>(id));
        // Asks with the same layer and fall-through flag as the getValue call below, whose result
        // is dereferenced without a further check.
        if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
            continue;
        }
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        lines.push_back(std::string(name) + ": " + traceLogValueText(*value));
    }
    lines.emplace_back("*** Params End ***");
    return lines;
}

void CUITraceLog::writeSnapshotToUSBStick()
{
    // An existing snapshot is written as it stands, so the file matches what the UI lists; a new
    // one is taken only when there are no records.
    if (m_records.empty()) {
        doSnapshot();
    }
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) {
        return;
    }
    std::unique_ptr<FSAI::IWriter> writer = files->createWriter(0, kFileName, true);
    if (writer == nullptr || !writer->isOk()) {
        return;
    }
    std::string text;
    for (const std::string& line : parameterLines()) {
        text += line;
        text += "\r\n";
    }
    for (const TCSI::CLogEntry& record : m_records) {
        text += levelPrefix(record.getLevel());
        text += record.getLine();
        text += "\r\n";
    }
    // Parameters and records are gathered into one text first, so the file is written with a
    // single call.
    writer->write(text.data(), static_cast<std::uint32_t>(text.size()));
}

} // namespace UICUtil
