// Registration group E: the classes registered after the stitch-pattern processor manager.
#include "app/registrations/RegistrationGroups.h"

#include "commands/CMDI/flow/CCmdAbortSession.h"
#include "commands/CMDI/variables/CCmdCalculateVariable.h"
#include "commands/CMDI/variables/CCmdCalculateVariablePermanent.h"
#include "commands/CMDI/variables/CCmdCheckVariable.h"
#include "commands/CMDI/variables/CCmdCompareVariable.h"
#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdConditional.h"
#include "commands/CMDI/flow/CCmdCopyFile.h"
#include "commands/CMDI/flow/CCmdFail.h"
#include "commands/CMDI/flow/CCmdFromFile.h"
#include "commands/CMDI/flow/CCmdFunctionDefine.h"
#include "commands/CMDI/flow/CCmdFunctionExecute.h"
#include "commands/CMDI/variables/CCmdIncrementVariable.h"
#include "commands/CMDI/flow/CCmdLock.h"
#include "commands/CMDI/variables/CCmdLogVariables.h"
#include "commands/CMDI/variables/CCmdMapVariableValues.h"
#include "commands/CMDI/messages/CCmdMsg.h"
#include "commands/CMDI/variables/CCmdObserveVariable.h"
#include "commands/CMDI/flow/CCmdParallel.h"
#include "commands/CMDI/messages/CCmdReceiveMsg.h"
#include "commands/CMDI/messages/CCmdReceiveMsgToVariable.h"
#include "commands/CMDI/flow/CCmdRepeat.h"
#include "commands/CMDI/variables/CCmdSendVariable.h"
#include "commands/CMDI/variables/CCmdSetVariable.h"
#include "commands/CMDI/variables/CCmdTimeToVariable.h"
#include "commands/CMDI/variables/CCmdTrace.h"
#include "commands/CMDI/variables/CCmdTraceVariable.h"
#include "commands/CMDI/variables/CCmdTraceVariables.h"
#include "commands/CMDI/flow/CCmdTryCatch.h"
#include "commands/CMDI/variables/CCmdValueMapping.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/variables/CCmdWaitVariable.h"
#include "commands/CMDI/flow/CCmdXXXYYY.h"
#include "commands/CMDI/messages/CMsgCMDOutput.h"
#include "emulator/PFEI/CMsgPFESaveItemValues.h"
#include "framework/SYMI/CCmdSYMGetSubModeStringToId.h"
#include "host_link/QDLI/CMsgQDLAppConnected.h"
#include "host_link/QDLI/CMsgQDLPackage.h"
#include "host_link/SPDS/CMsgSPDReceive.h"
#include "host_link/SPDS/CMsgSPDSend.h"
#include "io/VFM/CCmdVFMCheckFunction.h"
#include "messaging/EXMI/CMsgEXMThrowException.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "messaging/MSGI/CMsgValue.h"
#include "messaging/MSGI/CMsgXXXYYY.h"
#include "messaging/MSGI/CMsgXXXYYY_.h"
#include "messaging/TCSI/CObservablesAdmin.h"

namespace APP {

namespace {

// The message timers' free chain is set up once more when the message family's classes are in.
void initMessageTimerChain()
{
    // The row for this step stands after CMsgXXXYYY_ and before CMsgValue, so a caller that walks
    // the table from the top reaches it between those two registrations. A wrapper is needed
    // because a row holds the address of a function that takes no arguments, while this call first
    // has to fetch the table object through instance().
    MSGI::CMsgTimerTable::instance().initFreeChain();
}

// Adapts the creation call to the form a table row needs, a plain function with no arguments and
// no result, so that the step can take its place among the registrations. Its row comes after the
// sub-mode command and before the two SPDS messages, and moving the row changes what is already
// registered when the instance is made.
void createObservablesAdmin()
{
    // Nothing is kept or handed back here, so code that needs the administrator has to get it from
    // the class itself. The row's label says that an existing one is left in place, which makes
    // this a step that may come after an earlier creation.
    TCSI::CObservablesAdmin::createInstance();
}

using enum RegistrationKind;

// Each row holds a label, a kind and the address of a function to call. Building the table calls
// none of them: it is a compile-time constant, so it is ready before any start-up code runs. The
// row order is the order in which a caller walking the table runs the functions, so a new row
// belongs where its class may first be registered. Of the 47 rows, 35 are commands, 10 are
// messages and 2 are steps; in the class rows the label repeats the C++ class name, and the
// compiler does not check that the two agree.
constexpr ClassRegistration kGroupE[] = {
    // VFM: key-code map.
    {"CCmdVFMCheckFunction", eCommand, &VFM::CCmdVFMCheckFunction::registerClass},
    // QDL: packet protocol.
    {"CMsgQDLPackage", eMessage, &QDLI::CMsgQDLPackage::registerClass},
    {"CMsgQDLAppConnected", eMessage, &QDLI::CMsgQDLAppConnected::registerClass},
    // Generic script commands, the script output message among them.
    {"CCmdComposite", eCommand, &CMDI::CCmdComposite::registerClass},
    {"CCmdRepeat", eCommand, &CMDI::CCmdRepeat::registerClass},
    {"CCmdConditional", eCommand, &CMDI::CCmdConditional::registerClass},
    {"CCmdWait", eCommand, &CMDI::CCmdWait::registerClass},
    {"CCmdXXXYYY", eCommand, &CMDI::CCmdXXXYYY::registerClass},
    {"CCmdMsg", eCommand, &CMDI::CCmdMsg::registerClass},
    {"CCmdTryCatch", eCommand, &CMDI::CCmdTryCatch::registerClass},
    {"CCmdFromFile", eCommand, &CMDI::CCmdFromFile::registerClass},
    {"CCmdParallel", eCommand, &CMDI::CCmdParallel::registerClass},
    {"CCmdFail", eCommand, &CMDI::CCmdFail::registerClass},
    {"CCmdSetVariable", eCommand, &CMDI::CCmdSetVariable::registerClass},
    {"CCmdCheckVariable", eCommand, &CMDI::CCmdCheckVariable::registerClass},
    {"CCmdTrace", eCommand, &CMDI::CCmdTrace::registerClass},
    {"CCmdReceiveMsg", eCommand, &CMDI::CCmdReceiveMsg::registerClass},
    {"CCmdIncrementVariable", eCommand, &CMDI::CCmdIncrementVariable::registerClass},
    {"CMsgCMDOutput", eMessage, &CMDI::CMsgCMDOutput::registerClass},
    {"CCmdTraceVariable", eCommand, &CMDI::CCmdTraceVariable::registerClass},
    {"CCmdCompareVariable", eCommand, &CMDI::CCmdCompareVariable::registerClass},
    {"CCmdCalculateVariable", eCommand, &CMDI::CCmdCalculateVariable::registerClass},
    {"CCmdValueMapping", eCommand, &CMDI::CCmdValueMapping::registerClass},
    {"CCmdMapVariableValues", eCommand, &CMDI::CCmdMapVariableValues::registerClass},
    {"CCmdSendVariable", eCommand, &CMDI::CCmdSendVariable::registerClass},
    {"CCmdAbortSession", eCommand, &CMDI::CCmdAbortSession::registerClass},
    {"CCmdLogVariables", eCommand, &CMDI::CCmdLogVariables::registerClass},
    {"CCmdTraceVariables", eCommand, &CMDI::CCmdTraceVariables::registerClass},
    {"CCmdObserveVariable", eCommand, &CMDI::CCmdObserveVariable::registerClass},
    {"CCmdWaitVariable", eCommand, &CMDI::CCmdWaitVariable::registerClass},
    {"CCmdTimeToVariable", eCommand, &CMDI::CCmdTimeToVariable::registerClass},
    {"CCmdCopyFile", eCommand, &CMDI::CCmdCopyFile::registerClass},
    {"CCmdReceiveMsgToVariable", eCommand, &CMDI::CCmdReceiveMsgToVariable::registerClass},
    {"CCmdLock", eCommand, &CMDI::CCmdLock::registerClass},
    {"CCmdCalculateVariablePermanent", eCommand, &CMDI::CCmdCalculateVariablePermanent::registerClass},
    {"CCmdFunctionDefine", eCommand, &CMDI::CCmdFunctionDefine::registerClass},
    {"CCmdFunctionExecute", eCommand, &CMDI::CCmdFunctionExecute::registerClass},
    // Exceptions, the message family's own classes and values, the emulator's saved item values,
    // the sub-mode command and the serial protocol, with two start-up steps in between.
    {"CMsgEXMThrowException", eMessage, &EXMI::CMsgEXMThrowException::registerClass},
    {"CMsgXXXYYY", eMessage, &MSGI::CMsgXXXYYY::registerClass},
    {"CMsgXXXYYY_", eMessage, &MSGI::CMsgXXXYYY_::registerClass},
    {"message-timer table: second free-chain set-up", eStep, &initMessageTimerChain},
    {"CMsgValue", eMessage, &MSGI::CMsgValue::registerClass},
    {"CMsgPFESaveItemValues", eMessage, &PFEI::CMsgPFESaveItemValues::registerClass},
    {"CCmdSYMGetSubModeStringToId", eCommand, &SYMI::CCmdSYMGetSubModeStringToId::registerClass},
    {"observables administrator, made unless it exists", eStep, &createObservablesAdmin},
    {"CMsgSPDReceive", eMessage, &SPDS::CMsgSPDReceive::registerClass},
    {"CMsgSPDSend", eMessage, &SPDS::CMsgSPDSend::registerClass},
};

} // namespace

// The table has internal linkage, so this function is how other source files reach it. Calling it
// registers nothing; the caller has to go through the rows and call each function. The signature
// must stay the same as the declaration in RegistrationGroups.h, or callers of that declaration
// will not link.
std::span<const ClassRegistration> registrationGroupE()
{
    // The array converts to a span that takes its length from the array type, 47 at present, so a
    // row added above is included with no count to update. No rows are copied, and the table lives
    // as long as the program, so the caller may keep the span. Its elements are const, so a caller
    // cannot change or reorder them.
    return kGroupE;
}

} // namespace APP
