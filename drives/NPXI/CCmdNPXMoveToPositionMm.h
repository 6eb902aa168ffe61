#pragma once
// Script command that moves the needle position X to "Mm" (CMsgNPXMoveToPositionMm with
// "Behavior") and waits until the axis reports the position those millimetres convert to. It
// fails while the axis has not reported its mapping. Thread: as every command. Owned by its script,
// or by the CCmdNPXPopPositionMm that made it.
#include "drives/NPXI/ANPXMoveCmd.h"
#include "drives/NPXI/CMsgNPXMoveToPositionMm.h"

#include <cstdint>

namespace NPXI {

class CCmdNPXMoveToPositionMm : public ANPXMoveCmd {
public:
    // The position its pop command makes it from.
    using Position = float;

    static constexpr const char* kClassName = "CCmdNPXMoveToPositionMm";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdNPXMoveToPositionMm();
    explicit CCmdNPXMoveToPositionMm(float mm, std::int32_t behavior = 0);
    ~CCmdNPXMoveToPositionMm() override;

    const char* getName() const override { return kClassName; }
    // "Mm": millimetres, "Behavior": whole number; both optional (0).
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void sendMove(std::int32_t target) override;

private:
    CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmSender m_sender;
    float m_mm = 0;
};

} // namespace NPXI
