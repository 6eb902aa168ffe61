#pragma once
// Deletes the user's personal sewing programs when a factory reset that covers them runs: the
// reset sets the action's application scope first, and only scopes 8 and 12 delete. The
// combination catalog is emptied of its thumbnails instead of deleted while the setup
// sub-application has not initialised yet.
// Thread: the UI thread. Counted: the thing tree holds its reference from create to terminate.
// The two catalog views are borrowed; either may be null.
#include "parameters/PARI/IAppScope.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

#include <cstdint>

namespace UICUtil {
class CUIStorageDeviceCatalog;
} // namespace UICUtil

namespace UICStp {

class CUIActionStpDeletePersonalSewingProgram : public UICI::IUIThing, public UICI::IUIAction, public PARI::IAppScope {
public:
    // The scopes of the factory resets that include the personal programs.
    static constexpr std::int32_t kScopeSewing = 8;
    static constexpr std::int32_t kScopeBoth = 12;

    CUIActionStpDeletePersonalSewingProgram(UICUtil::CUIStorageDeviceCatalog* personal,
                                            UICUtil::CUIStorageDeviceCatalog* combination);

    // Takes a reference on the action.
    bool create() override;
    bool resolveRelations() override { return true; }
    // Lets go of the reference taken by create.
    void terminate() override;

    // The argument is not used.
    void execute(float argument) override;

    void setScope(std::int32_t mask) override { m_scope = mask; }
    std::int32_t getScope() const { return m_scope; }

private:
    // None until a reset tells it: an action run without a reset deletes nothing.
    std::int32_t m_scope = 0;
    UICUtil::CUIStorageDeviceCatalog* m_combination;
    UICUtil::CUIStorageDeviceCatalog* m_personal;
};

} // namespace UICStp
