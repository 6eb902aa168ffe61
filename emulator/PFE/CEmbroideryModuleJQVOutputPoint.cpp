#include "emulator/PFE/CEmbroideryModuleJQVOutputPoint.h"

#include "emulator/PFE/SerialDeviceCommands.h"

#include <atomic>
#include <cstring>
#include <string>

namespace PFE {

namespace {

constexpr std::uint8_t kAck = 0x06;

std::atomic<CEmbroideryModuleJQVOutputPoint::DriveStateQuery> g_driveStateQuery{nullptr};

std::int32_t driveState()
{
    const CEmbroideryModuleJQVOutputPoint::DriveStateQuery query = g_driveStateQuery.load();
    return query != nullptr ? query() : 0;
}

// The hoop codes the module reports; any other "HoopType" reports 0.
constexpr std::uint8_t kHoopCodes[] = {5, 7, 9, 11, 13, 15};

static_assert(sizeof CEmbroideryModuleJQVOutputPoint::kQuery == 3 + 1);
static_assert(sizeof CEmbroideryModuleJQVOutputPoint::kQueryAnswer == 6 + 1);
static_assert(sizeof CEmbroideryModuleJQVOutputPoint::kIdentification == 4 + 1);
static_assert(sizeof CEmbroideryModuleJQVOutputPoint::kVersion == 3 + 1);
static_assert(sizeof CEmbroideryModuleJQVOutputPoint::kIdentifier == 10 + 1);
static_assert(sizeof CEmbroideryModuleJQVOutputPoint::kProductionDate == 10 + 1);
static_assert(sizeof CEmbroideryModuleJQVOutputPoint::kVersionNumber == 5 + 1);

std::uint8_t hoopCodeOf(double hoopType)
{
    for (std::uint8_t code : kHoopCodes) {
        if (hoopType == code) {
            return code;
        }
    }
    return 0;
}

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
    : m_laterReplies("EmbroideryModuleJQVOutputPoint",
                     [this](const std::uint8_t* data, std::size_t length) { deliverLater(data, length); })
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
        sendAck();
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
            send(&status, 1);
        }
        break;
    }
    case 'C':
    case 'F': {
        const std::uint8_t hoopCode = hoopCodeOf(m_hoopType->getValue());
        {
            std::lock_guard lock(m_mutex);
            m_hoopCode = hoopCode;
        }
        const std::uint8_t status = statusByte(hoopCode);
        send(&status, 1);
        break;
    }
    case 'D':
        answerDrive();
        break;
    case 'E':
        answerData(command);
        break;
    case 'H':
        send("O");
        break;
    case 'P':
        answerQuery(command);
        break;
    case 'S':
        send(kIdentification);
        break;
    case 'V':
        send(kVersion);
        break;
    case 'X':
    case 'Y':
    case 'Z':
    case 'q':
    case 'x':
    case 'y':
        sendAck();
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
    send(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
}

void CEmbroideryModuleJQVOutputPoint::answerQuery(const CSerialCommand& command)
{
    if (command.length == 1) {
        sendAck();
    } else if (command.length == 4 && std::memcmp(command.bytes.data() + 1, kQuery, 3) == 0) {
        send(kQueryAnswer);
    } else {
        traceIgnoredCommand(getFullName(), command, "not the module's query");
    }
}

void CEmbroideryModuleJQVOutputPoint::answerDrive()
{
    sendAck();
    if (driveState() == 0) {
        m_laterReplies.queue(&kAck, 1, kSecondAckTicks);
    }
}

std::uint8_t CEmbroideryModuleJQVOutputPoint::statusByte(std::uint8_t hoopCode)
{
    const bool freearm = m_freearm->getValue() != 0.0;
    return static_cast<std::uint8_t>(0x40 | hoopCode | (freearm ? 0x80 : 0x00));
}

void CEmbroideryModuleJQVOutputPoint::deliverLater(const std::uint8_t* data, std::size_t length)
{
    // A module taken off meanwhile answers nothing.
    if (isConnected()) {
        send(data, length);
    }
}

bool CEmbroideryModuleJQVOutputPoint::isConnected()
{
    // A node that could not resolve all its inputs is a module that is not there.
    if (m_connected == nullptr || m_hoopType == nullptr || m_efControl == nullptr || m_freearm == nullptr) {
        return false;
    }
    return m_connected->getValue() != 0.0;
}

void CEmbroideryModuleJQVOutputPoint::send(const std::uint8_t* data, std::size_t length)
{
    putBytes(reinterpret_cast<const char*>(data), static_cast<std::uint32_t>(length));
}

void CEmbroideryModuleJQVOutputPoint::send(const char* text)
{
    send(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
}

void CEmbroideryModuleJQVOutputPoint::sendAck()
{
    send(&kAck, 1);
}

} // namespace PFE
