#pragma once
// A receiver of bus messages: it names itself, tells which message numbers it accepts and has one
// operation per bus message, each doing nothing unless overridden. The bus calls dispatchMsg on
// its own thread for every accepted message; a message's accept calls the operation of its class.
#include "messaging/MSBI/MsbiFwd.h"

#include <cstdint>

namespace MSBI {

class IMsgHandler {
public:
    virtual ~IMsgHandler() = default;

    // Called by the bus, on the bus's thread, for every message the handler accepts.
    virtual void dispatchMsg(const IMsg& message) = 0;
    // The handler's name for traces.
    virtual const char* getHandlerName() const = 0;
    virtual bool accepts(const IMsg& message) const = 0;
    virtual bool acceptsId(std::int32_t id) const = 0;

    virtual void onMsgAllowChangeRunMode(const CMsgAllowChangeRunMode&) {}
    virtual void onMsgAppModeStarted(const CMsgAppModeStarted&) {}
    virtual void onMsgEbyLoadStitchData(const CMsgEbyLoadStitchData&) {}
    virtual void onMsgEbyRecalculateStitchData(const CMsgEbyRecalculateStitchData&) {}
    virtual void onMsgEbyRecalculateStitchDataAbort(const CMsgEbyRecalculateStitchDataAbort&) {}
    virtual void onMsgEbyRecalculateStitchDataProgress(const CMsgEbyRecalculateStitchDataProgress&) {}
    virtual void onMsgEbyRecalculateStitchDataResult(const CMsgEbyRecalculateStitchDataResult&) {}
    virtual void onMsgEnterEmbroideryMode(const CMsgEnterEmbroideryMode&) {}
    virtual void onMsgEnterInitialMode(const CMsgEnterInitialMode&) {}
    virtual void onMsgEnterPreviousMode(const CMsgEnterPreviousMode&) {}
    virtual void onMsgEnterPreviousRunMode(const CMsgEnterPreviousRunMode&) {}
    virtual void onMsgEnterProductionTestMode(const CMsgEnterProductionTestMode&) {}
    virtual void onMsgEnterServiceMode(const CMsgEnterServiceMode&) {}
    virtual void onMsgEnterSetupMode(const CMsgEnterSetupMode&) {}
    virtual void onMsgEnterSewingMode(const CMsgEnterSewingMode&) {}
    virtual void onMsgEnterStitchRegulatorMode(const CMsgEnterStitchRegulatorMode&) {}
    virtual void onMsgException(const CMsgException&) {}

    // The bus's answers to subscribe and unsubscribe: false when the handler was subscribed
    // already, or was not subscribed. Called on the subscribing thread with the bus's
    // subscription guard held.
    virtual void onMsgHandlerSubscribed(bool) {}
    virtual void onMsgHandlerUnsubscribed(bool) {}

    virtual void onMsgPTStatus(const CMsgPTStatus&) {}
    virtual void onMsgPTUserConfirmed(const CMsgPTUserConfirmed&) {}
    virtual void onMsgSewLoadAndInsertCombination(const CMsgSewLoadAndInsertCombination&) {}
    virtual void onMsgSewLoadCombinationAndReplacePattern(const CMsgSewLoadCombinationAndReplacePattern&) {}
    virtual void onMsgSewLoadNewCombination(const CMsgSewLoadNewCombination&) {}
    virtual void onMsgSewRemovePatternFromCombination(const CMsgSewRemovePatternFromCombination&) {}
    virtual void onMsgSewResetStitchSettings(const CMsgSewResetStitchSettings&) {}
    virtual void onMsgSewRewindToStart(const CMsgSewRewindToStart&) {}
    virtual void onMsgSewSaveCombination(const CMsgSewSaveCombination&) {}
    virtual void onMsgSewSaveStitchSettings(const CMsgSewSaveStitchSettings&) {}
    virtual void onMsgSewStitchSnapShot(const CMsgSewStitchSnapShot&) {}
    virtual void onMsgSimEncoderValueChanged(const CMsgSimEncoderValueChanged&) {}
    virtual void onMsgSimKeyPressed(const CMsgSimKeyPressed&) {}
    virtual void onMsgSimKeyReleased(const CMsgSimKeyReleased&) {}
    virtual void onMsgSrcCommand(const CMsgSrcCommand&) {}
    virtual void onMsgSrcResponse(const CMsgSrcResponse&) {}
    virtual void onMsgSystemInitialized(const CMsgSystemInitialized&) {}
    virtual void onMsgTerminateSystem(const CMsgTerminateSystem&) {}
    virtual void onMsgUIMessageBox(const CMsgUIMessageBox&) {}
    virtual void onMsgUIMessageBoxResult(const CMsgUIMessageBoxResult&) {}

    virtual void setAccepted(std::int32_t id, bool accepted) = 0;

protected:
    IMsgHandler() = default;
    IMsgHandler(const IMsgHandler&) = default;
    IMsgHandler& operator=(const IMsgHandler&) = default;
};

} // namespace MSBI
