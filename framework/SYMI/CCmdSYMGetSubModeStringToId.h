#pragma once
// Script command that turns a sub-mode name into its number: it looks "SubMode" up in the
// sub-mode table and stores the number (-1 for an unknown name) in the session variable named
// by "Id", so that later commands of the script can use it. Fails for an unknown name.
// Thread: the command's session's. Owned by the script that holds it.
#include "commands/CMDI/core/ICmd.h"

#include <string>

namespace SYMI {

class CCmdSYMGetSubModeStringToId : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdSYMGetSubModeStringToId";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdSYMGetSubModeStringToId() = default;

    const char* getName() const override { return kClassName; }
    // "SubMode" (the name to look up), then "Id" (the variable); both texts, both mandatory.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_subMode;
    std::string m_id;
};

} // namespace SYMI
