#pragma once
// Bus message 36, "MsgUIMessageBox": asks the UI's message-box handler to show a box. Every box
// gets a new id from one process-wide counter, whichever constructor makes it, so that the
// result message (37) names exactly one box.
// Created by its sender with new and handed to the bus, which releases it; read-only once sent.
#include "messaging/MSBI/CMsg.h"

#include <cstdint>
#include <string>

namespace MSBI {

class CMsgUIMessageBox final : public CMsg {
public:
    static constexpr std::int32_t kId = 36;

    // Also stores the box's id into *boxId when boxId is not null, so that the caller can match
    // the answer. Null texts are empty.
    CMsgUIMessageBox(std::int32_t kind, const char* message, std::int32_t* boxId, const char* textKey);
    // A box of kind 0.
    CMsgUIMessageBox(const char* message, const char* textKey);

    const char* getName() const override { return "MsgUIMessageBox"; }
    std::int32_t getId() const override { return kId; }
    void accept(IMsgHandler& handler) const override;

    std::int32_t getKind() const { return m_kind; }
    std::int32_t getBoxId() const { return m_boxId; }
    const std::string& getMessage() const { return m_message; }
    const std::string& getTextKey() const { return m_textKey; }

private:
    std::int32_t m_kind;
    std::int32_t m_boxId;
    std::string m_message;
    std::string m_textKey;
};

} // namespace MSBI
