#include "ui/UICUtil/models/CUIModelObservables.h"

#include "messaging/TCSI/CObservablesAdmin.h"
#include "messaging/TCSI/TraceLevels.h"
#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace UICUtil {

namespace {
// The prefix of a statechart named by its class, and the archive of the start-up scripts, whose
// name the entries of its scripts leave out.
constexpr const char* kObservablesClassPrefix = "class";
constexpr const char* kObservablesClassWord = "class ";
constexpr const char* kObservablesStartupArchive = "startupscripts.zip|";

bool observablesStartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}
} // namespace

CUIModelObservables::CObservable::CObservable(std::string text) : m_text(std::move(text)) {}

CUIModelObservables::CObservable::~CObservable()
{
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
}

UIF::IUIFTextProvider* CUIModelObservables::CObservable::getTextProvider()
{
    if (m_textProvider == nullptr) {
        // Reads the text in place: it never changes while the entry lives.
        m_textProvider = new UIF::CUIFSimpleTextProvider(m_text.c_str(), false);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

CUIModelObservables::CUIModelObservables(const char* filter) : m_filter(filter != nullptr ? filter : "") {}

CUIModelObservables::~CUIModelObservables()
{
    clearObservables();
}

UIF::CUIFPresentationModel* CUIModelObservables::entryForValue(float value)
{
    const float index = std::trunc(value);
    if (!(index >= 0.0f) || index >= static_cast<float>(m_entries.size())) {
        return nullptr;
    }
    return m_entries[static_cast<std::size_t>(index)];
}

UIF::IUIFTextProvider* CUIModelObservables::getTextProvider()
{
    if (m_filter.empty() || m_entries.empty()) {
        return nullptr;
    }
    return m_entries.front()->getTextProvider();
}

void CUIModelObservables::prepareWidget(UIF::CUIFWidget*)
{
    if (m_started) {
        return;
    }
    m_started = true;
    refresh();
    // Screens from the machine root decide how many such models live at once: with every message
    // timer of the process running, the list keeps its first state.
    if (!tryStartCyclicTimer(kRefreshMs)) {
        g_trace.line(TCSI::kTraceError, "CUIModelObservables: no free message timer, the list is not refreshed");
    }
}

void CUIModelObservables::refresh()
{
    clearObservables();
    TCSI::CObservablesAdmin* admin = TCSI::CObservablesAdmin::getInstance();
    admin->writeValueObservables(*this);
    admin->writeReactiveObservables(*this);
    notifyObservers();
}

void CUIModelObservables::onTimeout(MSGI::CMsgTimer*)
{
    refresh();
}

void CUIModelObservables::clearObservables()
{
    std::vector<CObservable*> entries;
    entries.swap(m_entries);
    for (CObservable* entry : entries) {
        entry->release();
    }
    m_pendingLine.clear();
}

void CUIModelObservables::appendEntry()
{
    auto* entry = new CObservable(std::move(m_pendingLine));
    entry->addRef();
    m_entries.push_back(entry);
    m_pendingLine.clear();
}

BTI::ITypedWriter& CUIModelObservables::writeString(const std::string& value)
{
    if (m_pendingLine.empty()) {
        // A record's first string is its name: the start of a line, or of a record the filter drops.
        if (m_filter.empty() || m_filter == value) {
            m_pendingLine = value;
        }
        return *this;
    }
    const std::size_t archivePrefix = std::char_traits<char>::length(kObservablesStartupArchive);
    if (observablesStartsWith(m_pendingLine, kObservablesClassPrefix)) {
        // Named by its class: the state alone says enough.
        m_pendingLine = observablesStartsWith(value, kObservablesClassWord)
                            ? value.substr(std::char_traits<char>::length(kObservablesClassWord))
                            : value;
    } else if (observablesStartsWith(m_pendingLine, kObservablesStartupArchive)) {
        m_pendingLine = m_pendingLine.substr(archivePrefix) + ": " + value;
    } else {
        m_pendingLine += ": " + value;
    }
    appendEntry();
    return *this;
}

void CUIModelObservables::completeWithNumber(const char* format, double value, bool integral, long long whole)
{
    if (m_pendingLine.empty()) {
        return;
    }
    char text[64];
    if (integral) {
        std::snprintf(text, sizeof text, format, static_cast<int>(whole));
    } else {
        std::snprintf(text, sizeof text, format, value);
    }
    m_pendingLine += text;
    appendEntry();
}

BTI::ITypedWriter& CUIModelObservables::writeUShort(std::uint16_t value)
{
    completeWithNumber(": %d", 0.0, true, value);
    return *this;
}

BTI::ITypedWriter& CUIModelObservables::writeULong(std::uint32_t value)
{
    // Shown as the machine's monitor shows it: the 32 bits as a signed number.
    completeWithNumber(": %d", 0.0, true, static_cast<std::int32_t>(value));
    return *this;
}

BTI::ITypedWriter& CUIModelObservables::writeShort(std::int16_t value)
{
    completeWithNumber(": %d", 0.0, true, value);
    return *this;
}

BTI::ITypedWriter& CUIModelObservables::writeLong(std::int32_t value)
{
    completeWithNumber(": %d", 0.0, true, value);
    return *this;
}

BTI::ITypedWriter& CUIModelObservables::writeFloat(float value)
{
    completeWithNumber(": %f", static_cast<double>(value), false, 0);
    return *this;
}

BTI::ITypedWriter& CUIModelObservables::writeDouble(double value)
{
    completeWithNumber(": %f", value, false, 0);
    return *this;
}

} // namespace UICUtil
