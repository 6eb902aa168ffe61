/*
 * Collects exception messages into a list and serves its entries by 1-based position.
 * onMsgException first filters out the ignored codes, then diverts low memory, and appends what is
 * left to m_entries; confirmAll, run by the OK action, empties the list. m_entries holds one
 * reference per entry, given back when the entry is dropped or confirmed or the model is
 * destroyed. Observers are notified after the list has its new content, so they can read
 * getMaximum and entryForValue at once.
 */
#include "ui/UICUtil/CUIModelExceptions.h"

#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"

#include "messaging/MSBI/CMsgException.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cmath>
#include <cstring>
#include <string>

namespace UICUtil {

namespace {
// Reports the condition list turns into conditions, or that need no entry: condition violation,
// thread break, thread run-out, main drive blocked.
bool exceptionsModelIgnores(std::int32_t code)
{
    return code == 8 || code == 19 || code == 20 || code == 28;
}
} // namespace

CUIModelExceptions::CException::CException(std::int32_t code, std::int32_t severity, const char* text)
    : CUILanguageTextModel(std::string(text != nullptr ? text : "").substr(0, kTextSize - 1).c_str()), m_code(code),
      m_severity(severity)
{
    std::strncpy(m_text, text != nullptr ? text : "", kTextSize - 1);
    // strncpy writes no terminator when the text fills all 99 bytes it may copy, so the last byte
    // is set by hand.
    m_text[kTextSize - 1] = '\0';
}

CUIModelExceptions::CActionConfirmOK::CActionConfirmOK(CUIModelExceptions* model) : m_model(model)
{
    TCSI_ASSERT(model != nullptr);
}

void CUIModelExceptions::CActionConfirmOK::execute(float)
{
    m_model->confirmAll();
}

CUIModelExceptions::CUIModelExceptions(FwThread* thread) : UICI::IUIReactiveAndMsgHandler(thread) {}

CUIModelExceptions::~CUIModelExceptions()
{
    for (CException* entry : m_entries) {
        entry->release();
    }
    if (m_okAction != nullptr) {
        m_okAction->release();
    }
}

bool CUIModelExceptions::create()
{
    UIF::CUIFValueModel::addRef();
    m_okAction = new CActionConfirmOK(this);
    // This reference keeps the action alive until the destructor; the action itself points back to
    // the model without counting it.
    m_okAction->addRef();
    return true;
}

void CUIModelExceptions::terminate()
{
    getThingContainer()->terminate();
    UIF::CUIFValueModel::release();
}

void CUIModelExceptions::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    setAccepted(kMsgException, true);
    handle.reset();
}

void CUIModelExceptions::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    handle.reset();
}

void CUIModelExceptions::destroySelf()
{
    UICI::IUIReactive::terminate();
}

float CUIModelExceptions::getMaximum()
{
    return static_cast<float>(m_entries.size());
}

float CUIModelExceptions::getMinimum()
{
    // An empty list has maximum 0, which lies below this minimum and so leaves no valid position.
    return 1.0f;
}

UIF::CUIFPresentationModel* CUIModelExceptions::entryForValue(float value)
{
    const float position = std::trunc(value);
    // Written as a negated comparison so that NaN is rejected too. With 3 entries, 3.9 truncates
    // to 3 and gives index 2, while 0.5 and 4.0 give null.
    if (!(position >= 1.0f) || position > static_cast<float>(m_entries.size())) {
        return nullptr;
    }
    return m_entries[static_cast<std::size_t>(position) - 1];
}

void CUIModelExceptions::onMsgException(const MSBI::CMsgException& message)
{
    const std::int32_t code = message.getCode();
    if (exceptionsModelIgnores(code)) {
        return;
    }
    if (code == kLowMemoryCode) {
        UIF::CUIFLoadableBitmapProvider::unloadAll();
        UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender::send(kHelpBoxType, std::string(kLowMemoryBoxText));
        return;
    }
    if (m_entries.size() >= kMaxEntries) {
        CException* oldest = m_entries.front();
        // The code is read for the trace before the release below, which may delete the entry.
        g_trace.line(TCSI::kTraceWarning, "CUIModelExceptions: " + std::to_string(kMaxEntries) +
                                              " reports listed, the oldest (code " + std::to_string(oldest->getCode()) +
                                              ") is dropped");
        m_entries.erase(m_entries.begin());
        oldest->release();
    }
    // A report of the machine's own fixed text reads in the current language, also after a later
    // change; one built at run time (with names or numbers in it) has no translation and stays as
    // it came.
    auto* entry = new CException(code, message.getSeverity(), message.getInfo().c_str());
    entry->addRef();
    m_entries.push_back(entry);
    notifyObservers();
}

void CUIModelExceptions::confirmAll()
{
    for (CException* entry : m_entries) {
        entry->release();
    }
    // Pointers whose references are gone must leave the list before observers look at it.
    m_entries.clear();
    notifyObservers();
}

} // namespace UICUtil
