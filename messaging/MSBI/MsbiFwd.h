/*
 * Lets a header name bus types in pointers, references and function signatures without including
 * their definitions. Code that creates a message, calls its members or converts it to its base
 * class needs the full definition.
 */
#pragma once
// Forward declarations of the bus messages, for the headers that only pass them around.

namespace MSBI {

class IMsg;
class CMsg;
class IMsgBus;
class IMsgHandler;

// These match the message operations of IMsgHandler, whose header relies on this list; an
// operation for a new message class needs its name declared here too.
class CMsgAllowChangeRunMode;
class CMsgAppModeStarted;
class CMsgEbyLoadStitchData;
class CMsgEbyRecalculateStitchData;
class CMsgEbyRecalculateStitchDataAbort;
class CMsgEbyRecalculateStitchDataProgress;
class CMsgEbyRecalculateStitchDataResult;
class CMsgEnterEmbroideryMode;
class CMsgEnterInitialMode;
class CMsgEnterPreviousMode;
class CMsgEnterPreviousRunMode;
class CMsgEnterProductionTestMode;
class CMsgEnterServiceMode;
class CMsgEnterSetupMode;
class CMsgEnterSewingMode;
class CMsgEnterStitchRegulatorMode;
class CMsgException;
class CMsgPTStatus;
class CMsgPTUserConfirmed;
class CMsgSewLoadAndInsertCombination;
class CMsgSewLoadCombinationAndReplacePattern;
class CMsgSewLoadNewCombination;
class CMsgSewRemovePatternFromCombination;
class CMsgSewResetStitchSettings;
class CMsgSewRewindToStart;
class CMsgSewSaveCombination;
class CMsgSewSaveStitchSettings;
class CMsgSewStitchSnapShot;
class CMsgSimEncoderValueChanged;
class CMsgSimKeyPressed;
class CMsgSimKeyReleased;
class CMsgSrcCommand;
class CMsgSrcResponse;
class CMsgSystemInitialized;
class CMsgTerminateSystem;
class CMsgUIMessageBox;
class CMsgUIMessageBoxResult;

} // namespace MSBI
