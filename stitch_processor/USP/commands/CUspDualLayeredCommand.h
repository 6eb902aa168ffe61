#pragma once
// The dual-layered command of the processor (see USPI::IUspDualLayeredCommand): built by the
// command supplier and the facade, one per stitch while sewing, from a paged pool of the class's
// own so that the per-stitch allocation stays off the general heap. Thread: the sewing
// controller's; the count is a plain 16-bit field without locking.
#include "framework/MMU/PooledClass.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"

#include <cstdint>

namespace USP {

class CUspDualLayeredCommand : public USPI::IUspDualLayeredCommand {
public:
    // Fabric feeds outside -1000 to 1000 (or not a number) become 0.0 with a Warning; a command
    // type outside 1 to 998 is a programming error (assertion).
    CUspDualLayeredCommand(std::int32_t type, double needleX, double relativeNeedleX, double fabricFeedY,
                           double fabricFeedX);
    // Destroying a command that is still referenced is a programming error (assertion).
    ~CUspDualLayeredCommand() override;
    CUspDualLayeredCommand(const CUspDualLayeredCommand&) = delete;
    CUspDualLayeredCommand& operator=(const CUspDualLayeredCommand&) = delete;

    MMU_PAGED_POOLED_CLASS

    // A new pooled command with these values, counted once by the pointer.
    static USPI::DualLayeredCommandPtr create(std::int32_t type, double needleX, double relativeNeedleX,
                                              double fabricFeedY, double fabricFeedX);

    void addRef() override;
    USPI::DualLayeredCommandPtr clone() const override;
    double getNeedleX() const override { return m_needleX; }
    std::int32_t getBreakAtEnd() const override { return m_breakAtEnd; }
    double getFabricFeedX() const override { return m_fabricFeedX; }
    double getFabricFeedY() const override { return m_fabricFeedY; }
    float getSpareValue1() const override { return m_spareValue1; }
    float getSpareValue2() const override { return m_spareValue2; }
    bool isBreakAtEndPending() const override { return m_breakAtEndPending; }
    bool getSpareFlag() const override { return m_spareFlag; }
    double getNominalNeedleX() const override { return m_nominalNeedleX; }
    float getOptionalValue() const override { return m_optionalValue; }
    std::int32_t getCommandType() const override { return m_commandType; }
    double getRelativeNeedleX() const override { return m_relativeNeedleX; }
    void release() override;
    void setNeedleX(double needleX) override { m_needleX = needleX; }
    void setBreakAtEnd(std::int32_t breakAtEnd) override { m_breakAtEnd = breakAtEnd; }
    void setFabricFeedX(double fabricFeedX) override { m_fabricFeedX = fabricFeedX; }
    void setFabricFeedY(double fabricFeedY) override { m_fabricFeedY = fabricFeedY; }
    void setBreakAtEndPending(bool pending) override { m_breakAtEndPending = pending; }
    void setNominalNeedleX(double needleX) override { m_nominalNeedleX = needleX; }
    void setOptionalValue(float value) override { m_optionalValue = value; }
    void setCommandType(std::int32_t type) override { m_commandType = type; }
    void setRelativeNeedleX(double relativeNeedleX) override { m_relativeNeedleX = relativeNeedleX; }

    std::uint16_t getRefCount() const { return m_refCount; }

private:
    struct CopyTag {};
    // Takes the source's values without the range checks of a new command.
    CUspDualLayeredCommand(const CUspDualLayeredCommand& source, CopyTag);

    double m_needleX;
    std::int32_t m_breakAtEnd = 0;
    double m_fabricFeedX;
    double m_fabricFeedY;
    float m_spareValue1 = 0.0f;
    float m_spareValue2 = 0.0f;
    bool m_breakAtEndPending = false;
    bool m_spareFlag = false;
    double m_nominalNeedleX;
    float m_optionalValue = -1.0f;
    std::int32_t m_commandType;
    double m_relativeNeedleX;
    std::uint16_t m_refCount = 0;
};

} // namespace USP
