#pragma once
// The update package's message boxes: each call sends one box (bus message 36) with one of the
// package's text keys. The boxes that wait for an answer get an id that the sender keeps, so that
// the controller knows which answer (bus message 37) is meant. Thread: the update controller's,
// and the persistence manager's for the box that follows a stored configuration; the kept id is
// atomic for that reason. Owned by the update controller.
#include <atomic>
#include <cstdint>

namespace AUC {

class CAUCMessageBoxSender {
public:
    // Boxes that wait for an answer, of the given kind; the id is kept.
    void showInvalidFiles(std::int32_t kind);
    void showInsufficientMemory(std::int32_t kind);
    void showNoMemoryStick(std::int32_t kind);
    // Boxes of kind 0 that only inform; their ids are not kept.
    void showSwUpdateFailed();
    void showUpdateSucceeded();
    void showRestoreFailed();

    // The id of the last box that waits for an answer; 0 before the first.
    std::uint32_t getMessageBoxId() const { return m_boxId.load(); }

private:
    void showWithId(std::int32_t kind, const char* textKey);

    std::atomic<std::uint32_t> m_boxId{0};
};

// Tells the user that the machine could not restart itself (a box of kind 0 with a text of its
// own, no text key).
void showResetMachineFailed();

// Tells the log that the memory stick may be taken out (Info, category Manual, on "AUC").
void removePlugInMemoryStick();

} // namespace AUC
