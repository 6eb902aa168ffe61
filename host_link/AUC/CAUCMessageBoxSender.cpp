#include "host_link/AUC/CAUCMessageBoxSender.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "host_link/AUC/AucTrace.h"
#include "messaging/MSBI/CMsgUIMessageBox.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"

#include <string>

namespace AUC {

namespace {

// Hands the box to the bus, which takes it over. Without a bus (before its creation, after its
// termination) the box is dropped with an Error: nobody could show it.
void sendAucBox(MSBI::CMsgUIMessageBox* box)
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus == nullptr) {
        const std::string text = "no message bus: box \"" + box->getTextKey() + box->getMessage() + "\" dropped";
        g_trace.line(TCSI::kTraceError, text.c_str());
        box->addRef();
        box->release();
        return;
    }
    bus->sendMsg(box);
}

} // namespace

void CAUCMessageBoxSender::showWithId(std::int32_t kind, const char* textKey)
{
    std::int32_t id = 0;
    auto* box = new MSBI::CMsgUIMessageBox(kind, nullptr, &id, textKey);
    m_boxId.store(static_cast<std::uint32_t>(id));
    sendAucBox(box);
}

void CAUCMessageBoxSender::showInvalidFiles(std::int32_t kind)
{
    showWithId(kind, "KVD_UPD_INVALID_FILES");
}

void CAUCMessageBoxSender::showInsufficientMemory(std::int32_t kind)
{
    showWithId(kind, "KVD_UPD_INSUFFICIENT_MEMORY");
}

void CAUCMessageBoxSender::showNoMemoryStick(std::int32_t kind)
{
    showWithId(kind, "KVD_UPD_NO_MEMORYSTICK");
}

void CAUCMessageBoxSender::showSwUpdateFailed()
{
    sendAucBox(new MSBI::CMsgUIMessageBox(nullptr, "KVD_UPD_SWUPDATE_FAILED"));
}

void CAUCMessageBoxSender::showUpdateSucceeded()
{
    sendAucBox(new MSBI::CMsgUIMessageBox(nullptr, "KVD_UPD_UPDATE_SUCCEEDED"));
}

void CAUCMessageBoxSender::showRestoreFailed()
{
    sendAucBox(new MSBI::CMsgUIMessageBox(nullptr, "KVD_UPD_RESTORE_FAILED"));
}

void removePlugInMemoryStick()
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryManual, "removePlugInMemoryStick()");
}

void showResetMachineFailed()
{
    sendAucBox(new MSBI::CMsgUIMessageBox("IWatchDog::resetMachine() failed. Please turn Machine Off and On manually!",
                                          nullptr));
}

} // namespace AUC
