#pragma once
// A framework thread that the thread manager created for ordinary thread owners, with the list
// of its owners. Owned by the thread manager; the framework thread itself belongs to the
// framework, which ends and deletes it.
#include "framework/THMI/IWorkingThread.h"

#include <cstdint>
#include <string>
#include <vector>

namespace THMI {
class IThreadOwner;
}

namespace THM {

class CConfigurationItem;

class CWorkingThread : public THMI::IWorkingThread {
public:
    // Creates and starts the framework thread with the item's values, then adds the owner.
    CWorkingThread(THMI::IThreadOwner* owner, const CConfigurationItem& item);
    // A working thread that still has owners is a fatal error.
    ~CWorkingThread() override;

    CWorkingThread(const CWorkingThread&) = delete;
    CWorkingThread& operator=(const CWorkingThread&) = delete;

    std::string getName() const override { return m_name; }
    std::uint32_t getOsThreadId() const override;
    std::int32_t getPriority() const override { return m_osPriority; }
    FwThread* getThread() const override { return m_thread; }

    // A thread that is not shareable takes no further owner (fatal error).
    void addOwner(THMI::IThreadOwner* owner, const CConfigurationItem& item);
    // An owner that is not on the thread is a fatal error.
    void removeOwner(THMI::IThreadOwner* owner);
    bool hasNoOwner() const { return m_owners.empty(); }
    bool isShareable() const { return m_shareable; }
    void updateName();

private:
    void attach(THMI::IThreadOwner* owner);

    bool m_shareable;
    std::string m_name;
    std::int32_t m_osPriority;
    FwThread* m_thread = nullptr;
    std::vector<THMI::IThreadOwner*> m_owners;
};

} // namespace THM
