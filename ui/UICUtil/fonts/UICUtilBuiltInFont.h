#pragma once
// The UI package's built-in font, which the UI application's font provider answers for index 0:
// DejaVu Sans 13 pixel rows high with the codes 0 to 255 on one page (ascent 13, descent 0),
// rendered at build time by tools/ui_resources from its font table (tools/ui_resources/fonts.txt),
// the same table as the font files of the factory data. Never null; lives as long as the program.
// Thread: read only, from any thread.
struct GkFont;

namespace UICUtil {

const GkFont* builtInFont13();

} // namespace UICUtil
