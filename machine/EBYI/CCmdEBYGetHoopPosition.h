#pragma once
// Script command: asks the registered hoop interface for the position that "CmdId" selects (0, 1,
// 2, 4, 5 while the hoop is valid; 6 always) and sends it as CMsgEBYHoopPosition, then succeeds.
// Fails without a hoop interface, for an invalid hoop, for "CmdId" 3 and for values outside 0 to 6.
// Thread: as every command. Owned by the script that holds it.
#include "commands/CMDI/core/ICmd.h"
#include "machine/EBYI/CMsgEBYHoopPosition.h"

#include <cstdint>

namespace EBYI {

class CCmdEBYGetHoopPosition : public CMDI::ICmd, public CMsgEBYHoopPosition::CMsgEBYHoopPositionSender {
public:
    static constexpr const char* kClassName = "CCmdEBYGetHoopPosition";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdEBYGetHoopPosition();
    ~CCmdEBYGetHoopPosition() override;

    const char* getName() const override { return kClassName; }
    // "CmdId": a whole number.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::int32_t m_cmdId = 0;
};

} // namespace EBYI
