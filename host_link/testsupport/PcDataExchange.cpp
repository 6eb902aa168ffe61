#include "host_link/testsupport/PcDataExchange.h"

namespace pclink {

namespace {

constexpr std::string_view kAdxSignature("\xAA\x77\x23\x55", 4);

bool readLength(std::string_view bytes, std::size_t& at, std::uint32_t& value)
{
    if (at > bytes.size() || bytes.size() - at < 4) {
        return false;
    }
    value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    at += 4;
    return true;
}

bool readText(std::string_view bytes, std::size_t& at, std::uint32_t length, std::string& text)
{
    if (at > bytes.size() || bytes.size() - at < length) {
        return false;
    }
    text.assign(bytes.substr(at, length));
    at += length;
    return true;
}

} // namespace

std::optional<std::string> AdxMessage::value(std::string_view tag) const
{
    for (const auto& item : items) {
        if (item.first == tag) {
            return item.second;
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> AdxMessage::number(std::string_view tag) const
{
    std::optional<std::string> text = value(tag);
    std::uint32_t result = 0;
    std::size_t at = 0;
    if (!text || text->size() != 4 || !readLength(*text, at, result)) {
        return std::nullopt;
    }
    return result;
}

std::vector<std::string> AdxMessage::values(std::string_view tag) const
{
    std::vector<std::string> result;
    for (const auto& item : items) {
        if (item.first == tag) {
            result.push_back(item.second);
        }
    }
    return result;
}

std::string adxLong(std::uint32_t value)
{
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

std::string adxItems(const AdxItems& items)
{
    std::string body;
    for (const auto& [tag, value] : items) {
        body += adxLong(static_cast<std::uint32_t>(tag.size()));
        body += tag;
        body += adxLong(static_cast<std::uint32_t>(value.size()));
        body += value;
    }
    return body;
}

std::string adxMessage(std::string_view name, const AdxItems& items)
{
    const std::string body = adxItems(items);
    return adxLong(static_cast<std::uint32_t>(name.size())) + std::string(name) +
           adxLong(static_cast<std::uint32_t>(body.size())) + body;
}

std::string adxFrame(std::string_view message, std::string_view object)
{
    return std::string(kAdxSignature) + adxLong(static_cast<std::uint32_t>(message.size() + object.size())) +
           std::string(message) + std::string(object);
}

std::optional<AdxItems> decodeAdxItems(std::string_view body)
{
    AdxItems items;
    std::size_t at = 0;
    while (at < body.size()) {
        std::uint32_t length = 0;
        std::string tag;
        std::string value;
        if (!readLength(body, at, length) || !readText(body, at, length, tag) || !readLength(body, at, length) ||
            !readText(body, at, length, value)) {
            return std::nullopt;
        }
        items.emplace_back(std::move(tag), std::move(value));
    }
    return items;
}

std::optional<AdxMessage> decodeAdxFrame(std::string_view frame)
{
    if (frame.substr(0, 4) != kAdxSignature) {
        return std::nullopt;
    }
    std::size_t at = 4;
    std::uint32_t frameLength = 0;
    if (!readLength(frame, at, frameLength) || frame.size() - at != frameLength) {
        return std::nullopt;
    }
    AdxMessage message;
    std::uint32_t length = 0;
    std::string body;
    if (!readLength(frame, at, length) || !readText(frame, at, length, message.name) ||
        !readLength(frame, at, length) || !readText(frame, at, length, body)) {
        return std::nullopt;
    }
    std::optional<AdxItems> items = decodeAdxItems(body);
    if (!items) {
        return std::nullopt;
    }
    message.items = std::move(*items);
    message.object.assign(frame.substr(at));
    return message;
}

std::string adxAcknowledgement(bool acknowledged)
{
    return adxFrame(adxMessage("Status", {{"Result", acknowledged ? "true" : "false"}}));
}

std::string adxStatusMessage(bool result, std::uint32_t code)
{
    return adxMessage("Status", {{"Result", result ? "true" : "false"}, {"Message", adxLong(code)}});
}

bool isAdxNotification(std::string_view name)
{
    return name == "MachineState" || name == "MachineModeChange" || name == "ParameterData";
}

std::vector<std::string> AdxNotificationAcknowledger::take(const std::vector<std::string>& frames)
{
    std::vector<std::string> acknowledgements;
    for (const std::string& frame : frames) {
        std::optional<AdxMessage> message = decodeAdxFrame(frame);
        if (!message) {
            m_replies.push_back(AdxMessage{"<bad frame>", {}, frame});
        } else if (isAdxNotification(message->name)) {
            m_notifications.push_back(std::move(*message));
            acknowledgements.push_back(adxAcknowledgement(m_acknowledge));
        } else {
            m_replies.push_back(std::move(*message));
        }
    }
    return acknowledgements;
}

void AdxNotificationAcknowledger::clear()
{
    m_notifications.clear();
    m_replies.clear();
}

} // namespace pclink
