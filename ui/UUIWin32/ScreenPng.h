#pragma once
// Writes pixels of a screen as a PNG file (red, green and blue, eight bits each) with the image
// library of the host. Thread: any.
#include <cstdint>
#include <string>

namespace UUIWin32 {

// Rows of 0x00RRGGBB pixels, `stride` pixels apart (the top byte is ignored); false when the size
// is not positive or the file cannot be written.
bool writeScreenPng(const std::string& path, const std::uint32_t* pixels, std::int32_t width, std::int32_t height,
                    std::int32_t stride);

} // namespace UUIWin32
