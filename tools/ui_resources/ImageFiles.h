#pragma once
// A canvas written as a picture file: PNG (stb_image_write, eight bits a channel, no alpha) or
// GIF (GIF89a with one image, a global colour table of the canvas's colours and LZW data).
#include "tools/ui_resources/Canvas.h"

#include <string>

namespace uires {

bool pngFileBytes(const Canvas& canvas, std::string& bytes, std::string& error);
// False with a message when the canvas holds more than 256 colours.
bool gifFileBytes(const Canvas& canvas, std::string& bytes, std::string& error);

} // namespace uires
