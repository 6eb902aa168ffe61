#pragma once
// Runs "NestedCommands" only while it holds the command lock "Id": scripts of any session that
// use the same id run their nested commands one at a time, in the order in which they asked. The
// request waits in the lock's line; the lock is given up when the nested command has ended or
// when the command is terminated, and the command ends as the nested command did. A lock command
// nested in one of the same id runs at once (see the lock manager).
// Thread: as every command; the grant arrives on the session's thread. Owns its nested command
// and its request.
#include "commands/CMDI/core/CCmdLockManager.h"
#include "commands/CMDI/core/ICmdParent.h"

#include <cstdint>
#include <memory>

namespace CMDI {

class CCmdLock : public ICmdParent, public CCmdLockManager::ILockClient {
public:
    static constexpr const char* kClassName = "CCmdLock";
    static void registerClass();

    CCmdLock();
    ~CCmdLock() override;

    const char* getName() const override { return kClassName; }
    // "Id": whole number; "NestedCommands": a nested command. Without it the lock is taken and
    // given up again, and the command succeeds.
    void serialize(SERI::ISerContext& context) override;

    // ILockClient.
    const ICmd& getLockCommand() const override { return *this; }
    void onLockGranted() override;

    // ICmdCB: the nested command's outcome; the lock is given up first.
    void onCmdSuccessful() override;
    void onCmdFailed() override;

protected:
    void doExecute() override;
    void onTerminate() override;
    std::vector<ICmd*> getNestedCommands() const override { return presentOf({m_nestedCommands.get()}); }

private:
    // Leaves the lock's line, or gives the lock up, and deletes the request.
    void release();

    std::int32_t m_id = 0;
    std::unique_ptr<ICmd> m_nestedCommands;
    // The lock of the request below; borrowed from the lock manager, which keeps its locks.
    CCmdLockManager::CLock* m_lock = nullptr;
    // While the lock is held or awaited.
    std::unique_ptr<CCmdLockManager::CCmdLockItem> m_item;
};

} // namespace CMDI
