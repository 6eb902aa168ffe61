#pragma once
// One sewing step as the stitch-pattern processor hands it to the sewing controller: the needle
// position across the seam (upper layer), the fabric feed in X and Y (lower layer), the kind of
// step and the break-at-end information of the combination's last step. Shared by counted pointer
// (DualLayeredCommandPtr); the count is a plain 16-bit field, so a command belongs to the sewing
// controller's thread.
#include "framework/MMU/CRcPtr.h"

#include <cstdint>

namespace USPI {

class IUspDualLayeredCommand;
using DualLayeredCommandPtr = MMU::CRcPtr<IUspDualLayeredCommand>;

class IUspDualLayeredCommand {
public:
    // The kinds of step. The processor's command supplier makes only the first two; the sewing
    // controller converts and sets the others itself.
    enum ECommandType : std::int32_t {
        eSewDualLayered = 10,
        eMoveDualLayered = 11,
        eSewDualLayeredAbsoluteCoord = 20,
        eSewDualLayeredRelativeCoord = 21,
        eMoveDualLayeredAbsoluteCoord = 30,
    };
    // The valid command types are 1 to kMaxCommandType.
    static constexpr std::int32_t kMaxCommandType = 998;

    virtual ~IUspDualLayeredCommand() = default;

    virtual void addRef() = 0;
    // A new command with this one's values; null when the command pool is exhausted.
    virtual DualLayeredCommandPtr clone() const = 0;
    virtual double getNeedleX() const = 0;
    // 1, 2 or 3 (the combination's break-at-end mode) on its last command, else 0.
    virtual std::int32_t getBreakAtEnd() const = 0;
    virtual double getFabricFeedX() const = 0;
    virtual double getFabricFeedY() const = 0;
    virtual float getSpareValue1() const = 0;
    virtual float getSpareValue2() const = 0;
    // True on the commands before a combination end that carries a break-at-end mode.
    virtual bool isBreakAtEndPending() const = 0;
    virtual bool getSpareFlag() const = 0;
    // The needle X the command was built with; setNeedleX leaves it.
    virtual double getNominalNeedleX() const = 0;
    // -1.0 while not set.
    virtual float getOptionalValue() const = 0;
    virtual std::int32_t getCommandType() const = 0;
    // The needle movement from the previous step.
    virtual double getRelativeNeedleX() const = 0;
    // The last release destroys the command; a release without a reference stops the program.
    virtual void release() = 0;
    // The setters store the value as given: the range rules hold only when a command is built.
    virtual void setNeedleX(double needleX) = 0;
    virtual void setBreakAtEnd(std::int32_t breakAtEnd) = 0;
    virtual void setFabricFeedX(double fabricFeedX) = 0;
    virtual void setFabricFeedY(double fabricFeedY) = 0;
    virtual void setBreakAtEndPending(bool pending) = 0;
    virtual void setNominalNeedleX(double needleX) = 0;
    virtual void setOptionalValue(float value) = 0;
    virtual void setCommandType(std::int32_t type) = 0;
    virtual void setRelativeNeedleX(double relativeNeedleX) = 0;
};

} // namespace USPI
