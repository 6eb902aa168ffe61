#pragma once
// An exception observer. The exception manager's registration server calls handle for every
// exception it propagates; the observer decides on which thread it then calls the exception's
// accept, which calls the operation for the exception's class. Every per-type operation hands
// the exception to onException by default, which does nothing: an observer overrides the types it
// cares about and, for everything else, onException. Types without a class of their own yet take
// the base.
namespace EXMI {

class IException;
class CKVD_Abort;
class CKVD_DataError;
class CKVD_DataNotFound;
class CKVD_HwError;
class CKVD_Info;
class CKVD_LowMemory;
class CKVD_MainDriveBlocked;
class CKVD_MemoryPoolEmpty;
class CKVD_MemoryPoolLow;
class CKVD_OutOfMemory;
class CKVD_SerialBufferOverflow;
class CKVD_ThreadBreak;
class CKVD_ThreadWatchdogDeadlineMissed;
class CMDC_NotReachable;
class CSWC_UnsuportedFunction;

class IExceptionHandler {
public:
    virtual ~IExceptionHandler() = default;

    // On the registration server's thread.
    virtual void handle(IException* exception) = 0;

    virtual void onEMM_Busy(IException* exception);
    virtual void onEMM_HwError(IException* exception);
    virtual void onEMM_NotAvailable(IException* exception);
    virtual void onException(IException*) {}
    virtual void onMDC_NotReachable(CMDC_NotReachable* exception);
    virtual void onPDC_TouchOutOfRange(IException* exception);
    virtual void onSWC_UnavailableXAxis(IException* exception);
    virtual void onSWC_UnsuportedFunction(CSWC_UnsuportedFunction* exception);
    virtual void onKVD_Abort(CKVD_Abort* exception);
    virtual void onKVD_ZrlError(IException* exception);
    virtual void onKVD_ConditionViolation(IException* exception);
    virtual void onKVD_CurrentOverload(IException* exception);
    virtual void onKVD_DataCatalogError(IException* exception);
    virtual void onKVD_DataError(CKVD_DataError* exception);
    virtual void onKVD_DataFormatError(IException* exception);
    virtual void onKVD_DataNotFound(CKVD_DataNotFound* exception);
    virtual void onKVD_EbyError(IException* exception);
    virtual void onKVD_GoniometryFailure(IException* exception);
    virtual void onKVD_HwError(CKVD_HwError* exception);
    virtual void onKVD_IllegalSimultaneousMove(IException* exception);
    virtual void onKVD_Info(CKVD_Info* exception);
    virtual void onKVD_LowMemory(CKVD_LowMemory* exception);
    virtual void onKVD_MainDriveBlocked(CKVD_MainDriveBlocked* exception);
    virtual void onKVD_MemoryPoolEmpty(CKVD_MemoryPoolEmpty* exception);
    virtual void onKVD_MemoryPoolLow(CKVD_MemoryPoolLow* exception);
    virtual void onKVD_OutOfMemory(CKVD_OutOfMemory* exception);
    virtual void onKVD_PositioningSpeedNotReached(IException* exception);
    virtual void onKVD_SerialBufferOverflow(CKVD_SerialBufferOverflow* exception);
    virtual void onKVD_SewError(IException* exception);
    virtual void onKVD_ThreadBreak(CKVD_ThreadBreak* exception);
    virtual void onKVD_ThreadRunOut(IException* exception);
    virtual void onKVD_ThreadWatchdogDeadlineMissed(CKVD_ThreadWatchdogDeadlineMissed* exception);
    virtual void onKVD_UspError(IException* exception);
};

} // namespace EXMI
