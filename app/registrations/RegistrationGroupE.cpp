// Registration group E: the classes registered after the stitch-pattern processor manager.
// Each entry waits as kNotBuilt until its class exists; whoever builds the class puts its
// registration operation in place of kNotBuilt, at the same place.
#include "app/registrations/RegistrationGroups.h"

#include "commands/CMDI/CCmdAbortSession.h"
#include "commands/CMDI/CCmdComposite.h"
#include "commands/CMDI/CCmdConditional.h"
#include "commands/CMDI/CCmdFail.h"
#include "commands/CMDI/CCmdFromFile.h"
#include "commands/CMDI/CCmdParallel.h"
#include "commands/CMDI/CCmdRepeat.h"
#include "commands/CMDI/CCmdTryCatch.h"
#include "commands/CMDI/CCmdWait.h"
#include "commands/CMDI/CCmdXXXYYY.h"
#include "emulator/PFEI/CMsgPFESaveItemValues.h"
#include "framework/SYMI/CCmdSYMGetSubModeStringToId.h"
#include "host_link/SPDS/CMsgSPDReceive.h"
#include "host_link/SPDS/CMsgSPDSend.h"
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
    MSGI::CMsgTimerTable::instance().initFreeChain();
}

void createObservablesAdmin()
{
    TCSI::CObservablesAdmin::createInstance();
}

using enum RegistrationKind;

constexpr ClassRegistration kGroupE[] = {
    // VFM: key-code map.
    {"CCmdVFMCheckFunction", eCommand, kNotBuilt},
    // QDL: packet protocol.
    {"CMsgQDLPackage", eMessage, kNotBuilt},
    {"CMsgQDLAppConnected", eMessage, kNotBuilt},
    // Generic script commands, the script output message among them.
    {"CCmdComposite", eCommand, &CMDI::CCmdComposite::registerClass},
    {"CCmdRepeat", eCommand, &CMDI::CCmdRepeat::registerClass},
    {"CCmdConditional", eCommand, &CMDI::CCmdConditional::registerClass},
    {"CCmdWait", eCommand, &CMDI::CCmdWait::registerClass},
    {"CCmdXXXYYY", eCommand, &CMDI::CCmdXXXYYY::registerClass},
    {"CCmdMsg", eCommand, kNotBuilt},
    {"CCmdTryCatch", eCommand, &CMDI::CCmdTryCatch::registerClass},
    {"CCmdFromFile", eCommand, &CMDI::CCmdFromFile::registerClass},
    {"CCmdParallel", eCommand, &CMDI::CCmdParallel::registerClass},
    {"CCmdFail", eCommand, &CMDI::CCmdFail::registerClass},
    {"CCmdSetVariable", eCommand, kNotBuilt},
    {"CCmdCheckVariable", eCommand, kNotBuilt},
    {"CCmdTrace", eCommand, kNotBuilt},
    {"CCmdReceiveMsg", eCommand, kNotBuilt},
    {"CCmdIncrementVariable", eCommand, kNotBuilt},
    {"CMsgCMDOutput", eMessage, kNotBuilt},
    {"CCmdTraceVariable", eCommand, kNotBuilt},
    {"CCmdCompareVariable", eCommand, kNotBuilt},
    {"CCmdCalculateVariable", eCommand, kNotBuilt},
    {"CCmdValueMapping", eCommand, kNotBuilt},
    {"CCmdMapVariableValues", eCommand, kNotBuilt},
    {"CCmdSendVariable", eCommand, kNotBuilt},
    {"CCmdAbortSession", eCommand, &CMDI::CCmdAbortSession::registerClass},
    {"CCmdLogVariables", eCommand, kNotBuilt},
    {"CCmdTraceVariables", eCommand, kNotBuilt},
    {"CCmdObserveVariable", eCommand, kNotBuilt},
    {"CCmdWaitVariable", eCommand, kNotBuilt},
    {"CCmdTimeToVariable", eCommand, kNotBuilt},
    {"CCmdCopyFile", eCommand, kNotBuilt},
    {"CCmdReceiveMsgToVariable", eCommand, kNotBuilt},
    {"CCmdLock", eCommand, kNotBuilt},
    {"CCmdCalculateVariablePermanent", eCommand, kNotBuilt},
    {"CCmdFunctionDefine", eCommand, kNotBuilt},
    {"CCmdFunctionExecute", eCommand, kNotBuilt},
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

std::span<const ClassRegistration> registrationGroupE()
{
    return kGroupE;
}

} // namespace APP
