#pragma once
// Script command that takes the oldest position that CCmdFFXPushPositionMm stored in the session
// and moves the fabric feed X there with a nested CCmdFFXSetWorkFeedMm, waiting until that one
// ends; it succeeds also when the move failed (see APopPositionCmd).
// Thread: as every command. Owned by its script.
#include "commands/CMDI/core/APopPositionCmd.h"
#include "drives/FFXI/CCmdFFXPushPositionMm.h"
#include "drives/FFXI/CCmdFFXSetWorkFeedMm.h"

namespace FFXI {

class CCmdFFXPopPositionMm
    : public CMDI::APopPositionCmd<CCmdFFXPushPositionMm::CFFXPositionContext, CCmdFFXSetWorkFeedMm> {
public:
    static constexpr const char* kClassName = "CCmdFFXPopPositionMm";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdFFXPopPositionMm();
    ~CCmdFFXPopPositionMm() override;

    const char* getName() const override { return kClassName; }
    // No attributes.
    void serialize(SERI::ISerContext& context) override;
};

} // namespace FFXI
