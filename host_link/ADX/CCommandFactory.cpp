#include "host_link/ADX/CCommandFactory.h"

#include "framework/BTI/ITypedReader.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CCmdBase.h"
#include "host_link/ADX/CCmdChangeParameter.h"
#include "host_link/ADX/CCmdDeleteFile.h"
#include "host_link/ADX/CCmdDeleteFolder.h"
#include "host_link/ADX/CCmdFileExist.h"
#include "host_link/ADX/CCmdGetDeviceList.h"
#include "host_link/ADX/CCmdGetDirectory.h"
#include "host_link/ADX/CCmdGetMachineMode.h"
#include "host_link/ADX/CCmdHostAcknowledge.h"
#include "host_link/ADX/CCmdLoadFile.h"
#include "host_link/ADX/CCmdLoadIcon.h"
#include "host_link/ADX/CCmdLoadObject.h"
#include "host_link/ADX/CCmdParameterRequest.h"
#include "host_link/ADX/CCmdRenameFile.h"
#include "host_link/ADX/CCmdStoreFile.h"
#include "host_link/ADX/CCmdStoreFolder.h"
#include "host_link/ADX/CCmdStoreObject.h"
#include "host_link/ADX/CMessage.h"
#include "persistence/PLAI/IPersistenceMGR.h"

#include <atomic>
#include <memory>

namespace ADX {

namespace {

enum ECommand : int {
    eChangeParameter,
    eStoreObject,
    eStoreFile,
    eStoreFolder,
    eDeleteFile,
    eDeleteFolder,
    eParameterRequest,
    eStatus,
    eGetDeviceList,
    eDirectoryRequest,
    eLoadObject,
    eLoadFile,
    eRenameFile,
    eLoadIcon,
    eFileExist,
    eGetMachineMode,
};

// Reads a 32-bit little-endian number; false when the reader has fewer than 4 bytes.
bool readLength(BTI::ITypedReader& reader, std::uint32_t& value)
{
    std::uint8_t bytes[4];
    if (reader.readBytes(bytes, 4) != 4) {
        return false;
    }
    value = CMessage::readLongLE(bytes);
    return true;
}

std::atomic<CCommandFactory::ExtraCommandMaker> g_extraCommandMaker{nullptr};

// Far above the longest command name (16 characters).
constexpr std::uint32_t kMaxNameLength = 256;

} // namespace

void CCommandFactory::setExtraCommandMaker(ExtraCommandMaker maker)
{
    g_extraCommandMaker.store(maker);
}

const char* const CCommandFactory::kCommandNames[kCommandCount] = {
    "ChangeParameter",  "StoreObject", "StoreFile",     "StoreFolder",      "DeleteFile", "DeleteFolder",
    "ParameterRequest", "Status",      "GetDeviceList", "DirectoryRequest", "LoadObject", "LoadFile",
    "RenameFile",       "LoadIcon",    "FileExist",     "GetMachineMode",
};

CCommandFactory::CCommandFactory(CADXMsgBusClient* busClient)
    : m_busClient(busClient), m_persistence(PLAI::IPersistenceMGR::getInstance())
{
}

int CCommandFactory::findCommand(const std::string& name)
{
    for (std::size_t i = 0; i < kCommandCount; ++i) {
        if (name == kCommandNames[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

CCmdBase* CCommandFactory::construct(int index, BTI::ITypedReader& reader, std::uint32_t bodyLength)
{
    switch (static_cast<ECommand>(index)) {
    case eChangeParameter:
        return new CCmdChangeParameter(reader, bodyLength, m_busClient);

    case eStoreObject:
        return new CCmdStoreObject(reader, bodyLength, m_persistence);

    case eStoreFile:
        return new CCmdStoreFile(reader, bodyLength, m_persistence, m_busClient);

    case eStoreFolder:
        return new CCmdStoreFolder(reader, bodyLength, m_persistence, m_busClient);

    case eDeleteFile:
        return new CCmdDeleteFile(reader, bodyLength, m_persistence);

    case eDeleteFolder:
        return new CCmdDeleteFolder(reader, bodyLength, m_persistence);

    case eParameterRequest:
        return new CCmdParameterRequest(reader, bodyLength, m_busClient);

    case eStatus:
        return new CCmdHostAcknowledge(reader, bodyLength);

    case eGetDeviceList:
        return new CCmdGetDeviceList(reader, bodyLength);

    case eDirectoryRequest:
        return new CCmdGetDirectory(reader, bodyLength);

    case eLoadObject:
        return new CCmdLoadObject(reader, bodyLength, m_persistence);

    case eLoadFile:
        return new CCmdLoadFile(reader, bodyLength, m_persistence);

    case eRenameFile:
        return new CCmdRenameFile(reader, bodyLength, m_persistence);

    case eLoadIcon:
        return new CCmdLoadIcon(reader, bodyLength, m_persistence);

    case eFileExist:
        return new CCmdFileExist(reader, bodyLength, m_persistence);

    case eGetMachineMode:
        return new CCmdGetMachineMode(reader, bodyLength);
    }
    return nullptr;
}

CCmdBase* CCommandFactory::createCommand(BTI::ITypedReader& reader, std::uint32_t frameLength)
{
    std::uint32_t nameLength = 0;
    if (!readLength(reader, nameLength)) {
        g_trace.line(TCSI::kTraceError, "CCommandFactory::createCommand: frame cut before the command name, dropped.");
        return nullptr;
    }
    const auto left = [&reader, frameLength]() -> std::uint32_t {
        const std::int32_t position = reader.getCurrentPos();
        return position >= 0 && static_cast<std::uint32_t>(position) < frameLength
                   ? frameLength - static_cast<std::uint32_t>(position)
                   : 0;
    };
    if (nameLength > left()) {
        g_trace.line(TCSI::kTraceError, "CCommandFactory::createCommand: name length beyond the frame, dropped: ",
                     std::to_string(nameLength));
        reader.setCurrentPos(static_cast<std::int32_t>(frameLength));
        return nullptr;
    }
    // The frame's length is the PC's word until its bytes have come: a name length is taken only
    // within what a command name can be, so that a frame that claims far more than it holds
    // allocates nothing of that size.
    if (nameLength > kMaxNameLength) {
        g_trace.line(TCSI::kTraceError,
                     "CCommandFactory::createCommand: name length beyond any command name, dropped: ",
                     std::to_string(nameLength));
        reader.setCurrentPos(static_cast<std::int32_t>(frameLength));
        return nullptr;
    }
    std::string name;
    std::uint32_t bodyLength = 0;
    if (!CCmdBase::readText(reader, nameLength, name) || !readLength(reader, bodyLength)) {
        g_trace.line(TCSI::kTraceError, "CCommandFactory::createCommand: frame cut within the command name, dropped.");
        return nullptr;
    }
    g_trace.line(TCSI::kTraceInfo, "CCommandFactory::createCommand: <",
                 name + "> - message size = " + std::to_string(frameLength));
    if (bodyLength > left()) {
        g_trace.line(TCSI::kTraceError, "CCommandFactory::createCommand: body length beyond the frame, dropped: ",
                     name + " " + std::to_string(bodyLength));
        reader.setCurrentPos(static_cast<std::int32_t>(frameLength));
        return nullptr;
    }
    const int index = findCommand(name);
    std::unique_ptr<CCmdBase> command(index >= 0 ? construct(index, reader, bodyLength) : nullptr);
    if (index < 0) {
        if (ExtraCommandMaker maker = g_extraCommandMaker.load()) {
            command.reset(maker(name, reader, bodyLength));
        }
    }
    if (!command) {
        g_trace.line(TCSI::kTraceError, "Invalid command received: ", name);
        reader.setCurrentPos(reader.getCurrentPos() + static_cast<std::int32_t>(bodyLength));
        return nullptr;
    }
    if (command->isBodyBroken()) {
        g_trace.line(TCSI::kTraceError,
                     "CCommandFactory::createCommand: command body breaks the format, dropped: ", name);
        reader.setCurrentPos(static_cast<std::int32_t>(frameLength));
        return nullptr;
    }
    command->setMessageSize(frameLength);
    return command.release();
}

} // namespace ADX
