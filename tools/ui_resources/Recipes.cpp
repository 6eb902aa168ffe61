/*
 * Builds the resource archives in memory from two text files: picture recipes, which are drawn and
 * encoded as PNG or GIF, and help files, which hold pages and translation tables. Both readers
 * work line by line and put finished members into one ArchiveCollector, which remembers the
 * archive named last. A picture or page is stored only when the next line that cannot belong to
 * it, or the end of the file, closes it, so closing has to come before any change of archive. The
 * first fault stops the run with a message, in most cases with file and line in front.
 */
#include "tools/ui_resources/Recipes.h"

#include "tools/ui_resources/Canvas.h"
#include "tools/ui_resources/FontPages.h"
#include "tools/ui_resources/ImageFiles.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

namespace uires {

namespace {

// The longest side of a picture; recipeNumber also derives its bounds from it, four times this
// value either way, -8192 to 8192.
constexpr int kRecipeMaxSide = 2048;

// The UTF-8 text as ISO 8859-1 bytes, the machine's character set; false for a character outside it
// or a malformed sequence.
bool latin1(const std::string& text, std::string& bytes)
{
    bytes.clear();
    // A lead byte of 0xC2 or 0xC3 covers exactly the characters 0x80 to 0xFF: "ä" is 0xC3 0xA4,
    // and (3 << 6) | 0x24 gives 0xE4. On failure bytes holds the part converted so far.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && at + 1 < text.size() &&
                   (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80) {
            bytes += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[at + 1]) & 0x3F));
            ++at;
        } else {
            return false;
        }
    }
    return true;
}

std::vector<std::string> recipeWords(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Negative values pass, so that a shape can start left of or above the picture; callers with
// tighter limits, such as a picture's size or a label's rows, test them on their own. On failure
// value is left as it was.
bool recipeNumber(const std::string& text, int& value)
{
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || number < -kRecipeMaxSide * 4 || number > kRecipeMaxSide * 4) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

bool recipeColour(const std::string& text, std::uint32_t& colour)
{
    // The length and the digits are checked first, so strtoul cannot fail or stop early: "#ff8000"
    // becomes 0xFF8000.
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        return false;
    }
    colour = static_cast<std::uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
    return true;
}

// The archive that the members read so far go into, and its members by name.
class ArchiveCollector {
public:
    // Only selects the archive. One that never gets a member does not appear in the result, and
    // naming an earlier archive again goes on filling it.
    bool begin(const std::string& name, std::string& error)
    {
        if (name.size() < 5 || name.compare(name.size() - 4, 4, ".zip") != 0) {
            error = "the archive '" + name + "' is no .zip file";
            return false;
        }
        m_current = name;
        return true;
    }

    bool add(const std::string& member, std::string bytes, std::string& error)
    {
        if (m_current.empty()) {
            error = "'" + member + "' comes before the first archive line";
            return false;
        }
        // Creates the archive at its first member and finds it again later.
        std::map<std::string, std::string>& members = m_archives[m_current];
        // emplace leaves an existing member alone, so a duplicate is refused and never replaces
        // the first.
        if (!members.emplace(member, std::move(bytes)).second) {
            error = m_current + " gets a second member " + member;
            return false;
        }
        return true;
    }

    // A file's members go into archives that the file itself names.
    void endFile() { m_current.clear(); }
    const std::string& current() const { return m_current; }
    // Takes the name without the .zip test because it comes from current(). It may be empty, which
    // restores the state before the first archive line.
    void resume(const std::string& name) { m_current = name; }

    // Moves the members' bytes out, so it is meant to be called once, at the end. Archives and
    // members come out sorted by name, not in the order of the recipe, because both maps are
    // ordered.
    std::vector<ResourceArchive> take()
    {
        std::vector<ResourceArchive> archives;
        for (auto& [name, members] : m_archives) {
            ResourceArchive archive{name, {}};
            for (auto& [member, bytes] : members) {
                archive.members.push_back({member, std::move(bytes)});
            }
            archives.push_back(std::move(archive));
        }
        return archives;
    }

private:
    std::string m_current;
    std::map<std::string, std::map<std::string, std::string>> m_archives;
};

// The relative luminance of a 0xRRGGBB colour and the contrast ratio of two, as the Web Content
// Accessibility Guidelines define them; a label is text and needs 4.5:1 against its ground.
constexpr double kLabelContrastBar = 4.5;

double recipeLuminance(std::uint32_t rgb)
{
    // The mask picks the lowest byte, so the callers shift the wanted channel down and need not
    // clear the bits above it.
    const auto linear = [](std::uint32_t channel) {
        const double c = static_cast<double>(channel & 0xFF) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

double recipeContrast(std::uint32_t a, std::uint32_t b)
{
    const double la = recipeLuminance(a);
    const double lb = recipeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black on
    // white gives 1.05 / 0.05, or 21; two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A picture being read from its recipe: the canvas, and the fonts its labels use.
class PictureRecipe {
public:
    PictureRecipe(std::string fontFolder, std::map<std::pair<std::string, int>, RenderedFont>& fonts)
        : m_fontFolder(std::move(fontFolder)), m_fonts(fonts)
    {
    }

    // "picture <member> <width>x<height> <colour>"
    bool start(const std::vector<std::string>& words, std::string& error)
    {
        int width = 0;
        int height = 0;
        std::uint32_t background = 0;
        // A wrong number of words gives npos as well, so the test below stops before it reads
        // words that are not there.
        const std::size_t x = words.size() == 4 ? words[2].find('x') : std::string::npos;
        if (x == std::string::npos || !recipeNumber(words[2].substr(0, x), width) ||
            !recipeNumber(words[2].substr(x + 1), height) || !recipeColour(words[3], background)) {
            error = "a picture line reads: picture <member> <width>x<height> <#rrggbb>";
            return false;
        }
        if (width < 1 || height < 1 || width > kRecipeMaxSide || height > kRecipeMaxSide) {
            error = "a picture is 1 to " + std::to_string(kRecipeMaxSide) + " pixels wide and high";
            return false;
        }
        const std::string& name = words[1];
        if (!endsWith(name, ".png") && !endsWith(name, ".gif")) {
            error = "the picture " + name + " is neither .png nor .gif";
            return false;
        }
        // Name and canvas are set only after every check, so a refused line opens no picture.
        m_name = name;
        m_canvas = std::make_unique<Canvas>(width, height, background);
        return true;
    }

    bool active() const { return m_canvas != nullptr; }

    // One drawing step, the words of an indented line.
    bool step(const std::vector<std::string>& words, const std::string& line, std::string& error)
    {
        const std::string& shape = words[0];
        std::uint32_t colour = 0;
        if (words.size() < 2 || !recipeColour(words[1], colour)) {
            error = "a step reads: <shape> <#rrggbb> ...";
            return false;
        }
        if (shape == "label") {
            return label(words, line, colour, error);
        }
        // How many values follow each shape's colour. draw() indexes its values without checking,
        // so these counts must match what it reads; a new shape needs an entry here and a branch
        // there.
        const std::map<std::string, std::size_t> counts = {
            {"rect", 4},      {"rounded", 5}, {"circle", 4}, {"triangle", 6}, {"line", 5},    {"frame", 5},
            {"hourglass", 4}, {"play", 4},    {"pause", 4},  {"checks", 1},   {"stripes", 3}, {"noise", 2},
        };
        const auto count = counts.find(shape);
        if (count == counts.end()) {
            error = "no shape is called '" + shape + "'";
            return false;
        }
        if (words.size() != count->second + 2) {
            error = shape + " takes " + std::to_string(count->second) + " numbers after its colour";
            return false;
        }
        std::vector<int> n;
        for (std::size_t i = 2; i < words.size(); ++i) {
            int value = 0;
            // The third value of stripes is a letter. It travels as its character code among the
            // numbers and is turned back into a char in draw().
            if (shape == "stripes" && i == 4) {
                if (words[i] != "h" && words[i] != "v" && words[i] != "d") {
                    error = "stripes run h, v or d";
                    return false;
                }
                value = words[i][0];
            } else if (!recipeNumber(words[i], value)) {
                error = "'" + words[i] + "' is no whole number within bounds";
                return false;
            }
            n.push_back(value);
        }
        draw(shape, n, colour);
        return true;
    }

    // Encodes the picture by its name's ending and stores it in the current archive, where a name
    // already taken is found out.
    bool finish(ArchiveCollector& archives, std::string& error)
    {
        std::string bytes;
        const bool written =
            endsWith(m_name, ".gif") ? gifFileBytes(*m_canvas, bytes, error) : pngFileBytes(*m_canvas, bytes, error);
        // Dropped before the result is looked at, so the picture counts as closed even when
        // encoding failed.
        m_canvas.reset();
        if (!written) {
            error = m_name + ": " + error;
            return false;
        }
        return archives.add(m_name, std::move(bytes), error);
    }

private:
    static bool endsWith(const std::string& text, const std::string& tail)
    {
        // The text must be longer than the tail, so ".png" alone is no picture name.
        return text.size() > tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }

    void draw(const std::string& shape, const std::vector<int>& n, std::uint32_t colour)
    {
        Canvas& c = *m_canvas;
        if (shape == "rect") {
            c.fillRect(n[0], n[1], n[2], n[3], colour);
        } else if (shape == "rounded") {
            c.fillRoundedRect(n[0], n[1], n[2], n[3], n[4], colour);
        } else if (shape == "circle") {
            c.fillEllipse(n[0], n[1], n[2], n[3], colour);
        } else if (shape == "triangle") {
            c.fillTriangle(n[0], n[1], n[2], n[3], n[4], n[5], colour);
        } else if (shape == "line") {
            c.drawLine(n[0], n[1], n[2], n[3], n[4], colour);
        } else if (shape == "frame") {
            c.frameRect(n[0], n[1], n[2], n[3], n[4], colour);
        } else if (shape == "hourglass") {
            // Caps at the top and the bottom, two glasses meeting in the middle.
            const double x = n[0];
            const double y = n[1];
            const double w = n[2];
            const double h = n[3];
            // At 24 x 32 the caps are 4 rows high and the glasses meet at row 16, halfway across.
            // A height under 8 still gets a cap of one row.
            const int cap = std::max(1, n[3] / 8);
            c.fillRect(n[0], n[1], n[2], cap, colour);
            c.fillRect(n[0], n[1] + n[3] - cap, n[2], cap, colour);
            c.fillTriangle(x + w * 0.15, y + cap, x + w * 0.85, y + cap, x + w / 2, y + h / 2, colour);
            c.fillTriangle(x + w / 2, y + h / 2, x + w * 0.85, y + h - cap, x + w * 0.15, y + h - cap, colour);
        } else if (shape == "play") {
            // Points right, with its tip halfway down; dividing by 2.0 keeps the half pixel of an
            // odd height, 7.5 for 15.
            c.fillTriangle(n[0], n[1], n[0] + n[2], n[1] + n[3] / 2.0, n[0], n[1] + n[3], colour);
        } else if (shape == "pause") {
            // Each bar takes a third of the width: 12 pixels give two bars of 4 with a gap of 4.
            const int bar = std::max(1, n[2] / 3);
            c.fillRect(n[0], n[1], bar, n[3], colour);
            c.fillRect(n[0] + n[2] - bar, n[1], bar, n[3], colour);
        } else if (shape == "checks") {
            // The three patterns are given no position or size, unlike the shapes above.
            c.patternChecks(n[0], colour);
        } else if (shape == "stripes") {
            c.patternStripes(n[0], n[1], static_cast<char>(n[2]), colour);
        } else if (shape == "noise") {
            c.patternNoise(n[0], static_cast<std::uint32_t>(n[1]), colour);
        }
    }

    // "label <#rrggbb> <face file> <rows> [in <left> <top> <width> <height>] <text>": the text
    // centred on the picture, or in the box given.
    bool label(const std::vector<std::string>& words, const std::string& line, std::uint32_t colour, std::string& error)
    {
        int rows = 0;
        // Five words are the least a label can have, which also guarantees that some text follows
        // the rows.
        if (words.size() < 5 || !recipeNumber(words[3], rows) || rows < 4 || rows > 255) {
            error =
                "a label reads: label <#rrggbb> <face file> <rows 4 to 255> [in <left> <top> <width> <height>] <text>";
            return false;
        }
        int box[4] = {0, 0, m_canvas->width(), m_canvas->height()};
        // The words before the text: label, colour, face and rows, and with a box also "in" and
        // its four numbers.
        int skipped = 4;
        if (words[4] == "in") {
            if (words.size() < 10 || !recipeNumber(words[5], box[0]) || !recipeNumber(words[6], box[1]) ||
                !recipeNumber(words[7], box[2]) || !recipeNumber(words[8], box[3]) || box[2] < 1 || box[3] < 1 ||
                box[0] + box[2] > m_canvas->width() || box[1] + box[3] > m_canvas->height()) {
                error = "a label's box reads: in <left> <top> <width> <height>, inside the picture";
                return false;
            }
            skipped = 9;
        }
        // The text is the rest of the line after the rows (and the box), as written.
        std::size_t at = 0;
        // Each pass steps over one word and stops at the blank after it. The text is cut from the
        // line and not joined from the words, so that several blanks inside it survive.
        for (int i = 0; i < skipped; ++i) {
            at = line.find_first_not_of(" \t", at);
            at = line.find_first_of(" \t", at);
        }
        std::string written = line.substr(line.find_first_not_of(" \t", at));
        // The carriage return is trimmed too, as a file with Windows line ends leaves one on each
        // line.
        written.erase(written.find_last_not_of(" \t\r") + 1);
        // The text in the machine's character set: a label in German takes its umlauts from a
        // font of the codes 32 to 255, one in plain ASCII keeps the font of 32 to 126. Either is
        // sized by the codes 32 to 126 and the label's own characters above them, so that "Nähen"
        // is drawn as large as "Stick." beside it (the tallest accents of the whole page, as on
        // "Å", would shrink every umlaut label).
        std::string text;
        if (!latin1(written, text)) {
            error = "the label '" + written + "' has a character outside ISO 8859-1";
            return false;
        }
        std::vector<CodeRange> sizedBy{{32, 126}};
        // The size depends on the characters above 126, so they become part of the key under which
        // the font is kept. For "Nähen" the key is the face name followed by the byte 0xE4, and
        // the sizing ranges are 32 to 126 and 228 to 228.
        std::string fontKey = words[2];
        for (const char c : text) {
            const unsigned code = static_cast<unsigned char>(c);
            // The search starts behind the face name, so it finds only characters added by this
            // loop and each is added once. Their order counts: "äö" and "öä" make two entries.
            if (code > 126 && fontKey.find(c, words[2].size()) == std::string::npos) {
                sizedBy.push_back({code, code});
                fontKey += c;
            }
        }
        const bool extended = sizedBy.size() > 1;
        const auto key = std::make_pair(fontKey, rows);
        auto font = m_fonts.find(key);
        // Rendered once for each key and number of rows; later labels of the same recipe file
        // reuse the font.
        if (font == m_fonts.end()) {
            RenderedFont rendered;
            const CodeRange codes{32, extended ? 255U : 126U};
            if (!renderFont(m_fontFolder + "/" + words[2], rows, {codes}, sizedBy, rendered, error)) {
                return false;
            }
            font = m_fonts.emplace(key, std::move(rendered)).first;
        }
        const int width = Canvas::textWidth(font->second, text);
        if (width > box[2]) {
            error = "the label '" + text + "' is wider than " + (skipped == 4 ? "the picture" : "its box");
            return false;
        }
        // An odd remainder goes to the right: a text of 31 pixels in a box of 40 starts 4 pixels
        // in and leaves 5 behind it.
        const int left = box[0] + (box[2] - width) / 2;
        const int top = box[1] + (box[3] - rows) / 2;
        // The label must be readable on what lies under its glyphs: the colours there before it
        // was drawn, by their median luminance, against its own colour.
        Canvas glyphs(m_canvas->width(), m_canvas->height(), 0);
        glyphs.drawText(font->second, text, left, top, 1);
        std::vector<std::uint32_t> under;
        for (int y = 0; y < glyphs.height(); ++y) {
            for (int x = 0; x < glyphs.width(); ++x) {
                if (glyphs.pixel(x, y) == 1) {
                    // Has to be read before the label is drawn, or the label would be compared
                    // with its own colour.
                    under.push_back(m_canvas->pixel(x, y));
                }
            }
        }
        m_canvas->drawText(font->second, text, left, top, colour);
        // A text without ink on the picture has nothing to compare and passes.
        if (!under.empty()) {
            std::sort(under.begin(), under.end(),
                      [](std::uint32_t a, std::uint32_t b) { return recipeLuminance(a) < recipeLuminance(b); });
            // The median is a colour that really occurs under the text, so the message can name
            // it, and a thin line crossing the label does not decide the result. With an even
            // count it is the lighter of the middle two: index 2 of 4.
            const std::uint32_t ground = under[under.size() / 2];
            const double ratio = recipeContrast(colour, ground);
            if (ratio < kLabelContrastBar) {
                char buffer[64];
                std::snprintf(buffer, sizeof buffer, "%.1f:1 on #%06X", ratio, ground);
                error = "the label '" + text + "' has too little contrast: " + buffer +
                        " (the bar for normal text is 4.5:1)";
                return false;
            }
        }
        return true;
    }

    std::string m_fontFolder;
    std::map<std::pair<std::string, int>, RenderedFont>& m_fonts;
    std::string m_name;
    std::unique_ptr<Canvas> m_canvas;
};

bool readRecipes(const std::string& file, const std::string& fontFolder, ArchiveCollector& archives, std::string& error)
{
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    // Declared before the picture, which keeps a reference to it.
    std::map<std::pair<std::string, int>, RenderedFont> fonts;
    PictureRecipe picture(fontFolder, fonts);
    int number = 0;
    // The line of the picture being drawn, which a fault found when it is written names.
    int pictureLine = 0;
    // Returns false so that a caller can report a fault and leave in one statement.
    const auto failAt = [&](int at, const std::string& what) {
        error = file + ":" + std::to_string(at) + ": " + what;
        return false;
    };
    const auto fail = [&](const std::string& what) { return failAt(number, what); };
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::vector<std::string> words = recipeWords(line);
        // Tests the first word and not the first column, so an indented comment between drawing
        // steps is skipped as well.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        std::string fault;
        // The indent alone marks a drawing step. The line has a word, so its first character
        // exists.
        if (line[0] == ' ' || line[0] == '\t') {
            if (!picture.active()) {
                return fail("a drawing step outside a picture");
            }
            if (!picture.step(words, line, fault)) {
                return fail(fault);
            }
            continue;
        }
        // Any line that is not indented closes the open picture. This comes before the line is
        // acted on, so a picture followed by an archive line still goes into the archive it was
        // written under.
        if (picture.active() && !picture.finish(archives, fault)) {
            return failAt(pictureLine, fault);
        }
        if (words[0] == "archive" && words.size() == 2) {
            if (!archives.begin(words[1], fault)) {
                return fail(fault);
            }
        } else if (words[0] == "picture") {
            // Set only now, after the picture before has been closed, because a fault in closing
            // it is reported at its own line.
            pictureLine = number;
            if (!picture.start(words, fault)) {
                return fail(fault);
            }
        } else {
            return fail("a line reads: archive <name.zip>, picture ..., or an indented drawing step");
        }
    }
    std::string fault;
    // The last picture has no line after it to close it.
    if (picture.active() && !picture.finish(archives, fault)) {
        return failAt(pictureLine, fault);
    }
    return true;
}

// An included file is named relative to the folder of the file that includes it.
std::string besideFile(const std::string& file, const std::string& name)
{
    // "help/main.txt" and "de.txt" give "help/de.txt".
    const std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? name : file.substr(0, slash + 1) + name;
}

// Deeper includes than this are taken for a loop.
constexpr int kMaxIncludeDepth = 4;

// Calls itself for each include, with depth counting from 0 for the first file, so a file at depth
// 4 may include nothing more. Page, text and line number belong to one call; the collector, and
// with it the current archive, is shared by all of them.
bool readHelpPages(const std::string& file, ArchiveCollector& archives, std::string& error, int depth)
{
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::string page;
    bool table = false; // the member is a text table, its lines kept as they are
    std::string text;
    int number = 0;
    // Stores the open page, if there is one, and clears the state for the next. A name used twice
    // is reported at the line that closes the page, since number has moved on by then.
    const auto finishPage = [&]() {
        if (page.empty()) {
            return true;
        }
        // Blank lines between pages belong to neither.
        while (text.size() >= 2 && text.compare(text.size() - 2, 2, "\n\n") == 0) {
            text.pop_back();
        }
        std::string fault;
        if (!archives.add(page, text, fault)) {
            error = file + ":" + std::to_string(number) + ": " + fault;
            return false;
        }
        page.clear();
        text.clear();
        return true;
    };
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Only a '#' in the first column makes a comment here; an indented one is part of the
        // page.
        if (!line.empty() && line[0] == '#') {
            continue;
        }
        const std::vector<std::string> words = recipeWords(line);
        // A directive starts in the first column and has exactly two words, so "page one of three"
        // stays text while "page one" opens a page.
        const bool directive =
            !line.empty() && line[0] != ' ' && line[0] != '\t' && words.size() == 2 &&
            (words[0] == "archive" || words[0] == "page" || words[0] == "texts" || words[0] == "include");
        if (!directive) {
            if (page.empty()) {
                if (words.empty()) {
                    continue;
                }
                error = file + ":" + std::to_string(number) + ": text outside a page";
                return false;
            }
            if (table) {
                // "<English> => <translation>": the member holds the two in the machine's
                // character set, a tab between them.
                if (words.empty()) {
                    continue;
                }
                const std::size_t arrow = line.find(" => ");
                std::string english;
                std::string translated;
                // The first arrow splits the line, and neither side may be empty. In "Open =>
                // Schließen" the arrow is at 5 - 1 = 4 and the translation starts at 8.
                if (arrow == std::string::npos || arrow == 0 || arrow + 4 >= line.size() ||
                    !latin1(line.substr(0, arrow), english) || !latin1(line.substr(arrow + 4), translated)) {
                    error = file + ":" + std::to_string(number) +
                            ": a text line reads <English> => <translation>, in ISO 8859-1 characters";
                    return false;
                }
                text += english + "\t" + translated + "\n";
                continue;
            }
            // A page's line break is a blank between words, as in any HTML page; the help panel
            // would break the line there, so a line that continues text joins the one before
            // with a space. A break between a closing '>' and an opening '<' stays.
            if (!line.empty() && text.size() >= 2 && text.back() == '\n' && text[text.size() - 2] != '\n' &&
                (text[text.size() - 2] != '>' || line[0] != '<')) {
                text.back() = ' ';
            }
            text += line + "\n";
            continue;
        }
        // The page must be stored first, because an archive line or an included file changes the
        // archive it would go into.
        if (!finishPage()) {
            return false;
        }
        std::string fault;
        if (words[0] == "archive" && !archives.begin(words[1], fault)) {
            error = file + ":" + std::to_string(number) + ": " + fault;
            return false;
        }
        if (words[0] == "include") {
            if (depth >= kMaxIncludeDepth) {
                error = file + ":" + std::to_string(number) + ": includes nest deeper than " +
                        std::to_string(kMaxIncludeDepth);
                return false;
            }
            // The included file names its own archives, and the one read before goes on after it.
            const std::string resumed = archives.current();
            // The message already carries the included file's name and line, so it is passed on as
            // it is.
            if (!readHelpPages(besideFile(file, words[1]), archives, error, depth + 1)) {
                return false;
            }
            archives.resume(resumed);
        }
        if (words[0] == "page" || words[0] == "texts") {
            page = words[1];
            table = words[0] == "texts";
        }
    }
    // The end of the file closes the last page.
    return finishPage();
}

} // namespace

bool buildArchives(const std::string& picturesFile, const std::string& helpFile, const std::string& fontFolder,
                   std::vector<ResourceArchive>& archives, std::string& error)
{
    // One collector serves both files, so an archive named in both gets the members of both, and a
    // name used in each is refused as a duplicate.
    ArchiveCollector collector;
    if (!readRecipes(picturesFile, fontFolder, collector, error)) {
        return false;
    }
    // Without this, help pages ahead of the first archive line would slip into the last archive of
    // pictures.
    collector.endFile();
    if (!readHelpPages(helpFile, collector, error, 0)) {
        return false;
    }
    // Assigned only after both files were read, so a failure leaves the caller's archives
    // untouched.
    archives = collector.take();
    return true;
}

} // namespace uires
