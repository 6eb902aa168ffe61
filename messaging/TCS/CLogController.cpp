/*
 * Gathers binary trace records in a memory buffer, writes them to a log file in larger pieces and
 * turns the stored bytes back into readable entries. Entering the Working state opens the file and
 * buffers a sync record; the first data event then moves the machine from Idle to Logging, where a
 * repeating timeout adds tick records. Data and ticks pass through appendData, which calls flush,
 * which ends in rotate and so in a freshly opened file. Reading the files back needs a fixed
 * order: flush, close, read the backup before the log file, reopen.
 */
#include "messaging/TCS/CLogController.h"

#include "framework/BTI/CByteArray.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/TCS/CTraceLevelControl.h"
#include "messaging/TCS/TcsEvents.h"
#include "messaging/TCS/TcsTrace.h"
#include "messaging/TCSI/CLogEntry.h"
#include "messaging/TCSI/CTraceWriter.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace TCS {

namespace {

// Scheduling, unscheduling and the test in onLogging must use the same id, or the tick is not
// recognised or not cancelled.
constexpr std::int32_t kTickTimeoutId = 1;
// 13 characters; computed from the marker so that the cut in appendValue follows a change of its
// text.
constexpr std::size_t kSyncMarkerLength = std::char_traits<char>::length(CLogController::kSyncMarker);
// Floats beyond this magnitude, which means the infinities, are shown like a NaN.
constexpr float kLargestFloat = 3.4028235e38f;

// Appends one binary trace record of the observable "TCS" to the bytes; fill writes its values.
template <class Fill>
void appendRecord(std::string& bytes, std::uint32_t threadId, std::int32_t level, std::int32_t category, Fill fill)
{
    TCSI::CWriterHandle sink(new SERI::CBinaryBufferWriter(bytes));
    TCSI::CTraceWriter record(g_trace.getId(), threadId, level, category, sink);
    fill(record);
}

// Only the records this class makes for itself, sync and tick, use this id; an assertion record
// carries the id handed to logAssertion.
std::uint32_t currentThreadId()
{
    return FwOsServiceFactory::instance().getCurrentThreadId();
}

// Renders one value with printf into a buffer of kValueTextSize characters; a longer text is
// cut there (see NOTE 1).
template <class Value>
void appendValueText(std::string& text, const char* format, Value value)
{
    char rendered[CLogController::kValueTextSize + 1];
    int length = std::snprintf(rendered, sizeof rendered, format, value);
    if (length < 0) {
        return;
    }
    // snprintf returns the length the full text would have had, not what it stored: for a text of
    // 50 characters it returns 50, and the minimum keeps the append to the 44 that are in the
    // buffer.
    text.append(rendered, std::min(static_cast<std::size_t>(length), CLogController::kValueTextSize));
}

std::string threadNameOf(std::uint32_t threadId)
{
    THM::CThreadMGR* threads = THM::CThreadMGR::existingInstance();
    return threads != nullptr ? threads->getThreadName(threadId) : std::string("???");
}

// Appends the text of the value behind the tag; true when the record has ended (the end tag,
// or a string that holds the sync marker).
bool appendValue(SERI::CBinaryBufferReader& reader, char tag, std::string& text)
{
    switch (tag) {
    case TCSI::CTraceWriter::kTagBool: {
        bool value = false;
        if (reader.readBool(value).isOk()) {
            text += value ? "true" : "false";
        }
        return false;
    }
    case TCSI::CTraceWriter::kTagBytes: {
        // The value is read only to move the reader past it; the text gets a fixed placeholder
        // instead of the bytes.
        BTI::CByteArray value;
        if (reader.readByteArray(value).isOk()) {
            text += "[Smoked CByteArray...]";
        }
        return false;
    }
    case TCSI::CTraceWriter::kTagChar: {
        char value = 0;
        if (reader.readChar(value).isOk()) {
            text += value;
        }
        return false;
    }
    case TCSI::CTraceWriter::kTagUChar: {
        unsigned char value = 0;
        if (reader.readUChar(value).isOk()) {
            text += static_cast<char>(value);
        }
        return false;
    }
    case TCSI::CTraceWriter::kTagString: {
        std::string value;
        reader.readString(value); // a string cut off by the end keeps what came
        const std::size_t marker = value.find(CLogController::kSyncMarker);
        // A string that is exactly the marker is an ordinary sync record, whose own end tag comes
        // next, so only longer strings are cut. With "abc" before the marker, marker is 3 and cut
        // is 16: the text keeps "abc" and the marker, and everything the string took in behind
        // them is read again as records.
        if (value.size() > kSyncMarkerLength && marker != std::string::npos) {
            // A record cut off by the end of a run swallowed the next start's sync record: go on
            // behind the sync record's end tag.
            const std::int32_t start = reader.getCurrentPos() - static_cast<std::int32_t>(value.size());
            const std::size_t cut = marker + kSyncMarkerLength;
            value.resize(cut);
            text += value;
            reader.setCurrentPos(start + static_cast<std::int32_t>(cut) + 1);
            return true;
        }
        text += value;
        return false;
    }
    case TCSI::CTraceWriter::kTagDouble: {
        double value = 0;
        if (reader.readDouble(value).isOk()) {
            appendValueText(text, "%.3f", value);
        }
        return false;
    }
    case TCSI::CTraceWriter::kTagFloat: {
        float value = 0;
        if (reader.readFloat(value).isOk()) {
            if (std::isnan(value) || std::fabs(value) > kLargestFloat) {
                text += " --NAN-- ";
            } else {
                // Every finite float fits: the largest has 39 digits before the point, and with
                // the point, three decimals and a minus sign that makes 44 characters, exactly
                // kValueTextSize.
                appendValueText(text, "%.3f", static_cast<double>(value));
            }
        }
        return false;
    }
    case TCSI::CTraceWriter::kTagLong: {
        std::int32_t value = 0;
        if (reader.readLong(value).isOk()) {
            appendValueText(text, "%d", static_cast<int>(value));
        }
        return false;
    }
    case TCSI::CTraceWriter::kTagShort: {
        std::int16_t value = 0;
        if (reader.readShort(value).isOk()) {
            appendValueText(text, "%d", static_cast<int>(value));
        }
        return false;
    }
    case TCSI::CTraceWriter::kTagULong: {
        std::uint32_t value = 0;
        if (reader.readULong(value).isOk()) {
            appendValueText(text, "%d", static_cast<int>(static_cast<std::int32_t>(value)));
        }
        return false;
    }
    case TCSI::CTraceWriter::kTagUShort: {
        std::uint16_t value = 0;
        if (reader.readUShort(value).isOk()) {
            appendValueText(text, "%d", static_cast<int>(value));
        }
        return false;
    }
    case TCSI::CTraceWriter::kTagEnd:
        return true;
    default:
        // Only the tag byte has been consumed, so after an unknown tag the decoder moves on byte
        // by byte until it meets a known tag or the end.
        return false; // no value: the next tag follows
    }
}

} // namespace

// ROOT holds Working; Working holds Idle (default) and Logging.
class CLogController_ROOT : public FWK::CRootState {};

// The three actions of a state are its event handler, its entry action and its exit action; here
// only the entry action is set, so entering Working runs start().
class CLogController_Working : public FWK::COrState<CLogController> {
public:
    CLogController_Working(CLogController* owner, CLogController_ROOT* root)
        : COrState(owner, root, {nullptr, &CLogController::start, nullptr})
    {
    }
};

// No timeout is scheduled in this state, so no tick records are made before the first data
// arrives.
class CLogController_Idle : public FWK::CLeaf<CLogController> {
public:
    CLogController_Idle(CLogController* owner, CLogController_Working* working, CLogController_ROOT* root)
        : CLeaf(owner, working, root, {&CLogController::onIdle, nullptr, nullptr})
    {
    }
};

// Entry and exit are paired: the tick timeout is scheduled on the way in and cancelled on the way
// out.
class CLogController_Logging : public FWK::CLeaf<CLogController> {
public:
    CLogController_Logging(CLogController* owner, CLogController_Working* working, CLogController_ROOT* root)
        : CLeaf(owner, working, root,
                {&CLogController::onLogging, &CLogController::enterLogging, &CLogController::exitLogging})
    {
    }
};

CLogController::CLogController(const CTraceLevelControl* levelControl, FwThread* thread)
    : FwReactive(thread), m_levelControl(levelControl), m_files(FSAI::IAbstractFactory::getInstance())
{
    TCSI_ASSERT_AT(thread != nullptr, 66);
    TCSI_ASSERT_AT(levelControl != nullptr, 67);
    TCSI_ASSERT_AT(m_files != nullptr, 72);
    // Built from the outside in, because each state takes pointers to its parents. The members are
    // declared in the same order, so the inner states are destroyed before the outer ones.
    m_root = std::make_unique<CLogController_ROOT>();
    m_working = std::make_unique<CLogController_Working>(this, m_root.get());
    m_idle = std::make_unique<CLogController_Idle>(this, m_working.get(), m_root.get());
    m_logging = std::make_unique<CLogController_Logging>(this, m_working.get(), m_root.get());
    m_root->setDefault(m_working.get());
    m_working->setDefault(m_idle.get());
    setRootState(m_root.get());
    setDeleteOnTerminate(false); // the trace controller deletes it
}

CLogController::~CLogController()
{
    // Detaches the base class from the states first, since they are members and are gone by the
    // time the base destructor runs.
    setRootState(nullptr);
    // Writes directly instead of through flush(), which would go on to rotate and open the file
    // again through m_files. Without an open file the buffered bytes are lost.
    if (m_logFile != nullptr && !m_buffer.empty()) {
        m_logFile->write(m_buffer.data(), static_cast<std::uint32_t>(m_buffer.size()));
    }
    m_logFile.reset();
}

bool CLogController::isLogging() const
{
    return m_logging->isActive();
}

void CLogController::start()
{
    // The file of the previous run must be open before rotate() can ask for its size; if it has
    // already reached kRotateSize, it becomes the backup before this run adds anything.
    openLogFile();
    rotate();
    // The tick record is built once and the same bytes are appended at every tick, so it carries
    // the id of the thread that ran start().
    m_tick.clear();
    appendRecord(m_tick, currentThreadId(), TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                 [](BTI::ITypedWriter& record) { record.writeCString(kTickText); });
    // Goes into the buffer only; it reaches the file with the next flush, or in the destructor.
    appendRecord(m_buffer, currentThreadId(), TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                 [](BTI::ITypedWriter& record) { record.writeCString(kSyncMarker); });
}

std::int32_t CLogController::onIdle(std::int32_t eventId)
{
    if (eventId != evTCSLogData::kId) {
        return 0;
    }
    // The bytes that cause the change of state are buffered here, because onLogging sees only the
    // events after this one.
    appendData(static_cast<evTCSLogData*>(getCurrentEvent())->bytes);
    FWK::changeState(m_root.get(), m_logging.get());
    return kConsumed;
}

// Data leaves the timeout alone, so ticks are spaced from the entry into Logging or from the last
// tick, however many records arrive between them. Events not handled here return 0.
std::int32_t CLogController::onLogging(std::int32_t eventId)
{
    if (eventId == evTCSLogData::kId) {
        appendData(static_cast<evTCSLogData*>(getCurrentEvent())->bytes);
        return kConsumed;
    }
    if (eventId == FwEvent::kTimeoutEventId &&
        static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == kTickTimeoutId) {
        // Runs the exit and entry actions by hand to arm the next tick without leaving the state;
        // cancelling first keeps a single timeout pending under the id.
        exitLogging();
        appendData(m_tick);
        enterLogging();
        return kConsumed;
    }
    return 0;
}

void CLogController::enterLogging()
{
    getThread()->scheduleTimeout(kTickMs, kTickTimeoutId, this);
}

void CLogController::exitLogging()
{
    getThread()->unscheduleTimeout(kTickTimeoutId, this);
}

void CLogController::appendData(const std::string& bytes)
{
    m_buffer += bytes;
    // Tested after the append, so records are never split between two writes and the buffer may
    // exceed the limit: 1000 bytes plus a record of 100 are written as one block of 1100.
    if (m_buffer.size() >= kFlushSize) {
        flush();
    }
}

void CLogController::flush()
{
    if (!m_buffer.empty()) {
        // An earlier attempt to open the file may have failed; each flush with data tries again
        // before it gives the bytes up.
        if (m_logFile == nullptr) {
            openLogFile();
        }
        if (m_logFile != nullptr) {
            m_logFile->write(m_buffer.data(), static_cast<std::uint32_t>(m_buffer.size()));
        }
        // Cleared even when there is no file, so that the buffer cannot grow without bound while
        // the file stays unavailable.
        m_buffer.clear();
    }
    rotate();
}

void CLogController::rotate()
{
    if (m_logFile != nullptr) {
        // The position equals the file size because openLogFile moves to the end and writes only
        // append. It has to be read before the writer is closed.
        const std::int32_t size = m_logFile->tell();
        closeLogFile();
        if (size >= kRotateSize) {
            // A file of 65535 bytes stays and one of 65536 is moved. The old backup goes first to
            // free the name, so at most two files exist.
            m_files->deleteFile(kBackupFileName);
            m_files->moveFile(kLogFileName, kBackupFileName);
        }
    }
    openLogFile();
}

void CLogController::openLogFile()
{
    closeLogFile();
    // The last argument false keeps the existing content, where true would empty the file.
    std::unique_ptr<FSAI::IWriter> file = m_files->createWriter(0, kLogFileName, false);
    if (file != nullptr && file->isOk()) {
        file->seek(0, 2);
    }
    // Tested again after the seek, so a file that opens but cannot be positioned at its end also
    // counts as failed. m_logFile then stays null, which the other methods take as having no file.
    if (file == nullptr || !file->isOk()) {
        if (!m_fileFailed) {
            g_trace.line(TCSI::kTraceError, "Cannot open the log file ", kLogFileName);
        }
        m_fileFailed = true;
        return;
    }
    m_fileFailed = false;
    m_logFile = std::move(file);
}

void CLogController::closeLogFile()
{
    m_logFile.reset();
}

void CLogController::logAssertion(std::uint32_t threadId, const char* sourcePath, std::int32_t line)
{
    appendRecord(m_buffer, threadId, TCSI::kTraceFatalError, TCSI::kCategoryDefault, [&](BTI::ITypedWriter& record) {
        record.writeCString("Assertion failed! (")
            .writeCString(sourcePath)
            .writeCString(":")
            .writeLong(line)
            .writeCString(")");
    });
    // Written at once, whatever the buffer size, so that the report does not wait in memory for
    // further records.
    flush();
}

void CLogController::copyLogFiles(BTI::ITypedWriter& writer)
{
    // If this flush rotates, the newest records move to the backup, which is copied as well, so
    // nothing is missed. The backup comes first because its records are older.
    flush();
    closeLogFile();
    for (const char* name : {kBackupFileName, kLogFileName}) {
        std::unique_ptr<FSAI::IReader> reader = m_files->createReader(0, name);
        char block[kCopyBlockSize];
        while (reader != nullptr && reader->isOk()) {
            const std::uint32_t count = reader->read(block, kCopyBlockSize);
            if (count == 0) {
                break;
            }
            writer.writeBlock(block, static_cast<std::int32_t>(count));
        }
    }
    openLogFile();
}

bool CLogController::readFile(const char* name, std::string& bytes)
{
    // Cleared first because snapshot passes the same string for both files. A read that fails
    // midway still returns true with the bytes read so far.
    bytes.clear();
    std::unique_ptr<FSAI::IReader> reader = m_files->createReader(0, name);
    if (reader == nullptr || !reader->isOk()) {
        return false;
    }
    char block[4096];
    while (reader->isOk()) {
        const std::uint32_t count = reader->read(block, sizeof block);
        bytes.append(block, count);
        if (count == 0) {
            break;
        }
    }
    return true;
}

void CLogController::snapshot(std::vector<TCSI::CLogEntry>& entries)
{
    flush();
    closeLogFile();
    std::string bytes;
    for (const char* name : {kBackupFileName, kLogFileName}) {
        if (readFile(name, bytes)) {
            decodeRecords(bytes, *m_levelControl, entries);
        }
    }
    // The writer was closed for reading; reopening puts the position back at the end for the next
    // flush.
    openLogFile();
}

// Reads each record as a header of id, level, category and thread id, followed by tagged values
// until the end tag. Observable names come from the level control at the time of decoding.
void CLogController::decodeRecords(const std::string& bytes, const CTraceLevelControl& levelControl,
                                   std::vector<TCSI::CLogEntry>& entries)
{
    const auto size = static_cast<std::int32_t>(bytes.size());
    SERI::CBinaryBufferReader reader(bytes.data(), size);
    while (reader.isOk() && reader.getCurrentPos() < size) {
        std::uint32_t id = 0;
        unsigned char level = 0;
        unsigned char category = 0;
        std::uint32_t threadId = 0;
        reader.readULong(id).readUChar(level).readUChar(category).readULong(threadId);
        std::string text;
        bool ended = false;
        while (!ended && reader.isOk()) {
            char tag = 0;
            if (!reader.readChar(tag).isOk()) {
                break;
            }
            ended = appendValue(reader, tag, text);
        }
        // Reached also when the bytes ran out inside a record; header fields that could not be
        // read then keep their initial zero.
        entries.emplace_back(levelControl.getObservableName(id), level, std::move(text), threadNameOf(threadId),
                             category);
    }
}

} // namespace TCS

// NOTE 1: "%.3f" of a large double (about 1e37 and more) or a long "%d" would not fit the
// rendering buffer of one value; snprintf never writes past it, and the text is cut at
// kValueTextSize characters instead of being dropped, so that the record still shows that a
// value was there.
