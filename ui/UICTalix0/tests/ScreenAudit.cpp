#include "ui/UICTalix0/tests/ScreenAudit.h"

#include "parameters/PARI/CParamInfo.h"
#include "platform/testsupport/BuildPaths.h"
#include "gui_kit/screen/GkFont.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSim/CSimFabricObserver.h"
#include "ui/UICSrc/CUIActionFillDealerDataFromFile.h"
#include "ui/UICTalix0/CKX2Fonts.h"
#include "ui/UICTalix0/CUIActionCalibrateTouch.h"
#include "ui/UICTalix0/CUICTalix0MGR.h"
#include "ui/UICTalix0/tests/ScreenTestKit.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace screenaudit {

namespace {

using UICTalix0::CScreenColour;
using UICTalix0::CScreenLibrary;
using UICTalix0::CScreenLook;
using UICTalix0::CScreenLookItem;
using UICTalix0::CScreenLookStep;
using UICTalix0::CScreenNode;
using UICTalix0::CScreenRect;
using UICTalix0::ScreenLookItemKind;
using UICTalix0::ScreenNodeKind;
using UICTalix0::ScreenTransparency;

// The defects that the audit finds and whose mends are pending, each group with what is pending.
// A row is a whole line, or "* | <place> | <what>" for that defect in any window. Take a row out
// when its mend lands: a known row that no longer occurs fails the audit. A vector, as the table
// may hold no row at all.
const std::vector<const char*> kKnownDefects = {
#include "ui/UICTalix0/tests/ScreenAuditKnown.inc"
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

// The colour that pictures drawn around a shape with edges of their own (not white) are filled
// with, to be shown transparent: a picture whose recipe fills it with this colour must be shown
// with it transparent wherever a screen shows it, or it is drawn on a solid square.
constexpr Rgb kKeyColour{255, 0, 0};

std::string lower(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string colourText(const Rgb& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// The entries of the Markdown list that follows the first line holding `heading` ("- ...: ", its
// continuation lines indented), as the first backticked word before the colon (a number before
// it ignored).
std::set<std::string> backtickedNamesOfList(const std::string& text, const std::string& heading)
{
    std::set<std::string> names;
    bool inSection = false;
    bool inList = false;
    for (const std::string& line : lines(text)) {
        if (!inSection) {
            inSection = line.find(heading) != std::string::npos;
            continue;
        }
        if (line.starts_with("- ")) {
            inList = true;
            const std::size_t open = line.find('`');
            const std::size_t entry = line.find(": ");
            if (open != std::string::npos && open < entry) {
                const std::size_t close = line.find('`', open + 1);
                if (close != std::string::npos) {
                    names.insert(line.substr(open + 1, close - open - 1));
                }
            }
        } else if (line.starts_with("  ") && inList) {
            continue;
        } else if (inList || line.starts_with("## ")) {
            break;
        }
    }
    return names;
}

// What the audit compares the screens with, read once from the factory data set and the checkout.
struct FactoryFacts {
    std::set<std::string> pictures;                   // members of the picture archive, lower case
    std::set<std::string> pages;                      // members of the help archive
    std::map<std::string, Rgb> recipeFill;            // picture member without extension -> its recipe's fill
    std::map<std::string, CScreenRect> recipeSize;    // the same -> 0, 0, its width and height
    std::map<std::string, CScreenRect> recipePainted; // the same -> the box its steps paint
    // the same -> its filled rectangles and rounded rectangles in the order drawn
    std::map<std::string, std::vector<std::pair<CScreenRect, Rgb>>> recipeBoxes;
    std::set<std::string> valued;     // parameters that a set of ParameterSetDefaults.txt gives a value
    std::set<std::string> owned;      // parameters that data/README.md names an owner of
    std::string machineText;          // the non-UI components' sources and the machine's configuration
    std::set<std::string> namedBoxes; // the message boxes that components ask for by name
    // Every language that the language list offers beside English (an archive "ui_language_*.zip"
    // of the factory set's working folder, named as the list names it), with its pages and texts.
    struct Language {
        std::string name;                         // "German"
        std::map<std::string, std::string> pages; // the members of its archive and their bytes
        std::map<std::string, std::string> texts; // its text table: English -> translation
    };
    std::vector<Language> languages;
    std::map<std::string, std::string> englishPages; // the English archive's members and bytes
    std::set<std::string> adviceLabels;              // the labels of the sewing advice's fabrics and techniques
    std::set<std::string> catalogLabels;             // the labels of the factory catalogs' folders (KVD_FEATURE_LABEL)
};

// The texts that read the same in every language: units, numbers with units, abbreviations and
// names of the machine's parts and hoops, run-mode codes, file names and debug labels.
const std::set<std::string> kSameInEveryLanguage = {
    // clang-format off
    "5 mm", "9 mm", "mm", "ABC", "abc", "Auto", "BQ:", "Corvo", "Debug", "Korriva", "5d Korriva", "LMS", "LOG",
    "Param", "Params", "SEW", "SRC", "Tiber", "Watt", "ZRL", "eco", "servicescripts.zip",
    "servicescriptsstandard.zip", "X-Pos", "Y-Pos", "KVDTTension:", "5b PFP", "Flash KB:",
    // clang-format on
};

// The texts that a language writes as English does, by language: words that the two share.
const std::map<std::string, std::set<std::string>> kSameAsEnglish = {
    {"German",
     {"Jersey", "Log", "1a) Information", "7a) Version", "4k Magnet", "Position:", "Signal", "Signal 1", "Signal 2",
      "Signal 3", "Signal 4", "Signal 5", "Signal A", "Signal B", "Signal C"}},
};

// Whether the text needs a translation: one with a word in it (two letters in a row); a lone
// character (a key of the keyboard), a number or a sign reads the same in every language.
bool needsTranslation(const std::string& text)
{
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (std::isalpha(static_cast<unsigned char>(text[at - 1])) != 0 &&
            std::isalpha(static_cast<unsigned char>(text[at])) != 0) {
            return true;
        }
    }
    return false;
}

bool deliberatelySame(const std::string& language, const std::string& text)
{
    if (kSameInEveryLanguage.count(text) != 0) {
        return true;
    }
    const auto shared = kSameAsEnglish.find(language);
    return shared != kSameAsEnglish.end() && shared->second.count(text) != 0;
}

// A language archive's text table, "<English>\t<translation>" a line.
std::map<std::string, std::string> textTable(const std::string& bytes)
{
    std::map<std::string, std::string> table;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos && tab > 0) {
            table.emplace(line.substr(0, tab), line.substr(tab + 1));
        }
    }
    return table;
}

// Widens the picture's painted box by one drawing step of its recipe: the shapes by their
// boxes, the patterns over the whole picture (checks, stripes, noise) by the picture. A label is
// centred on the shapes it names and left out.
void paintStep(FactoryFacts& f, const std::string& picture, const std::string& step, std::istringstream& words)
{
    const auto size = f.recipeSize.find(picture);
    if (size == f.recipeSize.end()) {
        return;
    }
    if (step == "label") {
        return;
    }
    std::string colour;
    words >> colour;
    std::vector<int> n;
    for (int value = 0; words >> value;) {
        n.push_back(value);
    }
    int left = 0;
    int top = 0;
    int right = size->second.w;
    int bottom = size->second.h;
    const bool boxed = step == "rect" || step == "rounded" || step == "circle" || step == "frame" ||
                       step == "hourglass" || step == "play" || step == "pause";
    if (boxed && n.size() >= 4) {
        left = n[0];
        top = n[1];
        right = n[0] + n[2];
        bottom = n[1] + n[3];
    } else if (step == "triangle" && n.size() >= 6) {
        left = std::min({n[0], n[2], n[4]});
        right = std::max({n[0], n[2], n[4]}) + 1;
        top = std::min({n[1], n[3], n[5]});
        bottom = std::max({n[1], n[3], n[5]}) + 1;
    } else if (step == "line" && n.size() >= 5) {
        const int half = (n[4] + 1) / 2;
        left = std::min(n[0], n[2]) - half;
        right = std::max(n[0], n[2]) + half + 1;
        top = std::min(n[1], n[3]) - half;
        bottom = std::max(n[1], n[3]) + half + 1;
    }
    // The areas it fills, where a text drawn on the picture stands (a frame fills nothing).
    unsigned value = 0;
    if ((step == "rect" || step == "rounded") && n.size() >= 4 && colour.size() == 7 &&
        std::sscanf(colour.c_str() + 1, "%6x", &value) == 1) {
        f.recipeBoxes[picture].emplace_back(
            CScreenRect{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                        static_cast<std::int16_t>(right - left), static_cast<std::int16_t>(bottom - top)},
            Rgb{static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF)});
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min<int>(right, size->second.w);
    bottom = std::min<int>(bottom, size->second.h);
    if (right <= left || bottom <= top) {
        return;
    }
    const auto known = f.recipePainted.find(picture);
    if (known == f.recipePainted.end()) {
        f.recipePainted[picture] =
            CScreenRect{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                        static_cast<std::int16_t>(right - left), static_cast<std::int16_t>(bottom - top)};
        return;
    }
    CScreenRect& box = known->second;
    const int l = std::min<int>(box.x, left);
    const int t = std::min<int>(box.y, top);
    const int r = std::max<int>(box.x + box.w, right);
    const int b = std::max<int>(box.y + box.h, bottom);
    box = CScreenRect{static_cast<std::int16_t>(l), static_cast<std::int16_t>(t), static_cast<std::int16_t>(r - l),
                      static_cast<std::int16_t>(b - t)};
}

const FactoryFacts& facts()
{
    static const FactoryFacts made = [] {
        FactoryFacts f;
        // The pictures that the lookup finds for English: the graphics archive's and the English
        // archive's (the pictures that carry a word, of which every language has its own).
        f.pictures = screentest::factoryArchive("ui_graphics.zip");
        f.pictures.merge(screentest::factoryArchive("ui_language_english.zip"));
        f.pages = screentest::factoryArchive("ui_language_english.zip");
        // The offered languages, found as the language list finds them: by name in the working folder.
        const std::filesystem::path work = std::filesystem::path(kvdtest::factoryDataDir()) / "work";
        f.englishPages = screentest::zipMembers((work / "ui_language_english.zip").string());
        std::error_code listed;
        for (std::filesystem::directory_iterator it(work, listed), end; !listed && it != end; it.increment(listed)) {
            const std::string file = it->path().filename().string();
            const std::string prefix = "ui_language_";
            if (!file.starts_with(prefix) || !file.ends_with(".zip") || file == "ui_language_english.zip") {
                continue;
            }
            FactoryFacts::Language language;
            language.name = file.substr(prefix.size(), file.size() - prefix.size() - 4);
            if (!language.name.empty()) {
                language.name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(language.name[0])));
            }
            language.pages = screentest::zipMembers(it->path().string());
            const auto table = language.pages.find("texts.txt");
            if (table != language.pages.end()) {
                language.texts = textTable(table->second);
            }
            f.languages.push_back(std::move(language));
        }
        std::sort(f.languages.begin(), f.languages.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        const std::filesystem::path checkout = kvdtest::checkoutDir();
        // The recipes of the default skin: "picture <member> <w>x<h> #rrggbb" below "archive ui_graphics.zip"
        // or "archive ui_language_english.zip".
        bool graphics = false;
        std::string current; // the picture whose steps follow
        for (const std::string& line : lines(readFile(checkout / "tools" / "ui_resources" / "pictures.txt"))) {
            std::istringstream words(line);
            std::string word;
            words >> word;
            if (!current.empty() && !line.empty() && line[0] == ' ' && !word.starts_with("#")) {
                paintStep(f, current, word, words);
                continue;
            }
            current.clear();
            if (word == "archive") {
                std::string archive;
                words >> archive;
                graphics = archive == "ui_graphics.zip" || archive == "ui_language_english.zip";
            } else if (word == "picture" && graphics) {
                std::string member;
                std::string size;
                std::string fill;
                words >> member >> size >> fill;
                int width = 0;
                int height = 0;
                if (std::sscanf(size.c_str(), "%dx%d", &width, &height) == 2) {
                    current = lower(member.substr(0, member.rfind('.')));
                    f.recipeSize[current] =
                        CScreenRect{0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
                    f.recipePainted.erase(current);
                    f.recipeBoxes.erase(current);
                }
                unsigned value = 0;
                if (fill.size() == 7 && std::sscanf(fill.c_str() + 1, "%6x", &value) == 1) {
                    const std::size_t dot = member.rfind('.');
                    f.recipeFill[lower(member.substr(0, dot))] =
                        Rgb{static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF),
                            static_cast<int>(value & 0xFF)};
                }
            }
        }
        // "NAME DEFAULT [MIN MAX]" gives a value, "NAME" alone none.
        for (std::string line : lines(readFile(checkout / "data" / "ParameterSetDefaults.txt"))) {
            line = line.substr(0, line.find('#'));
            std::istringstream words(line);
            std::string name;
            std::string value;
            if ((words >> name) && !name.starts_with("[") && (words >> value)) {
                f.valued.insert(name);
            }
        }
        // A parameter that no set holds is published by the component that owns it: its name
        // then occurs in that component's code (or in the machine's configuration files).
        const char* const machineFolders[] = {
            "framework", "messaging",         "serialisation",    "parameters", "machine",
            "drives",    "sewing_controller", "stitch_processor", "emulator",   "host_link",
            "io",        "persistence",       "commands",         "data/V"};
        for (const char* folder : machineFolders) {
            std::error_code error;
            for (std::filesystem::recursive_directory_iterator it(checkout / folder, error), end; !error && it != end;
                 it.increment(error)) {
                const std::filesystem::path& path = it->path();
                const std::string extension = path.extension().string();
                const bool source = extension == ".cpp" || extension == ".h" || extension == ".xml";
                const std::string text = path.generic_string();
                if (!it->is_regular_file() || !source || text.find("/tests/") != std::string::npos ||
                    text.find("testsupport") != std::string::npos || path.filename() == "ParamInfoTable.inc" ||
                    path.filename().string().starts_with("ParamId")) {
                    continue;
                }
                f.machineText += readFile(path);
                f.machineText += '\n';
            }
        }
        const std::string readme = readFile(checkout / "data" / "README.md");
        f.owned = backtickedNamesOfList(readme, "## Parameter owners");
        f.namedBoxes = backtickedNamesOfList(readme, "The message boxes that components ask the UI for by name");
        // The advice's labels: <Label>"Cotton"</Label>.
        const std::string advice = readFile(checkout / "data" / "V" / "SewVentoria1.xml");
        for (std::size_t at = advice.find("<Label>\""); at != std::string::npos;
             at = advice.find("<Label>\"", at + 1)) {
            const std::size_t begin = at + 8;
            const std::size_t close = advice.find('"', begin);
            if (close != std::string::npos) {
                f.adviceLabels.insert(advice.substr(begin, close - begin));
            }
        }
        // The catalog lists' folder labels: <ID>233 </ID> then <Def>"My designs"</Def>.
        std::error_code error;
        for (const auto& file : std::filesystem::directory_iterator(checkout / "data" / "V" / "Import", error)) {
            const std::string list = readFile(file.path());
            for (std::size_t at = list.find("<ID>233 </ID>"); at != std::string::npos;
                 at = list.find("<ID>233 </ID>", at + 1)) {
                const std::size_t begin = list.find("<Def>\"", at);
                const std::size_t close = begin != std::string::npos ? list.find('"', begin + 6) : std::string::npos;
                if (close != std::string::npos) {
                    f.catalogLabels.insert(list.substr(begin + 6, close - begin - 6));
                }
            }
        }
        return f;
    }();
    return made;
}

// Whether the name occurs as a whole word in the non-UI components' sources or configuration.
bool publishedByMachine(const FactoryFacts& f, const std::string& name)
{
    const std::string& text = f.machineText;
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || !word(text[at - 1])) && (end == text.size() || !word(text[end]))) {
            return true;
        }
    }
    return false;
}

// The relative luminance of an sRGB colour and the contrast ratio of two (1 to 21).
double luminance(const Rgb& c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(const Rgb& a, const Rgb& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Below this a text is hard to read on its fill (white on light grey, dark blue on navy); the
// machine's own pairs (black on light grey, white on blue, dark grey on white) lie far above it.
constexpr double kLeastContrast = 2.0;

// The widths of the codes 32 to 255 and the height of one of the UI's font files (the format of
// ui/UICUtil/fonts/UICUtilFontFile.h: a 146-byte header, then blocks of a 26-byte header, the
// bit offsets of their codes and their glyph rows), or of a kit's built-in font.
struct FontMetrics {
    int height = 0;
    std::array<int, 256> widths{};
    int euro = 0; // the euro sign's, on a page of its own
};

constexpr int kEuro = 0x20AC;

FontMetrics metricsOf(const GkFont* font)
{
    FontMetrics m;
    for (const GkFont* page = font; page != nullptr; page = page->next) {
        m.height = std::max<int>(m.height, page->height);
        for (int code = std::max<int>(page->first, 32); code <= std::min<int>(page->last, 255); ++code) {
            if (m.widths[static_cast<std::size_t>(code)] == 0) {
                m.widths[static_cast<std::size_t>(code)] =
                    page->offsets[code - page->first + 1] - page->offsets[code - page->first];
            }
        }
        if (page->first <= kEuro && kEuro <= page->last && m.euro == 0) {
            m.euro = page->offsets[kEuro - page->first + 1] - page->offsets[kEuro - page->first];
        }
    }
    return m;
}

FontMetrics metricsOfFile(const std::filesystem::path& path)
{
    FontMetrics m;
    const std::string bytes = readFile(path);
    const auto byte = [&bytes](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    const auto word = [&byte](std::size_t at) { return static_cast<int>(byte(at) | (byte(at + 1) << 8)); };
    for (std::size_t at = 146; at + 26 <= bytes.size();) {
        const int height = byte(at + 3);
        const int first = word(at + 6);
        const int last = word(at + 8);
        const int count = word(at + 24);
        const std::size_t offsets = at + 26;
        const std::size_t sizeAt = offsets + 2 * static_cast<std::size_t>(count);
        if (sizeAt + 4 > bytes.size() || count != last - first + 2) {
            break;
        }
        const std::size_t size =
            static_cast<std::size_t>(word(sizeAt)) | (static_cast<std::size_t>(word(sizeAt + 2)) << 16);
        if (size == 0) {
            break;
        }
        m.height = std::max(m.height, height);
        for (int code = std::max(first, 32); code <= std::min(last, 255); ++code) {
            const std::size_t o = offsets + 2 * static_cast<std::size_t>(code - first);
            if (m.widths[static_cast<std::size_t>(code)] == 0) {
                m.widths[static_cast<std::size_t>(code)] = word(o + 2) - word(o);
            }
        }
        if (first <= kEuro && kEuro <= last && m.euro == 0) {
            const std::size_t o = offsets + 2 * static_cast<std::size_t>(kEuro - first);
            m.euro = word(o + 2) - word(o);
        }
        at = sizeAt + 4 + size;
    }
    return m;
}

// The fonts of the looks' indices as the program maps them (ui/UICTalix0/CKX2Fonts.cpp): 0 the
// kit's 13-row font, 1 small, 2 medium, 4 to 6 bold, the others the default.
const FontMetrics& fontOfIndex(int index)
{
    static const std::map<std::string, FontMetrics> files = [] {
        std::map<std::string, FontMetrics> made;
        const std::filesystem::path work = std::filesystem::path(kvdtest::factoryDataDir()) / "work";
        for (const char* name : {UICTalix0::CKX2Fonts::kSmallFile, UICTalix0::CKX2Fonts::kMediumFile,
                                 UICTalix0::CKX2Fonts::kDefaultFile, UICTalix0::CKX2Fonts::kBoldFile}) {
            made[name] = metricsOfFile(work / name);
        }
        made[""] = metricsOf(GkBuiltInFont13());
        return made;
    }();
    const char* name = index == 0                 ? ""
                       : index == 1               ? UICTalix0::CKX2Fonts::kSmallFile
                       : index == 2               ? UICTalix0::CKX2Fonts::kMediumFile
                       : index >= 4 && index <= 6 ? UICTalix0::CKX2Fonts::kBoldFile
                                                  : UICTalix0::CKX2Fonts::kDefaultFile;
    return files.at(name);
}

// A character reference "&#8364;" is the euro sign (the one code above 255 the fonts hold).
int textWidth(const FontMetrics& font, const std::string& text)
{
    int width = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 7, "&#8364;") == 0) {
            width += font.euro;
            at += 6;
            continue;
        }
        width += font.widths[static_cast<unsigned char>(text[at])];
    }
    return width;
}

// The lines a text too wide for its widget is wrapped into at its spaces (a word wider than
// the widget keeps a line of its own).
int wrappedLines(const FontMetrics& font, const std::string& text, int width)
{
    int lines = 1;
    int line = 0;
    const int space = font.widths[' '];
    std::istringstream words(text);
    for (std::string w; words >> w;) {
        const int ww = textWidth(font, w);
        if (line > 0 && line + space + ww > width) {
            ++lines;
            line = ww;
        } else {
            line += (line > 0 ? space : 0) + ww;
        }
    }
    return lines;
}

// What a widget's texts and children are drawn on: a fill, or a picture of the recipes placed
// with its top-left corner at x, y of the screen; unknown (neither) for a picture from a model or
// one without a recipe.
struct Ground {
    std::optional<Rgb> fill;
    std::string picture;
    int x = 0;
    int y = 0;
};

// One visual state's items of a look, the named looks put in their place.
using StateItems = std::map<int, std::vector<const CScreenLookItem*>>;

class WindowAudit {
public:
    WindowAudit(const std::string& windowClass, const CScreenLibrary::CWindow& screens)
        : m_window(windowClass), m_screens(screens), m_facts(facts())
    {
    }

    std::vector<std::string> run()
    {
        const std::vector<CScreenLibrary::CNode>& nodes = m_screens.nodes();
        m_grounds.assign(nodes.size(), Ground{});
        m_origins.assign(nodes.size(), {0, 0});
        for (std::size_t index = 0; index < nodes.size(); ++index) {
            node(index);
        }
        scrolled();
        siblings();
        parameters();
        return std::vector<std::string>(m_lines.begin(), m_lines.end());
    }

private:
    std::string where(const CScreenLibrary::CNode& node) const
    {
        const CScreenLibrary::CPart& part = m_screens.parts()[static_cast<std::size_t>(node.part)];
        return m_window + " | " + part.layout->file() + " row " + m_screens.layoutNode(node).key;
    }

    void report(const std::string& at, const std::string& what) { m_lines.insert(at + " | " + what); }

    void collect(const CScreenLibrary::CPart& part, const CScreenLook& look, StateItems& items, const std::string& at,
                 int depth)
    {
        for (const CScreenLookStep& step : look.steps) {
            if (step.state == CScreenLookStep::kNamedLook) {
                const CScreenLook* named = m_screens.findLook(part, step.lookName);
                if (named == nullptr) {
                    report(at, "look L:" + step.lookName + " is not defined");
                } else if (depth < 8) {
                    collect(part, *named, items, at, depth + 1);
                }
                continue;
            }
            for (const CScreenLookItem& item : step.items) {
                items[step.state].push_back(&item);
            }
        }
    }

    // What the picture paints, placed in the widget as its placement says (without the space
    // that earlier items of the look take), lies inside the widget: the widget cuts off the rest.
    // Returns whether the widget cuts the picture off; a widget marked `cropped` does so on
    // purpose, and that is not reported.
    bool inside(const CScreenLookItem& item, const std::string& member, bool fillTransparent,
                const std::optional<CScreenRect>& rect, const std::string& at, bool cropped)
    {
        const auto size = m_facts.recipeSize.find(member);
        if (!rect || rect->w <= 0 || rect->h <= 0 || size == m_facts.recipeSize.end()) {
            return false;
        }
        const auto painted = m_facts.recipePainted.find(member);
        const CScreenRect box =
            fillTransparent && painted != m_facts.recipePainted.end() ? painted->second : size->second;
        const auto edge = [](int mode, int offset, int area, int length) {
            return mode == 0 ? offset : mode == 2 ? area - length - offset : (area - length) / 2 + offset;
        };
        const int left = edge(item.placement.h, item.placement.ho, rect->w, size->second.w) + box.x;
        const int top = edge(item.placement.v, item.placement.vo, rect->h, size->second.h) + box.y;
        const bool cut = left < 0 || top < 0 || left + box.w > rect->w || top + box.h > rect->h;
        if (cut && !cropped) {
            report(at, "picture " + item.name + " is cut off by its widget (" + std::to_string(box.w) + "x" +
                           std::to_string(box.h) + " painted at " + std::to_string(left) + "," + std::to_string(top) +
                           " in " + std::to_string(rect->w) + "x" + std::to_string(rect->h) + ")");
        }
        return cut;
    }

    // A fixed text lies inside its widget in its font: on one line where it is narrow enough, placed
    // as its placement says, else wrapped at its spaces in as many lines as the widget is high.
    void fits(const CScreenLookItem& item, const std::string& text, const std::optional<CScreenRect>& rect,
              const std::string& at)
    {
        if (!rect || rect->w <= 0 || rect->h <= 0) {
            return;
        }
        const FontMetrics& font = fontOfIndex(item.font);
        const int width = textWidth(font, text);
        const auto edge = [](int mode, int offset, int area, int length) {
            return mode == 0 ? offset : mode == 2 ? area - length - offset : (area - length) / 2 + offset;
        };
        std::string what;
        if (width <= rect->w) {
            const int left = edge(item.placement.h, item.placement.ho, rect->w, width);
            const int top = edge(item.placement.v, item.placement.vo, rect->h, font.height);
            if (left < 0 || top < 0 || left + width > rect->w || top + font.height > rect->h) {
                what = std::to_string(width) + "x" + std::to_string(font.height) + " at " + std::to_string(left) + "," +
                       std::to_string(top);
            }
        } else {
            const int lines = wrappedLines(font, text, rect->w);
            if (lines * font.height > rect->h || lines == 1) {
                what = std::to_string(width) + "x" + std::to_string(font.height) + " in " + std::to_string(lines) +
                       (lines == 1 ? " line" : " lines");
            }
        }
        if (!what.empty()) {
            report(at, "text \"" + text + "\" in font f" + std::to_string(item.font) + " runs past its widget (" +
                           what + " in " + std::to_string(rect->w) + "x" + std::to_string(rect->h) + ")");
        }
    }

    // A fixed text has its translation in every offered language (unless it reads the same in
    // all), one that differs from the English where it is not the same word on purpose, and the
    // translation fits the widget as the English must.
    void translated(const CScreenLookItem& item, const std::optional<CScreenRect>& rect, const std::string& at)
    {
        if (!needsTranslation(item.name)) {
            return;
        }
        for (const FactoryFacts::Language& language : m_facts.languages) {
            const auto found = language.texts.find(item.name);
            if (found == language.texts.end()) {
                if (!deliberatelySame(language.name, item.name)) {
                    report(at, "text \"" + item.name + "\" has no " + language.name + " text");
                }
            } else if (found->second == item.name) {
                if (!deliberatelySame(language.name, item.name)) {
                    report(at, language.name + " text of \"" + item.name + "\" is the English one");
                }
            } else {
                fits(item, found->second, rect, at);
            }
        }
    }

    // Returns whether the widget cuts the picture off (inside).
    bool picture(const CScreenLibrary::CPart& part, const CScreenLookItem& item, const std::string& at,
                 const std::optional<CScreenRect>& rect, bool cropped)
    {
        // A picture without a header line is white-transparent.
        const UICTalix0::CScreenPicture* line = m_screens.findPicture(part, item.name);
        const std::string member = lower(item.name);
        if (m_facts.pictures.count(member + ".png") + m_facts.pictures.count(member + ".gif") == 0) {
            report(at, "picture " + item.name + " is not in the picture archive");
        }
        ScreenTransparency transparency = item.transparency;
        CScreenColour colour = item.transparent;
        if (transparency == ScreenTransparency::unspecified) {
            transparency = line != nullptr ? line->transparency : ScreenTransparency::white;
            colour = line != nullptr ? line->colour : CScreenColour{};
        }
        const Rgb transparent = transparency == ScreenTransparency::colour  ? Rgb{colour.r, colour.g, colour.b}
                                : transparency == ScreenTransparency::white ? Rgb{255, 255, 255}
                                                                            : Rgb{-1, -1, -1};
        const auto fill = m_facts.recipeFill.find(member);
        const bool cut =
            inside(item, member, fill != m_facts.recipeFill.end() && fill->second == transparent, rect, at, cropped);
        if (fill != m_facts.recipeFill.end() && fill->second == kKeyColour && !(transparent == kKeyColour)) {
            report(at, "picture " + item.name + " is drawn on its key colour " + colourText(kKeyColour) +
                           " (not shown transparent)");
        }
        return cut;
    }

    void node(std::size_t index)
    {
        const CScreenLibrary::CNode& tree = m_screens.nodes()[index];
        const CScreenLibrary::CPart& part = m_screens.parts()[static_cast<std::size_t>(tree.part)];
        const CScreenNode& row = m_screens.layoutNode(tree);
        const std::string at = where(tree);
        if (!row.help.empty()) {
            const std::string page = row.help.ends_with(".htm") ? row.help : row.help + ".htm";
            if (m_facts.pages.count(page) == 0) {
                report(at, "help page " + page + " is not in the help archive");
            }
            for (const FactoryFacts::Language& language : m_facts.languages) {
                if (language.pages.count(page) == 0) {
                    report(at, "help page " + page + " is not in the " + language.name + " help archive");
                }
            }
        }
        // Where the widget lies on the screen, and what it is drawn on: its own normal state's
        // fill or picture, else its parent's.
        const std::optional<CScreenRect> rect = rectOf(tree);
        if (tree.parent >= 0) {
            const std::size_t parent = static_cast<std::size_t>(tree.parent);
            m_grounds[index] = m_grounds[parent];
            m_origins[index] = m_origins[parent];
            if (rect) {
                m_origins[index].first += rect->x;
                m_origins[index].second += rect->y;
            }
        }
        // A widget without a look draws nothing, and its items stay empty.
        StateItems items;
        if (row.look >= 0) {
            collect(part, part.layout->looks()[static_cast<std::size_t>(row.look)], items, at, 0);
        }
        const bool cropped = marked(tree, UICTalix0::ScreenSettingKind::cropped);
        bool cutOff = false;
        for (const auto& [state, list] : items) {
            for (const CScreenLookItem* item : list) {
                const bool isPicture =
                    item->kind == ScreenLookItemKind::picture1 || item->kind == ScreenLookItemKind::picture2;
                if (isPicture && !item->fromModel && !item->name.empty()) {
                    cutOff = picture(part, *item, at, animated(index) ? std::nullopt : rectOf(tree), cropped) || cutOff;
                }
                const bool isText = item->kind == ScreenLookItemKind::text1 || item->kind == ScreenLookItemKind::text2;
                if (isText && !item->fromModel && !item->name.empty()) {
                    fits(*item, item->name, rectOf(tree), at);
                    translated(*item, rectOf(tree), at);
                }
                if (state == 0 && item->kind == ScreenLookItemKind::fill) {
                    m_grounds[index] = Ground{Rgb{item->colour.r, item->colour.g, item->colour.b}, {}, 0, 0};
                }
                // A picture over the fill hides it (a background, a button's face).
                if (state == 0 && item->kind == ScreenLookItemKind::picture1 &&
                    (!item->name.empty() || item->fromModel)) {
                    m_grounds[index] = placed(*item, index, rect);
                }
            }
        }
        if (cropped && !cutOff) {
            report(at, "says cropped but cuts off none of its pictures");
        }
        texts(items, index, rect, at);
    }

    // The ground that the look's picture gives the widget, placed as its placement says.
    Ground placed(const CScreenLookItem& item, std::size_t index, const std::optional<CScreenRect>& rect) const
    {
        const std::string member = lower(item.name);
        const auto size = m_facts.recipeSize.find(member);
        if (item.fromModel || item.name.empty() || !rect || size == m_facts.recipeSize.end()) {
            return Ground{};
        }
        const auto edge = [](int mode, int offset, int area, int length) {
            return mode == 0 ? offset : mode == 2 ? area - length - offset : (area - length) / 2 + offset;
        };
        return Ground{std::nullopt, member,
                      m_origins[index].first + edge(item.placement.h, item.placement.ho, rect->w, size->second.w),
                      m_origins[index].second + edge(item.placement.v, item.placement.vo, rect->h, size->second.h)};
    }

    // The colour of the ground at the screen's point: the fill, or what the picture's last filled
    // area over the point has; unknown where the picture fills nothing there.
    std::optional<Rgb> colourAt(const Ground& ground, int x, int y) const
    {
        if (ground.fill || ground.picture.empty()) {
            return ground.fill;
        }
        const auto boxes = m_facts.recipeBoxes.find(ground.picture);
        if (boxes == m_facts.recipeBoxes.end()) {
            return std::nullopt;
        }
        std::optional<Rgb> found;
        for (const auto& [box, colour] : boxes->second) {
            const int px = x - ground.x;
            const int py = y - ground.y;
            if (box.x <= px && px < box.x + box.w && box.y <= py && py < box.y + box.h) {
                found = colour;
            }
        }
        return found;
    }

    // A text of a state is drawn on that state's fill or picture, else on the widget's own ground,
    // judged at the widget's centre; another frame style of a state may paint a face of its own,
    // and its texts are then not judged.
    void texts(const StateItems& items, std::size_t index, const std::optional<CScreenRect>& rect,
               const std::string& at)
    {
        for (const auto& [state, list] : items) {
            Ground ground = m_grounds[index];
            bool unknown = false;
            for (const CScreenLookItem* item : list) {
                if (item->kind == ScreenLookItemKind::fill) {
                    ground = Ground{Rgb{item->colour.r, item->colour.g, item->colour.b}, {}, 0, 0};
                }
                if (state != 0 && item->kind == ScreenLookItemKind::frameStyle) {
                    unknown = true;
                }
                // A picture that takes its own space (the placement's last flag) has the texts
                // after it beside it, not on it.
                if (item->kind == ScreenLookItemKind::picture1 && (!item->name.empty() || item->fromModel) &&
                    !item->placement.flag) {
                    ground = placed(*item, index, rect);
                }
            }
            if (unknown) {
                continue;
            }
            const int w = rect ? rect->w : 0;
            const int h = rect ? rect->h : 0;
            for (const CScreenLookItem* item : list) {
                const bool text = item->kind == ScreenLookItemKind::text1 || item->kind == ScreenLookItemKind::text2;
                if (!text || !item->colourValid) {
                    continue;
                }
                // The text's middle, placed as its placement says: a fixed text by its width in its
                // font, a model's text (its width not known here) by a few pixels from the edge.
                const FontMetrics& font = fontOfIndex(item->font);
                const int length = item->fromModel ? 8 : std::min(textWidth(font, item->name), w);
                const auto middle = [](int mode, int offset, int area, int size) {
                    return mode == 0 ? offset + size / 2 : mode == 2 ? area - offset - size / 2 : area / 2 + offset;
                };
                const std::optional<Rgb> fill =
                    colourAt(ground, m_origins[index].first + middle(item->placement.h, item->placement.ho, w, length),
                             m_origins[index].second +
                                 middle(item->placement.v, item->placement.vo, h, std::min(font.height, h)));
                if (!fill) {
                    continue;
                }
                const Rgb ink{item->colour.r, item->colour.g, item->colour.b};
                const double ratio = contrast(ink, *fill);
                if (ratio < kLeastContrast) {
                    char shown[16];
                    std::snprintf(shown, sizeof shown, "%.1f", ratio);
                    report(at, "text " + colourText(ink) + " on fill " + colourText(*fill) +
                                   " is hard to read (contrast " + shown + ":1)");
                }
            }
        }
    }

    std::optional<CScreenRect> rectOf(const CScreenLibrary::CNode& node) const
    {
        if (node.useRect) {
            return node.rect;
        }
        const CScreenNode& row = m_screens.layoutNode(node);
        if (row.hasRect) {
            return row.rect;
        }
        return std::nullopt;
    }

    // Every widget lies inside its parent; siblings overlap only where one holds the other whole.
    void siblings()
    {
        const std::vector<CScreenLibrary::CNode>& nodes = m_screens.nodes();
        std::map<std::int32_t, std::vector<std::size_t>> children;
        for (std::size_t index = 1; index < nodes.size(); ++index) {
            children[nodes[index].parent].push_back(index);
        }
        for (const auto& [parent, list] : children) {
            const std::optional<CScreenRect> outer = rectOf(nodes[static_cast<std::size_t>(parent)]);
            const ScreenNodeKind kind = m_screens.layoutNode(nodes[static_cast<std::size_t>(parent)]).kind;
            for (std::size_t first = 0; first < list.size(); ++first) {
                const CScreenLibrary::CNode& a = nodes[list[first]];
                const std::optional<CScreenRect> ra = rectOf(a);
                if (!ra || ra->w <= 0 || ra->h <= 0) {
                    continue;
                }
                const bool past = outer && outer->w > 0 && outer->h > 0 &&
                                  (ra->x < 0 || ra->y < 0 || ra->x + ra->w > outer->w || ra->y + ra->h > outer->h);
                if (past && !animated(list[first]) && !m_scrolled[list[first]] &&
                    !marked(a, UICTalix0::ScreenSettingKind::beyondEdge)) {
                    report(where(a), "runs past its parent's edge (" + rectText(*ra) + " in " +
                                         std::to_string(outer->w) + "x" + std::to_string(outer->h) + ")");
                }
                if (!past && outer && marked(a, UICTalix0::ScreenSettingKind::beyondEdge)) {
                    report(where(a), "says beyondEdge but lies inside its parent");
                }
                // The cards of a deck and the items of a list are shown one at a time or placed by
                // their list.
                if (kind == ScreenNodeKind::cardDeck || kind == ScreenNodeKind::list) {
                    continue;
                }
                for (std::size_t second = first + 1; second < list.size(); ++second) {
                    const CScreenLibrary::CNode& b = nodes[list[second]];
                    const std::optional<CScreenRect> rb = rectOf(b);
                    if (!rb || rb->w <= 0 || rb->h <= 0 || !overlapPartly(*ra, *rb) || !drawn(a) || !drawn(b) ||
                        meant(a) || meant(b) || (composed(a) && composed(b))) {
                        continue;
                    }
                    report(where(b), "overlaps its sibling row " + m_screens.layoutNode(a).key + " (" + rectText(*rb) +
                                         " over " + rectText(*ra) + ")");
                }
            }
        }
    }

    // The widgets that a scroll model moves in their frame, a `scroll(N)` model of the data or one
    // that the window binds itself (`scrolled`): a strip larger than its frame on purpose, which
    // the frame shows a part of at a time.
    void scrolled()
    {
        const std::vector<CScreenLibrary::CNode>& nodes = m_screens.nodes();
        m_scrolled.assign(nodes.size(), false);
        for (std::size_t index = 0; index < nodes.size(); ++index) {
            const std::vector<UICTalix0::CScreenSetting>& settings = m_screens.layoutNode(nodes[index]).settings;
            m_scrolled[index] = std::any_of(settings.begin(), settings.end(), [](const UICTalix0::CScreenSetting& s) {
                return s.kind == UICTalix0::ScreenSettingKind::scrolled;
            });
        }
        for (const CScreenLibrary::CPart& part : m_screens.parts()) {
            for (const UICTalix0::CScreenCall& call : part.layout->calls()) {
                if (call.kind != UICTalix0::ScreenCallKind::scroll || call.args.empty() ||
                    call.args[0].type != UICTalix0::CScreenArg::Type::node || call.args[0].index < 0 ||
                    static_cast<std::size_t>(call.args[0].index) >= part.refs.size()) {
                    continue;
                }
                const std::int32_t target = part.refs[static_cast<std::size_t>(call.args[0].index)];
                if (target >= 0 && static_cast<std::size_t>(target) < m_scrolled.size()) {
                    m_scrolled[static_cast<std::size_t>(target)] = true;
                }
            }
        }
    }

    // Whether the widget draws anything of its own: a widget without a look is a touch area or a
    // holder of others, and its overlap is not seen.
    // Whether the widget lies on a card of an animation (a deck that steps through its cards by
    // itself): its parts move in and out of their frame on purpose.
    bool animated(std::size_t index) const
    {
        const std::vector<CScreenLibrary::CNode>& nodes = m_screens.nodes();
        for (std::int32_t at = nodes[index].parent; at >= 0; at = nodes[static_cast<std::size_t>(at)].parent) {
            const CScreenNode& row = m_screens.layoutNode(nodes[static_cast<std::size_t>(at)]);
            if (row.kind != ScreenNodeKind::cardDeck) {
                continue;
            }
            for (const UICTalix0::CScreenSetting& setting : row.settings) {
                if (setting.kind == UICTalix0::ScreenSettingKind::cycle ||
                    setting.kind == UICTalix0::ScreenSettingKind::runOnce) {
                    return true;
                }
            }
        }
        return false;
    }

    // A look of frame styles 0 and 1 only (`plain`, `st1`) draws nothing either.
    bool drawn(const CScreenLibrary::CNode& node) const
    {
        const CScreenNode& row = m_screens.layoutNode(node);
        if (row.look < 0) {
            return false;
        }
        const CScreenLibrary::CPart& part = m_screens.parts()[static_cast<std::size_t>(node.part)];
        for (const auto& [state, list] : itemsOf(part, row)) {
            for (const CScreenLookItem* item : list) {
                const bool invisible =
                    item->kind == ScreenLookItemKind::plain || item->kind == ScreenLookItemKind::noFrameStyle ||
                    (item->kind == ScreenLookItemKind::frameStyle && item->value <= 1) ||
                    ((item->kind == ScreenLookItemKind::picture1 || item->kind == ScreenLookItemKind::picture2) &&
                     item->name.empty() && !item->fromModel);
                if (!invisible) {
                    return true;
                }
            }
        }
        return false;
    }

    // The look's items by state, the named looks in their place (no defects noted).
    StateItems itemsOf(const CScreenLibrary::CPart& part, const CScreenNode& row) const
    {
        StateItems items;
        WindowAudit& self = const_cast<WindowAudit&>(*this);
        std::set<std::string> ignored;
        std::swap(ignored, self.m_lines);
        self.collect(part, part.layout->looks()[static_cast<std::size_t>(row.look)], items, "", 0);
        std::swap(ignored, self.m_lines);
        return items;
    }

    // The screen data says that the widget lies over its siblings (`overlay`).
    bool meant(const CScreenLibrary::CNode& node) const { return marked(node, UICTalix0::ScreenSettingKind::overlay); }

    // Whether the widget's row carries the setting (the marks `overlay`, `beyondEdge` and `cropped`).
    bool marked(const CScreenLibrary::CNode& node, UICTalix0::ScreenSettingKind kind) const
    {
        const std::vector<UICTalix0::CScreenSetting>& settings = m_screens.layoutNode(node).settings;
        return std::any_of(settings.begin(), settings.end(),
                           [kind](const UICTalix0::CScreenSetting& setting) { return setting.kind == kind; });
    }

    // A panel that shows pictures only and takes no touch: pictures over pictures make one picture
    // (the machine drawn from its parts), where nothing is hidden that the user reads or touches.
    bool composed(const CScreenLibrary::CNode& node) const
    {
        const CScreenNode& row = m_screens.layoutNode(node);
        if (row.kind != ScreenNodeKind::panel || !row.actions.empty() || row.look < 0) {
            return false;
        }
        const CScreenLibrary::CPart& part = m_screens.parts()[static_cast<std::size_t>(node.part)];
        for (const auto& [state, list] : itemsOf(part, row)) {
            for (const CScreenLookItem* item : list) {
                if (item->kind == ScreenLookItemKind::text1 || item->kind == ScreenLookItemKind::text2) {
                    return false;
                }
            }
        }
        return true;
    }

    static std::string rectText(const CScreenRect& r)
    {
        return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," + std::to_string(r.h);
    }

    static bool overlapPartly(const CScreenRect& a, const CScreenRect& b)
    {
        const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        const auto holds = [](const CScreenRect& o, const CScreenRect& i) {
            return o.x <= i.x && o.y <= i.y && i.x + i.w <= o.x + o.w && i.y + i.h <= o.y + o.h;
        };
        return !apart && !holds(a, b) && !holds(b, a);
    }

    void parameter(std::int32_t id, const std::string& at)
    {
        const char* name = PARI::CParamInfo::getName(static_cast<std::int16_t>(id));
        if (name == nullptr || std::string(name) == "UNDEF") {
            report(at, "parameter " + std::to_string(id) + " is not in the dictionary");
            return;
        }
        if (m_facts.valued.count(name) == 0 && m_facts.owned.count(name) == 0 && !publishedByMachine(name)) {
            // Once per window: the same parameter is bound in many rows.
            report(m_window + " | bound parameters",
                   "parameter " + std::to_string(id) + " " + name + " has no factory value and no owner");
        }
    }

    bool publishedByMachine(const std::string& name)
    {
        const auto known = m_published.find(name);
        if (known != m_published.end()) {
            return known->second;
        }
        const bool found = screenaudit::publishedByMachine(m_facts, name);
        m_published.emplace(name, found);
        return found;
    }

    // The parameters that models bind (P:) and those that actions name.
    void parameters()
    {
        for (const CScreenLibrary::CPart& part : m_screens.parts()) {
            const std::vector<UICTalix0::CScreenCall>& calls = part.layout->calls();
            for (std::size_t index = 0; index < calls.size(); ++index) {
                const UICTalix0::CScreenCall& call = calls[index];
                const std::string at = m_window + " | " + part.layout->file() + " line " + std::to_string(call.line);
                if (call.kind == UICTalix0::ScreenCallKind::param) {
                    const std::int32_t id = index < part.callParams.size() ? part.callParams[index] : -1;
                    if (id < 0) {
                        report(at, "parameter " + call.name + " is not in the dictionary");
                    } else {
                        parameter(id, at);
                    }
                    continue;
                }
                const bool namesParameters = call.kind == UICTalix0::ScreenCallKind::incParam ||
                                             call.kind == UICTalix0::ScreenCallKind::setParam ||
                                             call.kind == UICTalix0::ScreenCallKind::editParam ||
                                             call.kind == UICTalix0::ScreenCallKind::saveParams ||
                                             call.kind == UICTalix0::ScreenCallKind::restoreParams;
                if (!namesParameters) {
                    continue;
                }
                for (const UICTalix0::CScreenArg& arg : call.args) {
                    if (arg.type != UICTalix0::CScreenArg::Type::name || arg.text.empty() ||
                        !(std::isupper(static_cast<unsigned char>(arg.text[0])) != 0)) {
                        continue;
                    }
                    const std::int32_t id = PARI::CParamInfo::getId(arg.text.c_str());
                    if (id < 0) {
                        report(at, "parameter " + arg.text + " is not in the dictionary");
                    } else {
                        parameter(id, at);
                    }
                }
            }
        }
    }

    std::string m_window;
    const CScreenLibrary::CWindow& m_screens;
    const FactoryFacts& m_facts;
    std::set<std::string> m_lines;
    std::vector<Ground> m_grounds;
    std::vector<std::pair<int, int>> m_origins; // each widget's top-left corner on the screen
    std::vector<bool> m_scrolled;               // moved in its frame by a scroll model
    std::map<std::string, bool> m_published;
};

} // namespace

void prepare()
{
    facts();
    fontOfIndex(0);
}

std::vector<std::string> auditWindow(const std::string& windowClass, const CScreenLibrary::CWindow& screens)
{
    return WindowAudit(windowClass, screens).run();
}

std::vector<std::string> staleKnownParameterRows()
{
    const std::string prefix = "* | bound parameters | parameter ";
    std::vector<std::string> stale;
    for (const char* line : kKnownDefects) {
        const std::string row(line);
        if (!row.starts_with(prefix)) {
            continue;
        }
        std::istringstream words(row.substr(prefix.size()));
        std::string id;
        std::string name;
        words >> id >> name;
        const FactoryFacts& f = facts();
        if (f.valued.count(name) != 0 || f.owned.count(name) != 0 || publishedByMachine(f, name)) {
            stale.push_back(row);
        }
    }
    return stale;
}

const char* const kNamedBoxes = "named message boxes";

std::vector<std::string> auditNamedBoxes()
{
    std::vector<std::string> found;
    for (const std::string& box : facts().namedBoxes) {
        if (facts().pages.count(box + ".htm") == 0) {
            found.push_back(std::string(kNamedBoxes) + " | " + box + " | help page " + box +
                            ".htm is not in the help archive");
        }
        for (const FactoryFacts::Language& language : facts().languages) {
            if (language.pages.count(box + ".htm") == 0) {
                found.push_back(std::string(kNamedBoxes) + " | " + box + " | help page " + box + ".htm is not in the " +
                                language.name + " help archive");
            }
        }
    }
    return found;
}

const char* const kLanguages = "languages";

std::vector<std::string> auditLanguages()
{
    const FactoryFacts& f = facts();
    std::vector<std::string> found;
    const std::string head = std::string(kLanguages) + " | ";
    for (const FactoryFacts::Language& language : f.languages) {
        if (language.pages.count("texts.txt") == 0) {
            found.push_back(head + language.name + " | has no text table texts.txt");
        }
        // Every page of the English archive has its own page in the language, and every picture
        // (one that carries a word) its own picture.
        for (const auto& [member, bytes] : f.englishPages) {
            if (!member.ends_with(".htm")) {
                if (language.pages.count(member) == 0) {
                    found.push_back(head + language.name + " | picture " + member + " is missing");
                }
                continue;
            }
            const auto page = language.pages.find(member);
            if (page == language.pages.end()) {
                found.push_back(head + language.name + " | help page " + member + " is missing");
            } else if (page->second == bytes) {
                found.push_back(head + language.name + " | help page " + member + " is the English one");
            }
        }
        // The texts that the program shows of its own: the controllers' message boxes and the
        // script lists' states.
        const char* const programTexts[] = {
            UICSew::CUICSewControl::kNoStorageText,
            UICSew::CUICSewControl::kPersonalFullText,
            UICSew::CUICSewControl::kReadOnlyText,
            UICEby::CUICEbyControl::kNoStorageText,
            UICEby::CUICEbyControl::kMinutesText,
            UICEby::CUICEbyCombinedDesign::kMissingLettersText,
            UICUtil::CUIModelFileContainer::kRunningText,
            UICUtil::CUIModelFileContainer::kFailedToLoadText,
            UICTalix0::CUIActionCalibrateTouch::kFailedTitle,
            UICTalix0::CUIActionCalibrateTouch::kFailedText,
            UICSrc::CUIActionFillDealerDataFromFile::kNotFoundText,
            UICTalix0::CUICTalix0MGR::kFatalErrorText,
            UICSim::CSimFabricObserver::kMeasureFirstText,
            UICSim::CSimFabricObserver::kMeasureSecondText,
        };
        for (const char* text : programTexts) {
            const auto translated = language.texts.find(text);
            if (translated == language.texts.end() || translated->second == text) {
                found.push_back(head + language.name + " | the program's text \"" + text + "\" has no " +
                                language.name + " text");
            }
        }
        const std::pair<const char*, const std::set<std::string>*> labelSets[] = {{"advice label", &f.adviceLabels},
                                                                                  {"catalog label", &f.catalogLabels}};
        for (const auto& [kind, labels] : labelSets) {
            for (const std::string& label : *labels) {
                const auto text = language.texts.find(label);
                if (text == language.texts.end()) {
                    found.push_back(head + language.name + " | " + kind + " \"" + label + "\" has no " + language.name +
                                    " text");
                } else if (text->second == label && !deliberatelySame(language.name, label)) {
                    found.push_back(head + language.name + " | " + language.name + " text of " + kind + " \"" + label +
                                    "\" is the English one");
                }
            }
        }
    }
    return found;
}

std::vector<std::string> offeredLanguages()
{
    std::vector<std::string> names = {"English"};
    for (const FactoryFacts::Language& language : facts().languages) {
        names.push_back(language.name);
    }
    return names;
}

::testing::AssertionResult clean(const std::string& windowClass, const std::vector<std::string>& found)
{
    const std::string prefix = windowClass + " | ";
    std::set<std::string> known;
    std::set<std::string> anyWindow; // "<place> | <what>" known in every window
    for (const char* line : kKnownDefects) {
        const std::string row(line);
        if (row.starts_with(prefix)) {
            known.insert(row);
        } else if (row.starts_with("* | ")) {
            anyWindow.insert(row.substr(4));
        }
    }
    for (const std::string& line : found) {
        if (line.starts_with(prefix) && anyWindow.count(line.substr(prefix.size())) != 0) {
            known.insert(line);
        }
    }
    // KVD_SCREEN_AUDIT_LIST=<file> appends every line found, known or not, to the file: the whole
    // audit of the windows that the tests ran, one line per defect.
    if (const char* list = std::getenv("KVD_SCREEN_AUDIT_LIST"); list != nullptr && *list != '\0') {
        std::ofstream out(list, std::ios::app);
        for (const std::string& line : found) {
            out << line << '\n';
        }
    }
    std::string unknown;
    std::string gone;
    std::set<std::string> seen;
    for (const std::string& line : found) {
        seen.insert(line);
        if (known.count(line) == 0) {
            unknown += "\n  " + line;
        }
    }
    for (const std::string& line : known) {
        if (seen.count(line) == 0) {
            gone += "\n  " + line;
        }
    }
    if (unknown.empty() && gone.empty()) {
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    if (!unknown.empty()) {
        result << "the factory screens' defects:" << unknown;
    }
    if (!gone.empty()) {
        result << "\nknown defects no longer found (remove them from ScreenAudit.cpp's table):" << gone;
    }
    return result;
}

} // namespace screenaudit
