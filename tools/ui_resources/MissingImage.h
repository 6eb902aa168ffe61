#pragma once
// The UI's built-in placeholder picture, shown where a picture is missing: a PNG file of 40 x 30
// pixels in 4-bit palette colour, the words "missing" and "image" in black on yellow, always
// exactly kMissingImageBytes long (a text chunk before the end pads it), so that the program can
// hold it in an array of fixed size after its three-letter type tag.
#include <cstddef>
#include <string>

namespace uires {

constexpr std::size_t kMissingImageBytes = 413;
constexpr int kMissingImageWidth = 40;
constexpr int kMissingImageHeight = 30;

// Draws the picture with the words in the largest size of the font file that fits, and writes it
// with libpng. False with a message when the font cannot be read or the file would outgrow
// kMissingImageBytes.
bool missingImagePng(const std::string& fontFile, std::string& png, std::string& error);

// The C++ source that defines `UICUtil::kMissingImage`: "png" and then the file's bytes.
std::string missingImageSource(const std::string& png, const std::string& fontFile);

} // namespace uires
