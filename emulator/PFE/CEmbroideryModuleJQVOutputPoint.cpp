#include "emulator/PFE/CEmbroideryModuleJQVOutputPoint.h"

#include "emulator/PFE/SerialDeviceCommands.h"

#include <atomic>
#include <cstring>
#include <string>

namespace PFE {

namespace {

std::atomic<CEmbroideryModuleJQVOutputPoint::DriveStateQuery> g_driveStateQuery{nullptr};

std::int32_t driveState()
{
    const CEmbroideryModuleJQVOutputPoint::DriveStateQuery query = g_driveStateQuery.load();
    return query != nullptr ? query() : 0;
}

// The hoop codes the module reports; any other "HoopType" reports 0.
constexpr std::uint8_t kJqvHoopCodes[] = {5, 7, 9, 11, 13, 15};

static_assert(sizeof CEmbroideryModuleJQVOutputPoint::kQuery == 3 + 1);
static_assert(sizeof CEmbroideryModuleJQVOutputPoint::kQueryAnswer == 6 + 1);
static_assert(sizeof CEmbroideryModuleJQVOutputPoint::kIdentification == 4 + 1);
static_assert(sizeof CEmbroideryModuleJQVOutputPoint::kVersion == 3 + 1);
static_assert(sizeof CEmbroideryModuleJQVOutputPoint::kIdentifier == 10 + 1);
static_assert(sizeof CEmbroideryModuleJQVOutputPoint::kProductionDate == 10 + 1);
static_assert(sizeof CEmbroideryModuleJQVOutputPoint::kVersionNumber == 5 + 1);

// The data of "E" for the selector; false for a selector the module does not know.
bool selectorData(std::uint8_t selector, std::string& data)
{
    switch (selector) {
    case '1':
        data = CEmbroideryModuleJQVOutputPoint::kIdentifier;
        return true;
    case '2':
    case '3':
        data = CEmbroideryModuleJQVOutputPoint::kProductionDate;
        return true;
    case '6':
    case '7':
        data = CEmbroideryModuleJQVOutputPoint::kVersionNumber;
        return true;
    case '8':
    case '9':
        data.assign(4, '\0');
        return true;
    case 'A':
        data.assign(1, '\0');
        return true;
    case 'B':
        data.clear();
        return true;
    default:
        return false;
    }
}

} // namespace

void CEmbroideryModuleJQVOutputPoint::setDriveStateQuery(DriveStateQuery query)
{
    g_driveStateQuery.store(query);
}

CEmbroideryModuleJQVOutputPoint::CEmbroideryModuleJQVOutputPoint()
    : m_laterReplies("EmbroideryModuleJQVOutputPoint", deliverWhileConnected(*this, [this] { return isConnected(); }))
{
    attachWriter(this);
    attachReader(this);
}

CEmbroideryModuleJQVOutputPoint::~CEmbroideryModuleJQVOutputPoint() = default;

void CEmbroideryModuleJQVOutputPoint::resolveInputs()
{
    CUartOutputPoint::resolveInputs();
    m_connected = addInput("Connected");
    m_hoopType = addInput("HoopType");
    m_efControl = addInput("EFControl");
    m_freearm = addInput("FreearmAttached");
}

bool CEmbroideryModuleJQVOutputPoint::close()
{
    m_laterReplies.clear();
    return CUartOutputPoint::close();
}

void CEmbroideryModuleJQVOutputPoint::onWritten(std::uint32_t length)
{
    const CSerialCommand command = takeCommand(*this, length);
    if (command.length == 0) {
        return;
    }
    if (!isConnected()) {
        std::lock_guard lock(m_mutex);
        m_active = false;
        return;
    }
    handle(command);
}

void CEmbroideryModuleJQVOutputPoint::handle(const CSerialCommand& command)
{
    switch (command.at(0)) {
    case '4': {
        {
            std::lock_guard lock(m_mutex);
            m_active = true;
        }
        sendAck(*this);
        break;
    }
    case 'A': {
        bool active = false;
        std::uint8_t hoopCode = 0;
        {
            std::lock_guard lock(m_mutex);
            active = m_active;
            hoopCode = m_hoopCode;
        }
        if (active) {
            const std::uint8_t status = statusByte(hoopCode);
            sendBytes(*this, &status, 1);
        }
        break;
    }
    case 'C':
    case 'F': {
        const std::uint8_t hoopCode = hoopCodeOf(m_hoopType->getValue(), kJqvHoopCodes);
        {
            std::lock_guard lock(m_mutex);
            m_hoopCode = hoopCode;
        }
        const std::uint8_t status = statusByte(hoopCode);
        sendBytes(*this, &status, 1);
        break;
    }
    case 'D':
        answerDrive();
        break;
    case 'E':
        answerData(command);
        break;
    case 'H':
        sendText(*this, "O");
        break;
    case 'P':
        answerQuery(command);
        break;
    case 'S':
        sendText(*this, kIdentification);
        break;
    case 'V':
        sendText(*this, kVersion);
        break;
    case 'X':
    case 'Y':
    case 'Z':
    case 'q':
    case 'x':
    case 'y':
        sendAck(*this);
        break;
    default:
        traceIgnoredCommand(getFullName(), command, "unknown command");
        break;
    }
}

void CEmbroideryModuleJQVOutputPoint::answerData(const CSerialCommand& command)
{
    if (command.length < 2) {
        return; // "E" alone gets no answer
    }
    std::string data;
    if (!selectorData(command.at(1), data)) {
        traceIgnoredCommand(getFullName(), command, "no data of that selector");
        return;
    }
    data += 'O';
    sendBytes(*this, reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
}

void CEmbroideryModuleJQVOutputPoint::answerQuery(const CSerialCommand& command)
{
    if (command.length == 1) {
        sendAck(*this);
    } else if (command.length == 4 && std::memcmp(command.bytes.data() + 1, kQuery, 3) == 0) {
        sendText(*this, kQueryAnswer);
    } else {
        traceIgnoredCommand(getFullName(), command, "not the module's query");
    }
}

void CEmbroideryModuleJQVOutputPoint::answerDrive()
{
    sendAck(*this);
    if (driveState() == 0) {
        m_laterReplies.queue(&kSerialAck, 1, kSecondAckTicks);
    }
}

std::uint8_t CEmbroideryModuleJQVOutputPoint::statusByte(std::uint8_t hoopCode)
{
    const bool freearm = m_freearm->getValue() != 0.0;
    return static_cast<std::uint8_t>(0x40 | hoopCode | (freearm ? 0x80 : 0x00));
}

bool CEmbroideryModuleJQVOutputPoint::isConnected()
{
    return isModuleConnected(m_connected, {m_hoopType, m_efControl, m_freearm});
}

} // namespace PFE
