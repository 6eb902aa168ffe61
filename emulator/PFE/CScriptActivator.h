#pragma once
// Runs command scripts when emulated digital inputs take given values: each activation watches
// one input by polling it every 200 ms and runs its script on every change into its value (not
// while the value stays; a change shorter than a poll is not seen). The value present when the
// activation starts runs nothing. The emulator listener makes the activator; the machine's
// configuration holds no activations, so readConfiguration reads nothing, but an activator read
// from a "PFE_ScriptActivator" object drives its activations as described.
// Thread: an activation runs on the framework thread that made it (polling, reads of the input,
// the start of the script); start and stop may come from any thread.
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace CMDI {
class CCmdExecuter;
}

namespace IOPI {
class IDigitalInput;
}

namespace PFE {

class CScriptActivation_ROOT;
class CScriptActivation_idle;
class CScriptActivation_observingIOPoint;

class CScriptActivator : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    class CScriptActivation;

    CScriptActivator() = default;
    ~CScriptActivator() override;
    CScriptActivator(const CScriptActivator&) = delete;
    CScriptActivator& operator=(const CScriptActivator&) = delete;

    // Succeeds and reads nothing: the machine configures no activations.
    bool readConfiguration() { return true; }

    const std::vector<CScriptActivation*>& getActivations() const { return m_activations; }

    // SERI::IComplexType: "PFE_ScriptActivator", object id 1, the collection "ScriptActivations".
    const char* getName() const override { return "PFE_ScriptActivator"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return 1; }
    void setObjectId(std::uint16_t) override {}

    // SERI::IComplexTypeFactory: "PFE_ScriptActivation" makes a new activation on the calling
    // framework thread; any other name is traced and makes nothing.
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

private:
    void clear();

    std::vector<CScriptActivation*> m_activations;
};

class CScriptActivator::CScriptActivation : public FwReactive, public SERI::IComplexType {
public:
    static constexpr std::int32_t kPollPeriodMs = 200;

    // Binds the activation to the calling framework thread (not the framework's main thread:
    // assertion) and rests it in idle.
    CScriptActivation();
    // Terminates the executer.
    ~CScriptActivation() override;

    // Post evPFEStart or evPFEStop to the activation; a refused post is a fatal error.
    void start();
    void stop();

    const std::string& getPointId() const { return m_pointId; }
    std::uint32_t getValue() const { return m_value; }
    const std::string& getScriptName() const { return m_scriptName; }
    void configure(const std::string& pointId, std::uint32_t value, const std::string& scriptName);

    // SERI::IComplexType: "PFE_ScriptActivation", object id 1; "PointId", "Value", "ScriptName".
    const char* getName() const override { return "PFE_ScriptActivation"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return 1; }
    void setObjectId(std::uint16_t) override {}

    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onObserving(std::int32_t eventId);
    void enterObserving();
    void exitObserving();

private:
    // Finds the input, opens it, makes the executer and loads the script; remembers the input's
    // present value.
    void connectPoint();
    // Runs the script when the input changed into the configured value.
    void pollPoint();

    std::string m_pointId;
    std::uint32_t m_value = 0;
    std::string m_scriptName;
    std::uint32_t m_lastValue = 0;
    IOPI::IDigitalInput* m_point = nullptr;
    CMDI::CCmdExecuter* m_executer = nullptr;
    std::unique_ptr<CScriptActivation_ROOT> m_root;
    std::unique_ptr<CScriptActivation_idle> m_idle;
    std::unique_ptr<CScriptActivation_observingIOPoint> m_observing;
};

} // namespace PFE
