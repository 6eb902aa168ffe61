#pragma once
// Script command that takes the oldest position that CCmdNPXPushPositionMm stored in the session
// and moves the needle position X there with a nested CCmdNPXMoveToPositionMm carrying its
// "Behavior", waiting until that one ends; it succeeds also when the move failed (see
// APopPositionCmd). Thread: as every command. Owned by its script.
#include "commands/CMDI/core/APopPositionCmd.h"
#include "drives/NPXI/CCmdNPXMoveToPositionMm.h"
#include "drives/NPXI/CCmdNPXPushPositionMm.h"

#include <cstdint>
#include <memory>

namespace NPXI {

class CCmdNPXPopPositionMm
    : public CMDI::APopPositionCmd<CCmdNPXPushPositionMm::CNPXPositionContext, CCmdNPXMoveToPositionMm> {
public:
    static constexpr const char* kClassName = "CCmdNPXPopPositionMm";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdNPXPopPositionMm();
    ~CCmdNPXPopPositionMm() override;

    const char* getName() const override { return kClassName; }
    // "Behavior": whole number, optional (0).
    void serialize(SERI::ISerContext& context) override;

protected:
    std::unique_ptr<CCmdNPXMoveToPositionMm> makeMove(const float& mm) override;

private:
    std::int32_t m_behavior = 0;
};

} // namespace NPXI
