#pragma once
// Makes fixed change and increment actions for the service and setup screens, for example the
// eight direction buttons of a correction offset (one or two parameters stepped at once). Unlike
// the change and increment actions of the thing tree, these have no enabled state: they act
// whenever they are triggered. The factory lives in its owner's thing tree and deletes itself at
// terminate; the actions it made live on in the widgets that hold them.
// Thread: the UI thread.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

#include <cstdint>

namespace UICUtil {

class CUIActionAlterParameterFactory : public UICI::IUIThing {
public:
    class CActionChangeParameter;
    class CActionIncrementParameter;

    CUIActionAlterParameterFactory() = default;

    bool resolveRelations() override { return true; }
    // Deletes the factory.
    void terminate() override;

    // New actions that nobody references yet.
    UICI::IUIAction* createChangeParameterAction(std::int32_t parameterId, float value);
    // A second id of -1 steps one parameter only.
    UICI::IUIAction* createIncrementParameterAction(std::int32_t firstId, float firstStep, std::int32_t secondId,
                                                    float secondStep);
};

// Asks for a fixed value of one parameter: bool (value > 0) or long (truncated) for parameters of
// those types, a float for any other.
class CUIActionAlterParameterFactory::CActionChangeParameter
    : public UICI::IUIAction,
      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    CActionChangeParameter(std::int32_t parameterId, float value) : m_parameterId(parameterId), m_value(value) {}
    void execute(float argument) override;

private:
    std::int32_t m_parameterId;
    float m_value;
};

// Steps one or two parameters, each by its own step: a long parameter by the step truncated, any
// other by the float step. An id of -1 is skipped.
class CUIActionAlterParameterFactory::CActionIncrementParameter
    : public UICI::IUIAction,
      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    CActionIncrementParameter(std::int32_t firstId, std::int32_t secondId, float firstStep, float secondStep)
        : m_firstId(firstId), m_secondId(secondId), m_firstStep(firstStep), m_secondStep(secondStep)
    {
    }
    void execute(float argument) override;

private:
    void step(std::int32_t id, float step);

    std::int32_t m_firstId;
    std::int32_t m_secondId;
    float m_firstStep;
    float m_secondStep;
};

} // namespace UICUtil
