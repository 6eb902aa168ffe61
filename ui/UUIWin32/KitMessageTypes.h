#pragma once
// The kit message types that the desktop window makes beyond those the kit names itself
// (GkMessage::Type): clipboard keys, and the zoom, rotate and pan gestures with their factor.
#include <cstdint>

namespace UUIWin32 {

constexpr std::uint16_t kMsgCut = 34;
constexpr std::uint16_t kMsgCopy = 35;
constexpr std::uint16_t kMsgPaste = 36;
constexpr std::uint16_t kMsgZoomBegin = 42;
constexpr std::uint16_t kMsgZoomUpdate = 43;
constexpr std::uint16_t kMsgZoomEnd = 44;
constexpr std::uint16_t kMsgRotateBegin = 45;
constexpr std::uint16_t kMsgRotateUpdate = 46;
constexpr std::uint16_t kMsgRotateEnd = 47;
constexpr std::uint16_t kMsgPanBegin = 48;
constexpr std::uint16_t kMsgPanUpdate = 49;
constexpr std::uint16_t kMsgPanEnd = 50;
constexpr std::uint16_t kMsgTwoFingerTap = 51;

} // namespace UUIWin32
