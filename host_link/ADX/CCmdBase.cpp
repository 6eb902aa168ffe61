/*
 * Gives commands their shared groundwork: ending and deletion, parsing of the item list in a body,
 * the status reply, and helpers for paths and catalog entries. One mutex guards m_done, m_released
 * and m_openRequests, from which done, release and CAnswer decide who reports and who deletes.
 * Parsing alternates between readItemHeader and a read or skip of exactly the announced value;
 * otherwise the next header is read from the wrong place. Once m_bodyBroken is set, readItemHeader
 * delivers no further item.
 */
#include "host_link/ADX/CCmdBase.h"

#include "framework/BTI/ITypedReader.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CMessage.h"
#include "host_link/ADX/IAdxDoneCallback.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/CFileInfo.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IFileEnumerator.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "serialisation/SERI/CUtilities.h"

#include <algorithm>

namespace ADX {

namespace {

// The folder of the user designs, the one device whose entries entryExists looks into.
constexpr const char* kUserDesignsDevice = "EmbroideryUserDesigns";
constexpr const char* kUserDesignsFiles = "V:\\EBY_DATA\\INTERN_EBY_DESIGNS\\EmbroideryUserDesigns\\*";
// The parameter layer that user changes go to; reads fall through to the lower layers.
constexpr std::int32_t kTempLayer = 2;

bool keepsCase(const std::string& part)
{
    // The spelling must match exactly: "motifs" is not kept and becomes "MOTIFS".
    return part == "MyDesign" || part == "EbyAlphabets" || part == "Motifs";
}

bool hasProperty(const PCC::CCatalogEntry& entry, const char* name)
{
    const std::int32_t id = PARI::CParamInfo::getId(name);
    return id >= 0 && entry.hasProperty(id);
}

} // namespace

CCmdBase::CCmdBase() = default;

CCmdBase::~CCmdBase() = default;

std::string& CCmdBase::getObjectReplyHeader()
{
    // One string serves all calls of this base version, so a change made through the reference
    // would show up in the next reply header.
    static std::string error = "error";
    return error;
}

void CCmdBase::writeObject(MMU::CGenericRcPtr<BTI::ITypedWriter> writer)
{
    // Drops just this call's own handle; the base has no object to write.
    writer = MMU::CGenericRcPtr<BTI::ITypedWriter>();
}

void CCmdBase::done(std::uint32_t errorCode)
{
    // The callback only posts an event; it is called under the lock so that a release that
    // returns has no report of this command under way any more.
    std::lock_guard lock(m_mutex);
    // The first report wins: after done(0) a later done(5) changes neither the error code nor the
    // result.
    if (m_done || m_released) {
        return;
    }
    m_done = true;
    // A zero code leaves an m_errorCode set earlier as it is.
    if (errorCode != 0) {
        m_errorCode = errorCode;
    }
    if (m_doneCallback != nullptr) {
        m_doneCallback->onCommandDone(errorCode == 0);
    }
}

bool CCmdBase::isDone() const
{
    std::lock_guard lock(m_mutex);
    return m_done;
}

bool CCmdBase::stopReports()
{
    std::lock_guard lock(m_mutex);
    // Unlike release, this leaves the command in its owner's hands: a later done still sets m_done
    // but tells nobody. The answer says whether the command had ended before.
    m_doneCallback = nullptr;
    return m_done;
}

void CCmdBase::beginRequest()
{
    // Count a request before sending it. An answer that came first would find 0 and take nothing
    // off; the count, then raised to 1, would keep a released command from being deleted.
    std::lock_guard lock(m_mutex);
    ++m_openRequests;
}

CCmdBase::CAnswer::CAnswer(CCmdBase& command) : m_command(command) {}

CCmdBase::CAnswer::~CAnswer()
{
    // The decision is made under the lock but the delete waits until the lock is gone, because the
    // mutex is part of the command. With two open requests at release, the first answer lowers 2
    // to 1 and the second reaches 0 and deletes. A handler must not touch the command after its
    // CAnswer has ended.
    bool last = false;
    {
        std::lock_guard lock(m_command.m_mutex);
        if (m_command.m_openRequests > 0) {
            --m_command.m_openRequests;
        }
        last = m_command.m_released && m_command.m_openRequests == 0;
    }
    if (last) {
        delete &m_command;
    }
}

bool CCmdBase::CAnswer::isDetached() const
{
    // A released command still exists as long as this answer's request is counted, so it can be
    // asked here.
    std::lock_guard lock(m_command.m_mutex);
    return m_command.m_released;
}

void CCmdBase::release(CCmdBase* command)
{
    if (command == nullptr) {
        return;
    }
    bool now = false;
    {
        std::lock_guard lock(command->m_mutex);
        command->m_released = true;
        command->m_doneCallback = nullptr;
        // With requests open the last CAnswer deletes instead. The caller must treat the pointer
        // as gone in either case.
        now = command->m_openRequests == 0;
    }
    if (now) {
        delete command;
    }
}

void CCmdBase::keepFolder(const PCC::CatalogFolderPtr& folder)
{
    // The first folder stays; later ones are ignored.
    if (!m_folder.get()) {
        m_folder = folder;
    }
}

PCC::CatalogFolderPtr CCmdBase::getFolder() const
{
    return m_folder;
}

void CCmdBase::skipRemainder()
{
    if (m_reader != nullptr) {
        // Positions count from the start of the message, so this jumps to its end however much was
        // read.
        m_reader->setCurrentPos(static_cast<std::int32_t>(m_messageSize));
    }
}

void CCmdBase::writeStatusReply(std::string& out, bool result) const
{
    out.clear();
    out.reserve(56);
    CMessage::appendLong(out, 6);
    out += "Status";
    // The 6 above is the length of "Status". The body length is not known yet, so a 0 holds its
    // place until patchLength fills it in after the items.
    const std::size_t lengthAt = out.size();
    CMessage::appendLong(out, 0);
    CMessage::appendItem(out, "Result", result ? "true" : "false");
    CMessage::appendItem(out, "Message", m_errorCode);
    CMessage::patchLength(out, lengthAt);
}

void CCmdBase::normalizePath(std::string& path)
{
    std::string result;
    result.reserve(path.size());
    for (char c : path) {
        if (c == '\\') {
            c = '/';
        }
        if (c == '/' && !result.empty() && result.back() == '/') {
            continue;
        }
        result += c;
    }
    // At most one slash can be left at the end, so one pop is enough. A path of just "/" becomes
    // empty.
    if (!result.empty() && result.back() == '/') {
        result.pop_back();
    }
    path = std::move(result);
}

void CCmdBase::adjustPath(std::string& path)
{
    g_trace.line(TCSI::kTraceInfo, "CCmdBase::adjustPath orig <", path + ">");
    // Splits at "/" alone, so backslashes must have been normalised before. "MyDesign/rose.exp"
    // becomes "MyDesign/ROSE.EXP" and "usb/a" becomes "USB/A".
    const std::size_t slash = path.find('/');
    if (slash != std::string::npos) {
        std::string first = path.substr(0, slash);
        std::string rest = path.substr(slash + 1);
        if (!keepsCase(first)) {
            SERI::CUtilities::toUpper(first);
        }
        SERI::CUtilities::toUpper(rest);
        path = first + "/" + rest;
    } else if (!keepsCase(path)) {
        SERI::CUtilities::toUpper(path);
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdBase::adjustPath new  <", path + ">");
}

bool CCmdBase::entryExists(const std::string& device, const std::string&, const std::string& name)
{
    // The name has to be given in upper case, since the file names are raised before the
    // comparison: a file rose.exp matches "ROSE.EXP" but not "rose.exp". The second argument plays
    // no part.
    if (device != kUserDesignsDevice) {
        g_trace.line(TCSI::kTraceWarning, "CCmdBase::entryExists: returning always false.");
        return false;
    }
    g_trace.line(TCSI::kTraceInfo, "CCmdBase::entryExists: check if already exists <", name + ">");
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) {
        g_trace.line(TCSI::kTraceError, "CCmdBase::entryExists: error accessing file system.");
        // False therefore also covers the case that the folder could not be looked at.
        return false;
    }
    MMU::CRcPtr<FSAI::IFileEnumerator> enumerator;
    files->createEnumerator(enumerator, kUserDesignsFiles);
    while (enumerator->hasMoreFiles()) {
        FSAI::CFileInfo info;
        enumerator->getNextFile(info);
        std::string fileName = info.name;
        SERI::CUtilities::toUpper(fileName);
        if (fileName == name) {
            return true;
        }
    }
    return false;
}

void CCmdBase::getEntryType(const PCC::CCatalogEntry& entry, std::string& out)
{
    std::string name = entry.getNodeName();
    SERI::CUtilities::toUpper(name);
    // The font flag is tested first, so an alphabet that also has colour information stays an
    // alphabet. A flag that is false, not scalar or without a value falls through to the tests
    // below.
    if (hasProperty(entry, "EBY_IS_FONT_FILE")) {
        const auto parameter = entry.getProperty(PARI::CParamInfo::getId("EBY_IS_FONT_FILE"));
        if (parameter.get() != nullptr) {
            const PARI::VariantConstPtr value = parameter->getValue(kTempLayer, true);
            if (value.get() != nullptr && value->isScalar() && value->getBool()) {
                out = "alphabet";
                return;
            }
        }
    }
    // The name was raised above, so "rose.exp" counts too. The size test keeps size() - 4 from
    // wrapping on short names.
    if (hasProperty(entry, "EBY_DESIGN_COLOR_INFORMATION") ||
        (name.size() >= 4 && name.compare(name.size() - 4, 4, ".EXP") == 0)) {
        out = "design";
    } else if (hasProperty(entry, "SEW_DESIGN_VERSION") || hasProperty(entry, "SEW_COMBINATION_NUMBER")) {
        out = "stiches";
    } else {
        out = "unknown";
    }
}

bool CCmdBase::readItemHeader(BTI::ITypedReader& reader, std::uint32_t& remaining, std::string& tag,
                              std::uint32_t& valueLength)
{
    // The end of the body returns without a trace or a mark, unlike the broken items below.
    if (remaining == 0 || !reader.isOk() || m_bodyBroken) {
        return false;
    }
    std::uint8_t bytes[4];
    // The 8 bytes are the two length fields, the least an item can take.
    if (remaining < 8 || reader.readBytes(bytes, 4) != 4) {
        g_trace.line(TCSI::kTraceError, "Item cut short in the body of command ", getName());
        m_bodyBroken = true;
        return false;
    }
    const std::uint32_t tagLength = CMessage::readLongLE(bytes);
    // Subtracting from remaining cannot wrap after the test above, whereas 8 + tagLength could for
    // a huge length.
    if (tagLength > remaining - 8) {
        g_trace.line(TCSI::kTraceError, "Tag length beyond the body of command ",
                     std::string(getName()) + ": " + std::to_string(tagLength));
        m_bodyBroken = true;
        return false;
    }
    std::string text;
    if (!readText(reader, tagLength, text) || reader.readBytes(bytes, 4) != 4) {
        g_trace.line(TCSI::kTraceError, "Item cut short in the body of command ", getName());
        m_bodyBroken = true;
        return false;
    }
    valueLength = CMessage::readLongLE(bytes);
    // With 30 bytes remaining and a tag of 6, the value may take up to 16. A refused length has
    // already been stored in valueLength, while tag and remaining are still untouched.
    if (valueLength > remaining - 8 - tagLength) {
        g_trace.line(TCSI::kTraceError, "Value length beyond the body of command ",
                     std::string(getName()) + ": " + std::to_string(valueLength));
        m_bodyBroken = true;
        return false;
    }
    // The value is taken off before it is read, so the caller owes the reader exactly valueLength
    // bytes.
    remaining -= 8 + tagLength + valueLength;
    tag = std::move(text);
    return true;
}

bool CCmdBase::readValueText(BTI::ITypedReader& reader, std::uint32_t valueLength, std::string& value)
{
    // Reading into a local text leaves the caller's value unchanged when the frame ends early.
    std::string text;
    if (!readText(reader, valueLength, text)) {
        g_trace.line(TCSI::kTraceError, "Value cut short in the body of command ", getName());
        m_bodyBroken = true;
        return false;
    }
    value = std::move(text);
    return true;
}

bool CCmdBase::readValueLong(BTI::ITypedReader& reader, std::uint32_t valueLength, std::uint32_t& value)
{
    // A value of another length is skipped and the body stays usable: false without m_bodyBroken
    // means just this item failed.
    if (valueLength != 4) {
        skipValue(reader, valueLength);
        return false;
    }
    std::uint8_t bytes[4];
    if (reader.readBytes(bytes, 4) != 4) {
        g_trace.line(TCSI::kTraceError, "Value cut short in the body of command ", getName());
        m_bodyBroken = true;
        return false;
    }
    value = CMessage::readLongLE(bytes);
    return true;
}

bool CCmdBase::readText(BTI::ITypedReader& reader, std::uint32_t length, std::string& text)
{
    constexpr std::uint32_t kBlock = 4096;
    text.clear();
    char block[kBlock];
    while (text.size() < length) {
        // A length of 10000 is read as 4096, 4096 and 1808 bytes; a length of 0 gives an empty
        // text without touching the reader.
        const std::uint32_t wanted = std::min<std::uint32_t>(kBlock, length - static_cast<std::uint32_t>(text.size()));
        const std::int32_t read = reader.readBlock(block, static_cast<std::int32_t>(wanted));
        if (read > 0) {
            text.append(block, static_cast<std::size_t>(read));
        }
        // A short block ends the reading, and text then holds the part that did arrive.
        if (read != static_cast<std::int32_t>(wanted)) {
            return false;
        }
    }
    return true;
}

void CCmdBase::skipValue(BTI::ITypedReader& reader, std::uint32_t valueLength)
{
    // The target is relative to the current position, so this must be called before any byte of
    // the value is read.
    reader.setCurrentPos(static_cast<std::int32_t>(static_cast<std::uint32_t>(reader.getCurrentPos()) + valueLength));
}

void CCmdBase::skipUnknownTag(BTI::ITypedReader& reader, const char* warning, const std::string& tag,
                              std::uint32_t valueLength)
{
    // An unknown item costs a warning and nothing more; the items after it are still read.
    g_trace.line(TCSI::kTraceWarning, warning, tag);
    skipValue(reader, valueLength);
}

} // namespace ADX

// NOTE 1: A frame's length and the lengths of its items are checked against each other, not
// against the bytes that arrived: a frame that claims 1.6 GB and ends after a few bytes made the
// reading of its name or of a value take 1.6 GB at once, which the machine's memory does not have.
// Read in blocks, a text takes only what the frame really brought before it ended.
