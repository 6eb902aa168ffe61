#pragma once
// The live state of the system's observables as a list: one entry per observable, "<name>: <value>"
// for the monitored variables and the heap observer, "<name>: <state>" for the statecharts (the
// state alone for one named by its class) and "<script>: <command>" for the script executers. It
// collects them by letting the observables administrator write every observable into the model,
// which is a typed writer for that purpose. With a filter name it lists only the observable of that
// name and answers its text as its own (a label shows one value so). The list is built on the
// first draw of a widget bound to the model and rebuilt every second after that (kept as first
// built, with an Error trace, while every message timer of the process runs).
// Life: counted; the entries are counted as well. Thread: the framework thread that makes it (the
// UI thread), where its timer ticks and where the administrator's writes arrive.
#include "framework/BTI/ITypedWriter.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICUtil {

class CUIModelObservables : public UIF::CUIFValueModel,
                            public BTI::ITypedWriter,
                            public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // The rebuild period while the list is shown.
    static constexpr std::uint32_t kRefreshMs = 1000;

    // One entry: its text, answered by a text provider made on first request.
    class CObservable : public UIF::CUIFDefaultPresentationModel {
    public:
        explicit CObservable(std::string text);
        ~CObservable() override;

        UIF::IUIFTextProvider* getTextProvider() override;
        const std::string& getText() const { return m_text; }

    private:
        std::string m_text;
        UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
    };

    // A null or empty filter lists every observable.
    explicit CUIModelObservables(const char* filter);
    ~CUIModelObservables() override;

    // Value model: the entries 0 .. count - 1; no entry is ever selected.
    float getMaximum() override { return static_cast<float>(m_entries.size()) - 1.0f; }
    float getMinimum() override { return 0.0f; }
    float getValue() override { return -1.0f; }
    // The entry at the index value (truncated), or null.
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    // With a filter, the first entry's text provider (null without an entry); else null.
    UIF::IUIFTextProvider* getTextProvider() override;
    // The first draw builds the list and starts the refresh timer; later draws do nothing.
    void prepareWidget(UIF::CUIFWidget* widget) override;

    // Rebuilds the list from the administrator and notifies the observers.
    void refresh();
    void onTimeout(MSGI::CMsgTimer* message) override;

    std::size_t getEntryCount() const { return m_entries.size(); }

    // Typed writer: strings and numbers make up the entries; everything else is ignored.
    void flush() override {}
    std::int32_t getCurrentPos() const override { return 0; }
    bool isOk() const override { return true; }
    BTI::ITypedWriter& writeUChar(unsigned char) override { return *this; }
    BTI::ITypedWriter& writeByteArray(const BTI::CByteArray&) override { return *this; }
    BTI::ITypedWriter& writeUShort(std::uint16_t value) override;
    BTI::ITypedWriter& writeULong(std::uint32_t value) override;
    BTI::ITypedWriter& writeString(const std::string& value) override;
    BTI::ITypedWriter& writeShort(std::int16_t value) override;
    BTI::ITypedWriter& writeLong(std::int32_t value) override;
    BTI::ITypedWriter& writeFloat(float value) override;
    BTI::ITypedWriter& writeDouble(double value) override;
    BTI::ITypedWriter& writeChar(char) override { return *this; }
    void setCurrentPos(std::int32_t) override {}
    void writeBlock(const char*, std::int32_t) override {}
    void writeBytes(const std::uint8_t*, std::int32_t) override {}

private:
    void clearObservables();
    // Appends the value's text to the pending line and makes the entry; a value without a
    // pending line belongs to a dropped record (or is an id) and is dropped.
    void completeWithNumber(const char* format, double value, bool integral, long long whole);
    void appendEntry();

    std::string m_filter;
    bool m_started = false;
    std::string m_pendingLine;
    std::vector<CObservable*> m_entries;
};

} // namespace UICUtil
