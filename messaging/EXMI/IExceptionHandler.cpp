/*
 * Gives every typed operation the same default, which passes the exception on to onException. An
 * exception's accept picks the operation, the operation calls the virtual onException, and an
 * observer's override there sees the types it did not take itself. Overriding a typed operation
 * ends that path: onException no longer gets the type unless the override calls it. The defaults
 * change no reference count and keep no pointer.
 */
#include "messaging/EXMI/IExceptionHandler.h"

#include "messaging/EXMI/CKVD_Abort.h"
#include "messaging/EXMI/CKVD_DataError.h"
#include "messaging/EXMI/CKVD_DataNotFound.h"
#include "messaging/EXMI/CKVD_HwError.h"
#include "messaging/EXMI/CKVD_Info.h"
#include "messaging/EXMI/CKVD_LowMemory.h"
#include "messaging/EXMI/CKVD_MainDriveBlocked.h"
#include "messaging/EXMI/CKVD_MemoryPoolEmpty.h"
#include "messaging/EXMI/CKVD_MemoryPoolLow.h"
#include "messaging/EXMI/CKVD_OutOfMemory.h"
#include "messaging/EXMI/CKVD_SerialBufferOverflow.h"
#include "messaging/EXMI/CKVD_ThreadBreak.h"
#include "messaging/EXMI/CKVD_ThreadWatchdogDeadlineMissed.h"
#include "messaging/EXMI/CMDC_NotReachable.h"
#include "messaging/EXMI/CSWC_UnsuportedFunction.h"

namespace EXMI {

void IExceptionHandler::onEMM_Busy(IException* exception)
{
    onException(exception);
}

void IExceptionHandler::onEMM_HwError(IException* exception)
{
    onException(exception);
}

void IExceptionHandler::onEMM_NotAvailable(IException* exception)
{
    onException(exception);
}

void IExceptionHandler::onMDC_NotReachable(CMDC_NotReachable* exception)
{
    // The conversion to IException* needs the full class definition, which is why the header of
    // each concrete class is included above; a forward declaration would not compile here.
    onException(exception);
}

void IExceptionHandler::onPDC_TouchOutOfRange(IException* exception)
{
    onException(exception);
}

void IExceptionHandler::onSWC_UnavailableXAxis(IException* exception)
{
    onException(exception);
}

// An observer must repeat this exact parameter type. A function declared with IException* instead
// is a separate one, and this default still runs.
void IExceptionHandler::onSWC_UnsuportedFunction(CSWC_UnsuportedFunction* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_Abort(CKVD_Abort* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_ZrlError(IException* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_ConditionViolation(IException* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_CurrentOverload(IException* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_DataCatalogError(IException* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_DataError(CKVD_DataError* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_DataFormatError(IException* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_DataNotFound(CKVD_DataNotFound* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_EbyError(IException* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_GoniometryFailure(IException* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_HwError(CKVD_HwError* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_IllegalSimultaneousMove(IException* exception)
{
    onException(exception);
}

// Exceptions of this class arrive here whatever code they carry, for example 5, so an onException
// override cannot infer the class from getCode.
void IExceptionHandler::onKVD_Info(CKVD_Info* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_LowMemory(CKVD_LowMemory* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_MainDriveBlocked(CKVD_MainDriveBlocked* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_MemoryPoolEmpty(CKVD_MemoryPoolEmpty* exception)
{
    onException(exception);
}

// The object passed on is the same one, but onException sees only the base: the free block count
// needs the derived type, so an observer that wants it overrides this operation.
void IExceptionHandler::onKVD_MemoryPoolLow(CKVD_MemoryPoolLow* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_OutOfMemory(CKVD_OutOfMemory* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_PositioningSpeedNotReached(IException* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_SerialBufferOverflow(CKVD_SerialBufferOverflow* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_SewError(IException* exception)
{
    onException(exception);
}

// With only onException overridden, a thread break takes the path accept, this default, then the
// override, which reads code 19.
void IExceptionHandler::onKVD_ThreadBreak(CKVD_ThreadBreak* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_ThreadRunOut(IException* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_ThreadWatchdogDeadlineMissed(CKVD_ThreadWatchdogDeadlineMissed* exception)
{
    onException(exception);
}

void IExceptionHandler::onKVD_UspError(IException* exception)
{
    onException(exception);
}

} // namespace EXMI
