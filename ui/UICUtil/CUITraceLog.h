#pragma once
// The trace log of the service, setup and exception windows: a list (value model) over a snapshot
// of the records that the trace controller keeps in its log, one entry per record, the newest one
// selected; and two actions for buttons: take a new snapshot, and write the snapshot together with
// every known parameter value to the memory stick ("PC_CARD\log.txt", replaced on each write).
// Life: the owner calls create right after construction (the log then holds a reference on itself
// and on both actions) and terminate instead of deleting it; the last reference deletes it.
// Thread: the UI thread (a snapshot blocks it until the trace controller has filled the list).
#include "messaging/TCSI/CLogEntry.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICUtil {

class CUITraceLog : public UIF::CUIFValueModel, public UICI::IUIThing {
public:
    // The file on the memory stick, below the file access's working root.
    static constexpr const char* kFileName = "PC_CARD\\log.txt";
    // String values and other values' texts are cut to this many characters in the file.
    static constexpr std::size_t kValueLength = 60;

    // One record of the list: shows "<source>/<thread>><text>", active for FatalError and Error,
    // selected for Warning.
    class CTraceEntry : public UIF::CUIFPresentationModel {
    public:
        explicit CTraceEntry(const TCSI::CLogEntry& record);
        ~CTraceEntry() override;
        // Made on the first call over the entry's own copy of the line.
        UIF::IUIFTextProvider* getTextProvider() override;
        bool isActive() override;
        bool isSelected() override;

    private:
        TCSI::CLogEntry m_record;
        UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
    };

    class CActionDoSnapshot : public UICI::IUIAction {
    public:
        // A null log stops the program.
        explicit CActionDoSnapshot(CUITraceLog* log);
        void execute(float argument) override;

    private:
        CUITraceLog* m_log;
    };

    class CActionWriteSnapshotToUSBStick : public UICI::IUIAction {
    public:
        // A null log stops the program.
        explicit CActionWriteSnapshotToUSBStick(CUITraceLog* log);
        void execute(float argument) override;

    private:
        CUITraceLog* m_log;
    };

    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    CUITraceLog() = default;
    ~CUITraceLog() override;

    // Makes both actions and holds a reference on each and on the log itself.
    bool create() override;
    // Lets the actions and the log's own reference go.
    void terminate() override;

    UICI::IUIAction* getDoSnapshotAction() const { return m_snapshotAction; }
    UICI::IUIAction* getWriteSnapshotToUSBStickAction() const { return m_writeAction; }

    // The number of records - 1 (-1 for none); the value is the same, the newest record.
    float getMaximum() override;
    float getMinimum() override;
    float getValue() override;
    // A new entry (no reference taken) with a copy of the record at the index, or null.
    UIF::CUIFPresentationModel* entryForValue(float value) override;

    // Replaces the list by the trace controller's log (empty without one) and notifies.
    void doSnapshot();
    // Writes the parameter values and the snapshot (taken first when the list is empty) to the
    // memory stick; nothing without file access or when the file cannot be written.
    void writeSnapshotToUSBStick();

    const std::vector<TCSI::CLogEntry>& getRecords() const { return m_records; }

    // The 10-character prefix of a record's level in the file.
    static const char* levelPrefix(std::int32_t level);
    // The parameter lines of the file, begin and end marks included.
    static std::vector<std::string> parameterLines();

private:
    std::vector<TCSI::CLogEntry> m_records;
    CActionDoSnapshot* m_snapshotAction = nullptr;
    CActionWriteSnapshotToUSBStick* m_writeAction = nullptr;
};

} // namespace UICUtil
