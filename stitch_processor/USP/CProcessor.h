#pragma once
// The stitch-pattern processor (see IProcessor). This form answers the machine's control inputs
// and state outputs from the machine default factory and keeps the parameter observers; it holds
// no combination yet, so it processes nothing and hands out no commands. One instance per
// process, made by the stitch-pattern manager. Thread: the sewing controller's.
#include "stitch_processor/USP/CUspService.h"
#include "stitch_processor/USP/IProcessor.h"

#include <vector>

namespace USP {

class IErrorHandler;
class IMachineDefaultFactory;

class CProcessor : public IProcessor, public CUspService<CProcessor> {
public:
    void addControlInputObserver(Observer* observer) override;
    void addStateOutputObserver(Observer* observer) override;
    void getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId) override;
    void getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                         std::int32_t segment, std::int32_t action) override;
    bool getCurrentScaledExtendY(double& extentY) override;
    void getMachineControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId) override;
    bool reservedQuery(std::int32_t& first, std::int32_t& second, std::int32_t& third) override;
    void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId) override;
    void getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                        std::int32_t segment, std::int32_t action) override;
    std::int32_t getLastPatternIndex() override { return -1; }
    bool getVisualStitchSnapshot(std::int32_t pattern, std::int32_t segment, MSBI::CSewCombinationStitches* stitches,
                                 const PARI::ParameterConstPtr& ranges, bool* inRange, std::int32_t,
                                 std::int32_t) override;
    void getSequenceJumpTarget(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action) override;
    bool isProcessed() override { return false; }
    bool isSidewayMotionRequired() override { return false; }
    bool isSkipOrRotationRequired() override { return false; }
    // Without a combination: error 25 to the error handler, false.
    bool process(bool force) override;
    void removeControlInputObserver(Observer* observer) override;
    void removeStateOutputObserver(Observer* observer) override;
    void reset() override {}
    bool rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action) override;
    bool setControlLinkRange(const PARI::ParameterConstPtr& parameter, bool notify, bool update, bool force) override;
    bool setControlLinkRange(const PARI::ParameterConstPtr& parameter, std::int32_t pattern, std::int32_t segment,
                             std::int32_t action, bool notify, bool update, bool force) override;
    bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, bool notify, bool update, bool force,
                             std::int32_t layer) override;
    bool setControlLinkValue(const PARI::ParameterConstPtr& parameter, std::int32_t pattern, std::int32_t segment,
                             std::int32_t action, bool notify, bool update, bool force, std::int32_t layer) override;
    void setPatternBreakEnabled(bool enabled) override;
    void reinitialize(bool) override {}
    // FIXME: no combination and no sewing walk until the processor processes one; the bookmarks
    // belong to that walk.
    void getCombination(ElementPtr& combination) override;
    IElementPosition* getCurrentPosition() override { return nullptr; }
    void saveSecuringIteratorA() override {}
    void saveSecuringIteratorB() override {}

    static bool isPatternBreakEnabled();
    // Not owned; the processor reports its errors and warnings here.
    void setErrorHandler(IErrorHandler* handler) { m_errorHandler = handler; }
    IErrorHandler* getErrorHandler() const { return m_errorHandler; }
    // Not owned.
    void setMachineDefaultFactory(IMachineDefaultFactory* factory) { m_machineDefaultFactory = factory; }
    IMachineDefaultFactory* getMachineDefaultFactory() const { return m_machineDefaultFactory; }
    const std::vector<Observer*>& getControlInputObservers() const { return m_controlInputObservers; }
    const std::vector<Observer*>& getStateOutputObservers() const { return m_stateOutputObservers; }

private:
    friend class CUspService<CProcessor>;
    CProcessor() = default;

    IErrorHandler* m_errorHandler = nullptr;
    IMachineDefaultFactory* m_machineDefaultFactory = nullptr;
    std::vector<Observer*> m_controlInputObservers;
    std::vector<Observer*> m_stateOutputObservers;
};

} // namespace USP
