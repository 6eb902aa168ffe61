#include "ui/UICI/IUICMGR.h"

#include "framework/THMI/IWinThread.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/IUIMainApp.h"
#include "ui/UUII/IUUIMGR.h"

namespace UICI {

namespace {

// A handle of a new UI token bound to the phase's token, without callback.
CUIConfirmationTokenHandle uicmgrBoundHandle(const SYMI::CConfirmationTokenPtr& token)
{
    return CUIConfirmationTokenHandle(new CUIConfirmationToken(token, nullptr));
}

} // namespace

void IUICMGR::registerInstance(IUICMGR* manager)
{
    SYMI::CManagerSingleton<IUICMGR>::setInstance(manager);
}

IUICMGR* IUICMGR::getInstance()
{
    return SYMI::CManagerSingleton<IUICMGR>::getInstance();
}

void IUICMGR::doInitialize(Token token)
{
    IUIMainApp* mainApp = getMainApp();
    if (mainApp == nullptr) {
        token->reportFailure();
        return;
    }
    // The platform manager's presence was checked when the relations were resolved.
    if (UUII::IUUIMGR* platform = UUII::IUUIMGR::getInstance(); platform != nullptr) {
        platform->startUIThread();
    }
    FwThread* uiThread = THMI::IWinThread::hasInstance() ? THMI::IWinThread::getInstance()->getThread() : nullptr;
    if (uiThread == nullptr || !mainApp->startOnThread(uiThread)) {
        token->reportFailure();
        return;
    }
    mainApp->initialize(uicmgrBoundHandle(token));
}

void IUICMGR::doCalibrate(Token token)
{
    // The stepper drives calibrate for some tens of milliseconds, while the UI thread waits: the
    // step is confirmed first, so that the main application's use of that time delays no one.
    token = Token();
    if (IUIMainApp* mainApp = getMainApp()) {
        mainApp->onCalibrating();
    }
}

void IUICMGR::doPrepareModeChange(Token token)
{
    IUIMainApp* mainApp = getMainApp();
    if (mainApp == nullptr) {
        token->reportFailure();
        return;
    }
    mainApp->prepareModeChange(uicmgrBoundHandle(token));
}

void IUICMGR::doPrepareTerminate(Token token)
{
    IUIMainApp* mainApp = getMainApp();
    if (mainApp == nullptr) {
        token->reportFailure();
        return;
    }
    mainApp->deInitialize(uicmgrBoundHandle(token));
}

bool IUICMGR::doReadConfiguration()
{
    IUIMainApp* mainApp = getMainApp();
    return mainApp != nullptr && mainApp->readConfiguration();
}

bool IUICMGR::doResolveRelations()
{
    if (UUII::IUUIMGR::getInstance() == nullptr) {
        return false;
    }
    IUIMainApp* mainApp = getMainApp();
    return mainApp != nullptr && mainApp->resolveRelations();
}

void IUICMGR::doStart()
{
    if (IUIMainApp* mainApp = getMainApp(); mainApp != nullptr) {
        mainApp->start();
    }
}

void IUICMGR::doTerminate()
{
    IUIMainApp* mainApp = getMainApp();
    if (mainApp == nullptr) {
        return;
    }
    // A program ended before the initialise step: the tree is bound to the UI thread now, so
    // that the terminate step runs through the statecharts of the application and its things as
    // usual (the things hold references to themselves until then).
    if (!mainApp->isBehaviorStarted()) {
        FwThread* uiThread = THMI::IWinThread::hasInstance() ? THMI::IWinThread::getInstance()->getThread() : nullptr;
        if (uiThread != nullptr) {
            mainApp->startOnThread(uiThread);
        }
    }
    mainApp->terminate();
}

void IUICMGR::onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token)
{
    IUIMainApp* mainApp = getMainApp();
    if (mainApp == nullptr) {
        token->reportFailure();
        return;
    }
    mainApp->enterRunMode(runMode, subMode, uicmgrBoundHandle(token));
}

} // namespace UICI
