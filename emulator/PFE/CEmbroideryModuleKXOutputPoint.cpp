#include "emulator/PFE/CEmbroideryModuleKXOutputPoint.h"

#include "emulator/PFE/SerialDeviceCommands.h"

#include <algorithm>
#include <cstring>

namespace PFE {

namespace {

// The hoop codes the module reports; any other "HoopType" reports 0.
constexpr std::uint8_t kKxHoopCodes[] = {5, 7, 9, 10, 11, 13, 14, 15};

static_assert(sizeof CEmbroideryModuleKXOutputPoint::kFirmware == 6 + 1);
static_assert(sizeof CEmbroideryModuleKXOutputPoint::kIdentifier == 14 + 1);
static_assert(sizeof CEmbroideryModuleKXOutputPoint::kProductionDate == 10 + 1);

// The identification data of "L" for the selector; false for a selector the module does not know.
bool identificationData(std::uint8_t selector, std::string& data)
{
    const std::string identifier = CEmbroideryModuleKXOutputPoint::kIdentifier;
    switch (selector) {
    case 1:
        data = identifier.substr(0, 10);
        return true;
    case 2:
    case 8:
        data = identifier.substr(0, 8);
        return true;
    case 3:
        data = CEmbroideryModuleKXOutputPoint::kProductionDate;
        return true;
    case 4:
        data = identifier;
        return true;
    case 5:
        data = identifier.substr(0, 2) + "." + identifier.substr(2, 2);
        return true;
    case 6:
    case 7:
    case 9:
    case 10:
        data.assign(2, '\0');
        return true;
    default:
        return false;
    }
}

} // namespace

CEmbroideryModuleKXOutputPoint::CEmbroideryModuleKXOutputPoint()
    : m_reports("EmbroideryModuleKXOutputPoint", deliverWhileConnected(*this, [this] { return isConnected(); }))
{
    attachWriter(this);
    attachReader(this);
}

CEmbroideryModuleKXOutputPoint::~CEmbroideryModuleKXOutputPoint() = default;

void CEmbroideryModuleKXOutputPoint::resolveInputs()
{
    CUartOutputPoint::resolveInputs();
    m_connected = addInput("Connected");
    m_hoopType = addInput("HoopType");
    m_efControl = addInput("EFControl");
}

double CEmbroideryModuleKXOutputPoint::compute()
{
    if (m_efControl == nullptr) {
        return 0.0; // a node that could not resolve its inputs
    }
    const double efControl = m_efControl->getValue();
    if (efControl == 0.0) {
        queueReport();
    }
    return efControl;
}

bool CEmbroideryModuleKXOutputPoint::close()
{
    m_reports.clear();
    return CUartOutputPoint::close();
}

void CEmbroideryModuleKXOutputPoint::onWritten(std::uint32_t length)
{
    const CSerialCommand command = takeCommand(*this, length);
    if (command.length > 0 && isConnected()) {
        handle(command);
    }
}

std::uint16_t CEmbroideryModuleKXOutputPoint::getPositionX() const
{
    std::lock_guard lock(m_mutex);
    return m_positionX;
}

std::uint16_t CEmbroideryModuleKXOutputPoint::getPositionY() const
{
    std::lock_guard lock(m_mutex);
    return m_positionY;
}

void CEmbroideryModuleKXOutputPoint::handle(const CSerialCommand& command)
{
    const std::uint8_t letter = command.at(0);
    switch (letter) {
    case 'C':
    case 'H':
        answerHome(letter);
        break;
    case 'D':
    case 'M':
        answerMove(command);
        break;
    case 'F': {
        const std::uint8_t reply[] = {'f', hoopCodeOf(m_hoopType->getValue(), kKxHoopCodes)};
        sendBytes(*this, reply, sizeof reply);
        break;
    }
    case 'G': {
        const std::uint8_t reply[] = {'g', 0, 0, 0, 0, 0};
        sendBytes(*this, reply, sizeof reply);
        break;
    }
    case 'I': {
        std::uint8_t reply[8] = {'i'};
        std::memcpy(reply + 1, kFirmware, 6);
        reply[7] = xorOf(reply, 7);
        sendBytes(*this, reply, sizeof reply);
        break;
    }
    case 'L':
        answerIdentification(command);
        break;
    case 'P': {
        sendAck(*this);
        const std::uint8_t reply[] = {'p', 0, 0};
        sendBytes(*this, reply, sizeof reply);
        break;
    }
    case 'S': {
        const std::uint8_t reply[] = {'s', kSerialAck, 'G'};
        sendBytes(*this, reply, sizeof reply);
        break;
    }
    case 'U':
        answerSetup(command);
        break;
    case 'V':
        answerPosition('v', getPositionX());
        break;
    case 'W':
        answerPosition('w', getPositionY());
        break;
    case 'X':
    case 'Y':
    case 'Z':
        sendAck(*this);
        break;
    default:
        // The module does not answer what it does not know.
        break;
    }
}

void CEmbroideryModuleKXOutputPoint::answerHome(std::uint8_t letter)
{
    {
        std::lock_guard lock(m_mutex);
        m_positionX = kHomeX;
        m_positionY = kHomeY;
    }
    sendAck(*this);
    const std::uint8_t reply[] = {static_cast<std::uint8_t>(letter - 'A' + 'a'), 0, 0};
    sendBytes(*this, reply, sizeof reply);
}

void CEmbroideryModuleKXOutputPoint::answerMove(const CSerialCommand& command)
{
    // A move missing only its last position byte moves as if it were 0.
    if (command.length < 4) {
        traceIgnoredCommand(getFullName(), command, "a move needs at least three position bytes");
        return;
    }
    const std::uint8_t letter = command.at(0);
    {
        std::lock_guard lock(m_mutex);
        m_positionX = static_cast<std::uint16_t>(command.at(1) << 8 | command.at(2));
        m_positionY = static_cast<std::uint16_t>(command.at(3) << 8 | command.at(4));
        Report& report = m_pendingReply;
        report.bytes = {static_cast<std::uint8_t>(letter - 'A' + 'a'), command.at(1), command.at(2), command.at(3),
                        command.at(4)};
        // The position, two zero bytes (three after "M"), and the checksum over all of them but the
        // last.
        const std::size_t zeros = letter == 'M' ? 3 : 2;
        const std::size_t checksumAt = 5 + zeros;
        report.bytes[checksumAt] = xorOf(report.bytes.data(), checksumAt - 1);
        report.length = checksumAt + 1;
    }
    sendAck(*this);
    if (m_efControl->getValue() == 0.0) {
        queueReport();
    }
}

void CEmbroideryModuleKXOutputPoint::answerIdentification(const CSerialCommand& command)
{
    std::string data;
    if (command.length < 2 || !identificationData(command.at(1), data)) {
        traceIgnoredCommand(getFullName(), command, "no identification of that selector");
        return;
    }
    std::string reply = {static_cast<char>(kSerialAck), 'l', static_cast<char>(command.at(1))};
    reply += data;
    reply += static_cast<char>(xorOf(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
    sendBytes(*this, reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size());
}

void CEmbroideryModuleKXOutputPoint::answerSetup(const CSerialCommand& command)
{
    const auto is = [&command](const char* form) {
        return command.length == 3 && command.at(1) == form[1] && command.at(2) == form[2];
    };
    if (is("U1X") || is("U1Y")) {
        sendAck(*this);
        const std::uint8_t reply[] = {'u', 0, 0};
        sendBytes(*this, reply, sizeof reply);
    } else if (is("U5X") || is("U5Y") || is("U5s")) {
        sendAck(*this);
    } else {
        traceIgnoredCommand(getFullName(), command, "no such setup command");
    }
}

void CEmbroideryModuleKXOutputPoint::answerPosition(std::uint8_t letter, std::uint16_t position)
{
    std::uint8_t reply[] = {letter, static_cast<std::uint8_t>(position >> 8),
                            static_cast<std::uint8_t>(position & 0xFF), 0};
    reply[3] = xorOf(reply, 2);
    sendBytes(*this, reply, sizeof reply);
}

void CEmbroideryModuleKXOutputPoint::queueReport()
{
    Report report;
    {
        std::lock_guard lock(m_mutex);
        report = m_pendingReply;
    }
    if (report.length > 0) {
        m_reports.queue(report.bytes.data(), report.length, kReportTicks);
    }
}

bool CEmbroideryModuleKXOutputPoint::isConnected()
{
    return isModuleConnected(m_connected, {m_hoopType, m_efControl});
}

} // namespace PFE
