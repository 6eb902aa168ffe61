/*
 * Gives a window its objects in three ways. A get method asks m_app, or a helper held by it, at
 * the time of the call and keeps no copy. A create method hands out a fresh object and keeps no
 * pointer to it, so its lifetime rests with whoever takes a reference. Only the trace log and the
 * service-script list are held here: the log runs from constructor to destructor, while the list
 * appears on the first request and is released in the destructor.
 */
#include "ui/UICSrc/CUICSrcWinService.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSrc/CUIActionSrc.h"
#include "ui/UICUtil/CUITraceLog.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"
#include "ui/UICUtil/models/CUIModelObservables.h"

namespace UICSrc {

CUICSrcWinService::CUICSrcWinService(CUICSrcApp* app) : m_app(app)
{
    // The methods below use the pointer without checking it again. The constructor itself calls
    // nothing on the sub-application.
    TCSI_ASSERT(app != nullptr);
    m_traceLog = new UICUtil::CUITraceLog;
    m_traceLog->create();
}

CUICSrcWinService::~CUICSrcWinService()
{
    m_traceLog->terminate();
    // The list exists only if getModelServiceScripts was called. The release gives back the one
    // reference taken there, so a widget that holds its own reference can still use the list.
    if (m_serviceScripts != nullptr) {
        m_serviceScripts->release();
    }
}

// A plain forward, like the getters below down to getModelHoop: a null from the sub-application
// reaches the caller as null.
UICUtil::CUIActionAlterParameterFactory* CUICSrcWinService::getActionAlterParameterFactory() const
{
    return m_app->getActionAlterParameterFactory();
}
UICUtil::CUIActionParamApplyAndSave* CUICSrcWinService::getActionParamApplyAndSave() const
{
    return m_app->getActionParamApplyAndSave();
}
UICEby::CUIActionEbyCalibrate* CUICSrcWinService::getActionEbyCalibrate() const
{
    return m_app->getActionEbyCalibrate();
}
UICUtil::CUIActionInvokeSYMModeFactory* CUICSrcWinService::getActionInvokeSYMModeFactory() const
{
    return m_app->getActionInvokeSYMModeFactory();
}
// The four scope getters share one return type, so the compiler would accept a swapped pair; the
// number in the name must match the number in the forwarded call.
UICUtil::CUIActionParamResetAllToFactory* CUICSrcWinService::getActionResetToFactoryScope4() const
{
    return m_app->getActionResetToFactoryScope4();
}
UICUtil::CUIActionParamResetAllToFactory* CUICSrcWinService::getActionResetToFactoryScope8() const
{
    return m_app->getActionResetToFactoryScope8();
}
UICUtil::CUIActionParamResetAllToFactory* CUICSrcWinService::getActionResetToFactoryScope16() const
{
    return m_app->getActionResetToFactoryScope16();
}
UICUtil::CUIActionParamResetAllToFactory* CUICSrcWinService::getActionResetToFactoryScope12() const
{
    return m_app->getActionResetToFactoryScope12();
}
UICUtil::CUIActionParamClearSettings* CUICSrcWinService::getActionParamClearSettings() const
{
    return m_app->getActionParamClearSettings();
}
CUICSrcModelZRLDirection* CUICSrcWinService::getModelZRLDirection() const
{
    return m_app->getModelZRLDirection();
}
CUICSrcModelFootControlKickBack* CUICSrcWinService::getModelFootControlKickBack() const
{
    return m_app->getModelFootControlKickBack();
}
CUICSrcModelFootControlPosition* CUICSrcWinService::getModelFootControlPosition() const
{
    return m_app->getModelFootControlPosition();
}
CUICSrcModelStartStep* CUICSrcWinService::getModelStartStep() const
{
    return m_app->getModelStartStep();
}
CUICSrcModelStartStop* CUICSrcWinService::getModelStartStop() const
{
    return m_app->getModelStartStop();
}
CUICSrcModelState* CUICSrcWinService::getModelState() const
{
    return m_app->getModelState();
}
CUICSrcModelStep* CUICSrcWinService::getModelStep() const
{
    return m_app->getModelStep();
}
UICUtil::CUIModelSYMSubMode* CUICSrcWinService::getModelSYMSubMode() const
{
    return m_app->getModelSYMSubMode();
}
UICUtil::CUIVFMActionDelegator* CUICSrcWinService::getVFMActionDelegator() const
{
    return m_app->getVFMActionDelegator();
}
CUICSrcScriptRunner* CUICSrcWinService::getScriptRunner() const
{
    return m_app->getScriptRunner();
}
UICEby::CUICEbyModelHoop* CUICSrcWinService::getModelHoop() const
{
    return m_app->getModelHoop();
}

CUICSrcPTUserConfirmationFactory::CUICSrcActionPTUserOKConfirmation* CUICSrcWinService::getPTActionOK() const
{
    // The factory is asked for anew on each call, so a null result now does not rule out an object
    // later.
    CUICSrcPTUserConfirmationFactory* factory = m_app->getPTUserConfirmationFactory();
    return factory != nullptr ? factory->getActionOK() : nullptr;
}
CUICSrcPTUserConfirmationFactory::CUICSrcActionPTUserCancelConfirmation* CUICSrcWinService::getPTActionCancel() const
{
    CUICSrcPTUserConfirmationFactory* factory = m_app->getPTUserConfirmationFactory();
    return factory != nullptr ? factory->getActionCancel() : nullptr;
}
CUICSrcPTUserConfirmationFactory::CUICSrcModelPTUserOKConfirmation* CUICSrcWinService::getPTModelOK() const
{
    CUICSrcPTUserConfirmationFactory* factory = m_app->getPTUserConfirmationFactory();
    return factory != nullptr ? factory->getModelOK() : nullptr;
}
CUICSrcPTUserConfirmationFactory::CUICSrcModelPTUserCancelConfirmation* CUICSrcWinService::getPTModelCancel() const
{
    CUICSrcPTUserConfirmationFactory* factory = m_app->getPTUserConfirmationFactory();
    return factory != nullptr ? factory->getModelCancel() : nullptr;
}

CUICSrcModelPTStatusFactory::CUICSrcModelPTStatus* CUICSrcWinService::getModelPTStatus(std::int32_t testId) const
{
    CUICSrcModelPTStatusFactory* factory = m_app->getModelPTStatusFactory();
    // Asking is enough to make the lamp: a window can bind the one for id 7 before any report, and
    // a later report for 7 updates that same object.
    return factory != nullptr ? factory->getModel(testId) : nullptr;
}

UICUtil::CUIStorageDeviceCatalog* CUICSrcWinService::getSewCatalog() const
{
    UICSew::CUICSewControl* control = m_app->getSewControl();
    return control != nullptr ? control->getCatalogCategory() : nullptr;
}

// The number travels in a production-test message, while createActionSrcMode sends its number in a
// service-mode message, so the two are not interchangeable although both take a sub mode.
CUIActionPTMode* CUICSrcWinService::createActionPTMode(std::int32_t subMode) const
{
    return new CUIActionPTMode(subMode);
}
CUIActionSrcCommand* CUICSrcWinService::createActionSrcCommand(std::int32_t command) const
{
    return new CUIActionSrcCommand(command);
}
CUIActionSrcMode* CUICSrcWinService::createActionSrcMode(std::int32_t subMode) const
{
    return new CUIActionSrcMode(subMode);
}

// Unlike the create methods that use new directly, this one and the next return null when there is
// no key state factory.
UICUtil::CUIModelKeyState* CUICSrcWinService::createKeyStateModel(std::uint16_t keyCode) const
{
    auto* factory = m_app->getModelKeyStateFactory();
    return factory != nullptr ? factory->createKeyStateModel(keyCode) : nullptr;
}
UICUtil::CUIModelKeyState* CUICSrcWinService::createKeyStateModelForFunction(int functionId) const
{
    auto* factory = m_app->getModelKeyStateFactory();
    return factory != nullptr ? factory->createFunctionKeyStateModel(functionId) : nullptr;
}

UICUtil::CUIModelObservables* CUICSrcWinService::createModelObservables() const
{
    return new UICUtil::CUIModelObservables(nullptr);
}

UICUtil::CUIModelFileContainer* CUICSrcWinService::createModelFileList(const std::string& archive) const
{
    return new UICUtil::CUIModelFileContainer(archive, "*.xml");
}

UICUtil::CUIModelFileContainer* CUICSrcWinService::getModelServiceScripts()
{
    if (m_serviceScripts == nullptr) {
        m_serviceScripts = new UICUtil::CUIModelFileContainer(kServiceScriptsArchive, "*.xml");
        // This reference belongs to the window. Without it, a widget that drops its own could
        // destroy the list and leave m_serviceScripts pointing at freed memory.
        m_serviceScripts->addRef();
    }
    return m_serviceScripts;
}

UICI::CUIParamAdapter* CUICSrcWinService::getParamAdapter(int parameterId)
{
    // The id is cut to 16 bits, so it must lie within 0 to 65535: 65677 would reach parameter 141.
    // The parameter service must already exist when a window asks.
    return m_app->getParameters()->getParamAdapter(static_cast<std::uint16_t>(parameterId));
}

} // namespace UICSrc
