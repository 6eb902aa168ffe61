#include "emulator/PFE/CZrlOutputPoint.h"

#include "emulator/PFE/PFETrace.h"
#include "messaging/TCSI/TraceLevels.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace PFE {

namespace {

constexpr const char* kPrefix = "ZRL_FOOT";

// The state that all feet share; see NOTE 1.
std::atomic<bool> g_applicationMode{false};
std::atomic<std::uint16_t> g_address{0};
// The next byte "R" returns; negative before any "m".
std::atomic<std::int64_t> g_readPosition{-1};

void traceFoot(std::int32_t level, std::int32_t category, const std::string& text)
{
    g_trace.lineIn(level, category, (kPrefix + text).c_str());
}

void traceIn(const std::string& text)
{
    traceFoot(TCSI::kTraceInfo, TCSI::kCategoryIn, text);
}

// The command as a trace shows it: printable bytes as they are, others as \xNN.
std::string printable(const std::string& command)
{
    std::string text;
    for (const char byte : command) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0x20 && value < 0x7F) {
            text += byte;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", value);
            text += escaped;
        }
    }
    return text;
}

void append16(std::string& reply, std::uint16_t value)
{
    reply += static_cast<char>(value >> 8);
    reply += static_cast<char>(value & 0xFF);
}

// The value held at the largest float of its sign when beyond the range of a float (converting it
// is undefined there); a NaN stays one.
double inFloatRange(double value)
{
    return std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX));
}

float toFloat(double value)
{
    return static_cast<float>(inFloatRange(value));
}

// A 32-bit IEEE float, most significant byte first.
void appendFloat(std::string& reply, double value)
{
    const float single = toFloat(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &single, sizeof bits);
    append16(reply, static_cast<std::uint16_t>(bits >> 16));
    append16(reply, static_cast<std::uint16_t>(bits & 0xFFFF));
}

// Truncated toward zero into 32 bits; a quotient beyond them is held at the limit, one that is
// not a number (a resolution of zero over no movement) is 0.
std::int32_t toIncrements(double quotient)
{
    if (std::isnan(quotient)) {
        return 0;
    }
    if (quotient >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (quotient <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(quotient);
}

// The commands that a foot that is not connected traces, with their texts.
struct NotAdjustedRow {
    const char* command;
    const char* text;
};
constexpr NotAdjustedRow kNotAdjusted[] = {
    {"H", ": getHwVersion"},
    {"E", ": getApplicationVersion"},
    {"B", ": getBootloaderVersion"},
    {"K", ": getResolutionX"},
    {"Y", ": getResolutionY"},
    {"P", ": startBootloadermode"},
    {"1", ": startMeasurement"},
    {"0", ": stopMeasurement"},
    {"Q", ": getSurfaceQuality"},
    {"N", ": getSerialNumber"},
    {"C", ": getChassisNumber"},
    {"D", ": getProductionDate"},
    {"l", ": setLED"},
    {"L", ": getLED"},
    {"S", ": getPageSize"},
};

// The fixed replies: command, trace text, reply.
struct FixedRow {
    const char* command;
    const char* text;
    const char* reply;
};
constexpr FixedRow kCommonFixed[] = {
    {"H", ": getHwVersion", "H0030"},
    {"E", ": getApplicationVersion", "E0033"},
    {"B", ": getBootloaderVersion", "B0027"},
};
constexpr FixedRow kApplicationFixed[] = {
    {"Q", ": getSurfaceQuality", "Q0"},
    {"N", ": getSerialNumber", "N3333335566"},
    {"C", ": getChassisNumber", "C06333355"},
    {"D", ": getProductionDate", "D06122006"},
};

bool answerFixed(const FixedRow* begin, const FixedRow* end, const std::string& text, std::string& reply)
{
    for (const FixedRow* row = begin; row != end; ++row) {
        if (text == row->command) {
            traceIn(row->text);
            reply = row->reply;
            return true;
        }
    }
    return false;
}

} // namespace

CZrlOutputPoint::CZrlOutputPoint()
{
    attachWriter(this);
    attachReader(this);
}

CZrlOutputPoint::~CZrlOutputPoint()
{
    stopMeasuring();
}

void CZrlOutputPoint::resetSharedState()
{
    g_applicationMode = false;
    g_address = 0;
    g_readPosition = -1;
}

bool CZrlOutputPoint::isApplicationMode()
{
    return g_applicationMode.load();
}

void CZrlOutputPoint::resolveInputs()
{
    CUartOutputPoint::resolveInputs();
    m_behavior = addInput("Behavior");
    m_connected = addInput("Connected");
    m_positionX = addInput("PositionX");
    m_positionY = addInput("PositionY");
    m_resolutionX = addInput("ResolutionX");
    m_resolutionY = addInput("ResolutionY");
}

std::size_t CZrlOutputPoint::getPageBufferSize()
{
    std::lock_guard lock(m_mutex);
    return m_pageBuffer.size();
}

void CZrlOutputPoint::onWritten(std::uint32_t length)
{
    std::string command(length, '\0');
    command.resize(takeBytes(command.data(), length));
    if (command.empty()) {
        return;
    }
    std::string reply;
    handle(command, reply);
    if (!reply.empty()) {
        putReply(reply);
    }
}

void CZrlOutputPoint::reset()
{
    stopMeasuring();
    CUartOutputPoint::CStreamReader::reset();
}

void CZrlOutputPoint::onTimeout(MSGI::CMsgTimer*)
{
    if (!connected()) {
        stopMeasuring();
        return;
    }
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    computeIncrements(dx, dy);
    traceFoot(TCSI::kTraceInfo, TCSI::kCategoryOut, ": s");
    std::string block = "s";
    block += static_cast<char>(dx & 0xFF);
    block += static_cast<char>(dy & 0xFF);
    putReply(block);
}

bool CZrlOutputPoint::connected()
{
    return m_connected != nullptr && isUsable() && m_connected->getValue() != 0.0;
}

std::uint32_t CZrlOutputPoint::putReply(const std::string& reply)
{
    return putBytes(reply.data(), static_cast<std::uint32_t>(reply.size()));
}

void CZrlOutputPoint::handle(const std::string& command, std::string& reply)
{
    // Whole-word commands are matched up to the first zero byte.
    const std::string text(command.c_str());
    if (!connected()) {
        traceNotAdjusted(text);
        return;
    }
    if (handleCommon(text, reply)) {
        return;
    }
    if (g_applicationMode.load()) {
        handleApplication(command, text, reply);
    } else {
        handleBootloader(command, text, reply);
    }
}

void CZrlOutputPoint::traceNotAdjusted(const std::string& text)
{
    if (text == "Z") {
        traceIn(std::string(g_applicationMode.load() ? ": getXYData" : ": startApplicationmode") +
                " - ZRLFoot not adjusted");
        return;
    }
    for (const NotAdjustedRow& row : kNotAdjusted) {
        if (text == row.command) {
            traceIn(std::string(row.text) + " - ZRLFoot not adjusted");
            return;
        }
    }
}

bool CZrlOutputPoint::handleCommon(const std::string& text, std::string& reply)
{
    if (text == "J") {
        if (m_led.load() != 0.0) {
            setLed(false);
        }
        stopMeasuring();
        reply.assign(1, g_applicationMode.load() ? 'a' : 'p');
        return true;
    }
    if (text == "Z" && !g_applicationMode.load()) {
        traceIn(": startApplicationmode");
        g_applicationMode = true;
        reply = kAck;
        return true;
    }
    return answerFixed(std::begin(kCommonFixed), std::end(kCommonFixed), text, reply);
}

void CZrlOutputPoint::handleApplication(const std::string& command, const std::string& text, std::string& reply)
{
    if (answerFixed(std::begin(kApplicationFixed), std::end(kApplicationFixed), text, reply)) {
        return;
    }
    if (text == "K" || text == "Y") {
        const bool x = text == "K";
        traceIn(x ? ": getResolutionX" : ": getResolutionY");
        reply = text;
        appendFloat(reply, (x ? m_resolutionX : m_resolutionY)->getValue());
    } else if (text == "P") {
        traceIn(": startBootloadermode");
        g_applicationMode = false;
        reply = kAck;
    } else if (text == "1") {
        traceIn(": startMeasurement");
        setLed(true);
        startMeasuring();
    } else if (text == "0") {
        traceIn(": stopMeasurement");
        setLed(false);
        stopMeasuring();
        reply = kAck;
    } else if (text == "L") {
        traceIn(": getLED");
        reply.assign(1, 'L');
        reply += static_cast<char>(m_led.load() != 0.0 ? 1 : 0);
    } else if (text == "Z") {
        traceIn(": getXYData");
        std::int32_t dx = 0;
        std::int32_t dy = 0;
        computeIncrements(dx, dy);
        if (dx != 0 || dy != 0) {
            traceFoot(TCSI::kTraceInfo, TCSI::kCategoryDefault,
                      ": dxIncrements=" + std::to_string(dx) + "dyIncrements=" + std::to_string(dy));
        }
        reply.assign(1, 'Z');
        append16(reply, static_cast<std::uint16_t>(dx & 0xFFFF));
        append16(reply, static_cast<std::uint16_t>(dy & 0xFFFF));
    } else if (command[0] == 'l' && command.size() >= 2) {
        traceIn(": setLEDOn");
        if (command[1] == 1) {
            setLed(true);
        } else if (command[1] == 0) {
            setLed(false);
        } else {
            traceFoot(TCSI::kTraceError, TCSI::kCategoryDefault, ": setLEDOn wrong command");
        }
        reply = kAck;
    } else {
        g_trace.line(TCSI::kTraceError,
                     ("ZRL-Foot im Applikationsmodus, unbekanntes Kommando: " + printable(command)).c_str());
        reply = kNak;
    }
}

void CZrlOutputPoint::handleBootloader(const std::string& command, const std::string& text, std::string& reply)
{
    // Every malformed command gets the answer of an unknown one, with a trace saying what was
    // wrong (see NOTE 2).
    auto refuse = [&](const std::string& why) {
        traceFoot(TCSI::kTraceError, TCSI::kCategoryDefault, ": " + why + ": " + printable(command));
        reply = kAck;
    };
    const auto first = static_cast<unsigned char>(command[0]);
    if (text == "S") {
        traceIn(": getPageSize");
        reply.assign(1, 'S');
        reply += static_cast<char>(0x20);
    } else if (text == "e") {
        traceIn(": chipErase");
        reply = kAck;
    } else if (first == 0x40) {
        if (command.size() < 3) {
            refuse("setAddress without its two address bytes");
            return;
        }
        traceIn(": setAddress");
        g_address = static_cast<std::uint16_t>(static_cast<unsigned char>(command[1]) * 256 +
                                               static_cast<unsigned char>(command[2]));
        reply = kAck;
    } else if (first == 'M') {
        if (command.size() < 2) {
            refuse("fillBuffer without its count");
            return;
        }
        const unsigned count = static_cast<unsigned char>(command[1]);
        if (count >= 128) {
            refuse("fillBuffer with a count of " + std::to_string(count) + " (at most 127)");
            return;
        }
        if (command.size() < 2 + 2 * count) {
            refuse("fillBuffer shorter than its " + std::to_string(2 * count) + " data bytes");
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            if (m_pageBuffer.size() + 2 * count > kMaxPageBuffer) {
                traceFoot(TCSI::kTraceError, TCSI::kCategoryDefault,
                          ": fillBuffer refused, the page buffer holds " + std::to_string(m_pageBuffer.size()) +
                              " bytes, at most " + std::to_string(kMaxPageBuffer));
                reply = kAck;
                return;
            }
            m_pageBuffer.insert(m_pageBuffer.end(), command.begin() + 2, command.begin() + 2 + 2 * count);
        }
        traceIn(": fillBuffer");
        const std::uint16_t address = g_address.load();
        reply = static_cast<char>(count);
        append16(reply, address);
        append16(reply, static_cast<std::uint16_t>(address + count));
    } else if (text == "m") {
        traceIn(": pageWrite");
        g_readPosition = 0;
        reply = kAck;
    } else if (text == "R") {
        std::lock_guard lock(m_mutex);
        const std::int64_t position = g_readPosition.load();
        if (position < 0 || static_cast<std::uint64_t>(position) + 2 > m_pageBuffer.size()) {
            traceFoot(TCSI::kTraceWarning, TCSI::kCategoryDefault,
                      position < 0 ? ": readProgrammMemory before any pageWrite"
                                   : ": readProgrammMemory beyond the " + std::to_string(m_pageBuffer.size()) +
                                         " bytes of the page buffer");
            reply = kAck;
            return;
        }
        traceIn(": readProgrammMemory");
        reply += m_pageBuffer[static_cast<std::size_t>(position) + 1];
        reply += m_pageBuffer[static_cast<std::size_t>(position)];
        g_readPosition = position + 2;
    } else {
        traceFoot(TCSI::kTraceError, TCSI::kCategoryDefault,
                  "ZRL-Foot im Bootloadermodus, unbekanntes Kommando, Firmware-Download is not yet emulated.");
        reply = kAck;
    }
}

void CZrlOutputPoint::computeIncrements(std::int32_t& dx, std::int32_t& dy)
{
    // A position beyond the range of a float is held at its limit, so one that stays there does not
    // move.
    const double positionX = inFloatRange(m_positionX->getValue());
    const double positionY = inFloatRange(m_positionY->getValue());
    const double resolutionX = m_resolutionX->getValue();
    const double resolutionY = m_resolutionY->getValue();
    std::lock_guard lock(m_mutex);
    if (!m_positionsSet) {
        // The first computation starts from where the fabric is.
        m_lastPositionX = static_cast<float>(positionX);
        m_lastPositionY = static_cast<float>(positionY);
        m_positionsSet = true;
    }
    m_dxIncrements = toIncrements(toFloat((positionX - m_lastPositionX) * 1000.0) / resolutionX);
    m_dyIncrements = toIncrements(toFloat((positionY - m_lastPositionY) * 1000.0) / resolutionY);
    m_lastPositionX = static_cast<float>(positionX);
    m_lastPositionY = static_cast<float>(positionY);
    dx = m_dxIncrements;
    dy = m_dyIncrements;
}

void CZrlOutputPoint::setLed(bool on)
{
    m_led = on ? 1.0 : 0.0;
    if (isUsable()) {
        update();
    }
}

void CZrlOutputPoint::startMeasuring()
{
    std::lock_guard lock(m_timerMutex);
    if (!m_measuring.load()) {
        startCyclicTimer(kStreamPeriodMs);
        m_measuring = true;
    }
}

void CZrlOutputPoint::stopMeasuring()
{
    std::lock_guard lock(m_timerMutex);
    if (m_measuring.load()) {
        stopTimer();
        m_measuring = false;
    }
}

} // namespace PFE

// NOTE 1: Commands run on the stitch regulator's thread inside its write; the stream runs on the
// thread that read the namespace. Both compute increments and reply, so the last positions and
// the page buffer are under m_mutex, the timer's start and stop under m_timerMutex together with
// m_measuring, and the LED and the mode, address and read position that all feet share are
// atomics. The network's values are read before m_mutex is taken: the expression lock is never
// wanted under it. Replies go to the reader after m_mutex is released.
//
// NOTE 2: The bootloader answers every command it does not know with ACK, so a malformed one
// ("M" with a count of 128 or more or fewer data bytes than its count, 0x40 without both address
// bytes, a fill beyond kMaxPageBuffer) is answered the same way, with an Error trace, and changes
// nothing. "R" before any "m" or beyond the page buffer answers ACK with a Warning; "R" reads
// the page buffer of the foot that is asked, so the shared read position is checked against it.
