#pragma once
// The streamer operation for each plain value type, chosen by overload, for the attribute
// templates: readValue(streamer, member) and writeValue(streamer, member). A type without an
// overload (C++ long, for one) does not compile: members use the fixed-width types.
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"

#include <cstdint>
#include <string>

namespace SERI {

// clang-format off
inline void readValue(IInputStreamer& s, bool& v) { s.readBool(v); }
inline void readValue(IInputStreamer& s, char& v) { s.readChar(v); }
inline void readValue(IInputStreamer& s, unsigned char& v) { s.readUChar(v); }
inline void readValue(IInputStreamer& s, std::int16_t& v) { s.readShort(v); }
inline void readValue(IInputStreamer& s, std::uint16_t& v) { s.readUShort(v); }
inline void readValue(IInputStreamer& s, std::int32_t& v) { s.readLong(v); }
inline void readValue(IInputStreamer& s, std::uint32_t& v) { s.readULong(v); }
inline void readValue(IInputStreamer& s, float& v) { s.readFloat(v); }
inline void readValue(IInputStreamer& s, double& v) { s.readDouble(v); }
inline void readValue(IInputStreamer& s, std::string& v) { s.readString(v); }
inline void readValue(IInputStreamer& s, BTI::CByteArray& v) { s.readByteArray(v); }
// clang-format on

// clang-format off
inline void writeValue(IOutputStreamer& s, bool v) { s.writeBool(v); }
inline void writeValue(IOutputStreamer& s, char v) { s.writeChar(v); }
inline void writeValue(IOutputStreamer& s, unsigned char v) { s.writeUChar(v); }
inline void writeValue(IOutputStreamer& s, std::int16_t v) { s.writeShort(v); }
inline void writeValue(IOutputStreamer& s, std::uint16_t v) { s.writeUShort(v); }
inline void writeValue(IOutputStreamer& s, std::int32_t v) { s.writeLong(v); }
inline void writeValue(IOutputStreamer& s, std::uint32_t v) { s.writeULong(v); }
inline void writeValue(IOutputStreamer& s, float v) { s.writeFloat(v); }
inline void writeValue(IOutputStreamer& s, double v) { s.writeDouble(v); }
inline void writeValue(IOutputStreamer& s, const std::string& v) { s.writeString(v); }
inline void writeValue(IOutputStreamer& s, const BTI::CByteArray& v) { s.writeByteArray(v); }
// clang-format on

} // namespace SERI
