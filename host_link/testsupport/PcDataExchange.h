#pragma once
// The PC's side of the data exchange on port 4: builds the frames a PC sends (signature AA 77 23
// 55, a 32-bit little-endian length, then a message of name, body length and tag/value items) and
// reads the frames the machine sends back, with the items of nested messages (the "Parameter"
// items of a ParameterData notification) and the object bytes that follow a reply header.
// Notifications (MachineState, MachineModeChange, ParameterData) are answered with a Status
// acknowledgement. Stateless apart from the acknowledger's list; no thread of its own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pclink {

using AdxItems = std::vector<std::pair<std::string, std::string>>;

// One message as read from a frame.
struct AdxMessage {
    std::string name;
    AdxItems items;
    // The bytes after the message within the frame (a streamed object), usually none.
    std::string object;

    // The value of the first item of the tag, or none.
    std::optional<std::string> value(std::string_view tag) const;
    // The value as a 32-bit little-endian number; none when absent or not 4 bytes long.
    std::optional<std::uint32_t> number(std::string_view tag) const;
    // The values of every item of the tag, in order.
    std::vector<std::string> values(std::string_view tag) const;
};

// 4 little-endian bytes.
std::string adxLong(std::uint32_t value);
// The items as a body: tag length, tag, value length, value for each.
std::string adxItems(const AdxItems& items);
// Name length, name, body length, items.
std::string adxMessage(std::string_view name, const AdxItems& items = {});
// Signature, length, the message and the object bytes.
std::string adxFrame(std::string_view message, std::string_view object = {});

// The items of a body; none when a length runs beyond it.
std::optional<AdxItems> decodeAdxItems(std::string_view body);
// The message of a frame; none when the signature is missing or a length does not fit (the frame
// must hold exactly what its length says).
std::optional<AdxMessage> decodeAdxFrame(std::string_view frame);

// The frame of the PC's acknowledgement: "Status" with Result "true" or "false".
std::string adxAcknowledgement(bool acknowledged = true);
// The Status reply as the machine builds it: Result, then Message with the code.
std::string adxStatusMessage(bool result, std::uint32_t code);
// The names of the notifications the machine sends unasked.
bool isAdxNotification(std::string_view name);

// Sorts the frames the machine sent into notifications and replies: each notification is kept and
// answered with an acknowledgement for the caller to send; the replies are kept apart.
class AdxNotificationAcknowledger {
public:
    explicit AdxNotificationAcknowledger(bool acknowledge = true) : m_acknowledge(acknowledge) {}
    // The acknowledgement frames to send for the frames given (one per notification); a frame
    // that does not decode counts as a reply named "<bad frame>".
    std::vector<std::string> take(const std::vector<std::string>& frames);
    const std::vector<AdxMessage>& notifications() const { return m_notifications; }
    const std::vector<AdxMessage>& replies() const { return m_replies; }
    void clear();

private:
    bool m_acknowledge;
    std::vector<AdxMessage> m_notifications;
    std::vector<AdxMessage> m_replies;
};

} // namespace pclink
