/*
 * Drives a screen on a kit session and judges the result. Touches, moves and ticks become messages
 * in the kit's queue, and each of these methods ends in run(), so its effects are handled before
 * the next input. A picture goes from ScreenKit::picture() into matchesScreen(), which keeps a
 * copy if asked, audits the texts and then compares with the reference. The ZIP readers load a
 * whole archive into memory and share one walk over its central directory.
 */
#include "ui/UICTalix0/tests/ScreenTestKit.h"

#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkReference.h"
#include "gui_kit/testsupport/GkTextAudit.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include <zlib.h>

namespace screentest {

namespace {

constexpr const char* kReferenceFolder = "ui/UICTalix0/tests/reference/";

// A disabled widget is an inactive control: its dimmed text is held to no contrast.
[[maybe_unused]] const bool g_inactiveTestInstalled = [] {
    // Installed by the initializer of a namespace-scope constant, so no test has to call it. A
    // thing that is no CUIFWidget counts as active, and its text stays subject to the contrast
    // check.
    gktest::TextNotingScreen::SetInactiveTest([](const GkThing* thing) {
        auto* widget = dynamic_cast<UIF::CUIFWidget*>(const_cast<GkThing*>(thing));
        return widget != nullptr && !widget->isEnabled();
    });
    return true;
}();

// A set, so that the list may be empty.
const std::set<std::string> kKnownTextDefects = {
#include "ui/UICTalix0/tests/TextAuditKnown.inc"
};

// The texts that the picture shows, audited against the notes of the kit's screen (cut, covered,
// too little contrast); the defects that TextAuditKnown.inc does not list, one line each.
std::string textDefects(const gktest::Picture& picture, const std::string& name)
{
    const gktest::KitSession* session = gktest::KitSession::Current();
    // Without a session there are no notes to audit against, so the picture passes this step.
    if (session == nullptr) {
        return {};
    }
    std::string lines;
    std::ofstream all;
    if (const char* list = std::getenv("KVD_SCREEN_AUDIT_LIST"); list != nullptr && *list != '\0') {
        // Opened for appending, since every audited picture opens the list anew. It receives known
        // defects too.
        all.open(list, std::ios::app);
    }
    for (const gktest::TextDefect& defect : session->AuditTexts(picture)) {
        // This text is the key looked up in the known list, e.g. main | text "Stop" | cut. The
        // position is left out of the key, so a known defect stays known when its text moves.
        const std::string line = name + " | text \"" + defect.text + "\" | " + defect.what;
        if (all.is_open()) {
            all << line << " | at " << defect.x << "," << defect.y << '\n';
        }
        if (kKnownTextDefects.count(line) == 0) {
            lines += "\n  " + line + " (at " + std::to_string(defect.x) + "," + std::to_string(defect.y) + ")";
        }
    }
    return lines;
}

} // namespace

void ScreenKit::run()
{
    m_kit.Manager().Execute();
    UIF::CUIFWidget::flushDeferredRedraw();
}

void ScreenKit::pointer(std::uint16_t type, std::int16_t x, std::int16_t y)
{
    GkMessage message(type);
    message.x = x;
    message.y = y;
    m_kit.Queue().Push(message);
    run();
}

void ScreenKit::touch(std::int16_t x, std::int16_t y)
{
    press(x, y);
    release(x, y);
}

void ScreenKit::press(std::int16_t x, std::int16_t y)
{
    pointer(GkMessage::kPointerDown, x, y);
}

void ScreenKit::release(std::int16_t x, std::int16_t y)
{
    pointer(GkMessage::kPointerUp, x, y);
}

void ScreenKit::move(std::int16_t x, std::int16_t y)
{
    // Built here rather than through pointer(), which leaves the data field unset.
    GkMessage message(GkMessage::kPointerMove);
    message.x = x;
    message.y = y;
    message.data = 1; // the pen is down
    m_kit.Queue().Push(message);
    run();
}

void ScreenKit::ticks(int count)
{
    for (int tick = 0; tick < count; ++tick) {
        m_kit.Queue().TimerTick();
        // The loop runs after each tick, so what one tick causes is handled before the next is
        // pushed.
        run();
    }
}

gktest::Picture ScreenKit::picture()
{
    // Handles what is still pending first, so that the picture shows it; the whole rectangle is
    // then invalidated so that Draw() does not stop at the parts that changed.
    run();
    m_kit.Screen().Invalidate(m_kit.Manager().RealRect());
    m_kit.Manager().Draw();
    return m_kit.Shown();
}

namespace {

std::uint32_t zipU16(const std::string& bytes, std::size_t at)
{
    // ZIP numbers are little-endian. The cast to unsigned char keeps a byte of 0x80 or more from
    // being sign-extended. The caller must make sure that at + 1 lies within the bytes.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

std::uint32_t zipU32(const std::string& bytes, std::size_t at)
{
    // The shift binds tighter than the bitwise or: bytes 50 4b 01 02 give 0x4b50 and 0x0201,
    // together 0x02014b50.
    return zipU16(bytes, at) | zipU16(bytes, at + 2) << 16;
}

// The bytes of the file at the path; empty when it cannot be read.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Calls entry(name, offset of its central directory record) for each member that the ZIP
// archive's central directory lists; nothing for bytes without an end record.
template <typename Entry>
void forEachZipEntry(const std::string& bytes, Entry entry)
{
    // The end record has 22 fixed bytes; the check also keeps the subtraction below from wrapping
    // around.
    if (bytes.size() < 22) {
        return;
    }
    std::size_t end = bytes.size() - 22;
    // Searched backwards because an archive comment of any length may follow the record. The loop
    // stops at 0 without testing that place, hence the second test.
    while (end > 0 && zipU32(bytes, end) != 0x06054b50U) {
        --end;
    }
    if (zipU32(bytes, end) != 0x06054b50U) {
        return;
    }
    std::size_t at = zipU32(bytes, end + 16);
    for (std::uint32_t n = 0; n < zipU16(bytes, end + 10) && at + 46 <= bytes.size(); ++n) {
        if (zipU32(bytes, at) != 0x02014b50U) {
            break;
        }
        const std::size_t nameLength = zipU16(bytes, at + 28);
        entry(bytes.substr(at + 46, nameLength), at);
        // A record is 46 fixed bytes, then name, extra field and comment: with a name of 8 bytes
        // and the others empty, the next one starts 54 bytes on.
        at += 46 + nameLength + zipU16(bytes, at + 30) + zipU16(bytes, at + 32);
    }
}

} // namespace

std::map<std::string, std::string> zipMembers(const std::string& path)
{
    const std::string bytes = fileBytes(path);
    std::map<std::string, std::string> members;
    forEachZipEntry(bytes, [&](const std::string& name, std::size_t at) {
        const std::uint32_t method = zipU16(bytes, at + 10);
        // Sizes come from the central directory, because a local header may hold zeros when they
        // were written after the data.
        const std::size_t compressed = zipU32(bytes, at + 20);
        const std::size_t size = zipU32(bytes, at + 24);
        const std::size_t local = zipU32(bytes, at + 42);
        if (local + 30 > bytes.size() || zipU32(bytes, local) != 0x04034b50U) {
            return;
        }
        // The lengths are read again from the local header, as its extra field may differ from the
        // one in the central directory.
        const std::size_t data = local + 30 + zipU16(bytes, local + 26) + zipU16(bytes, local + 28);
        if (data + compressed > bytes.size()) {
            return;
        }
        if (method == 0) {
            members[name] = bytes.substr(data, compressed);
            return;
        }
        std::string out(size, '\0');
        z_stream stream{};
        // Negative window bits mean raw deflate without a zlib header, as ZIP stores it. The
        // method is tested first, so no stream is initialized for another method.
        if (method != 8 || inflateInit2(&stream, -15) != Z_OK) {
            return;
        }
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + data));
        stream.avail_in = static_cast<uInt>(compressed);
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        const int result = inflate(&stream, Z_FINISH);
        inflateEnd(&stream);
        // A stream that ends early or yields another size than listed is left out.
        if (result == Z_STREAM_END && stream.total_out == size) {
            members[name] = std::move(out);
        }
    });
    return members;
}

std::set<std::string> factoryPictures()
{
    const std::filesystem::path work = std::filesystem::path(kvdtest::factoryDataDir()) / "work";
    std::set<std::string> pictures = zipMemberNames((work / "ui_graphics.zip").string());
    pictures.merge(zipMemberNames((work / "ui_language_english.zip").string()));
    return pictures;
}

std::set<std::string> zipMemberNames(const std::string& path)
{
    std::set<std::string> names;
    // Only the directory is read, so this also lists members that zipMembers() leaves out.
    forEachZipEntry(fileBytes(path), [&names](const std::string& name, std::size_t) { names.insert(name); });
    return names;
}

namespace {

// `make screens` gathers every screen that the tests draw into one folder (KVD_SCREENS_DIR), the
// reviewers' contact sheet: a screen is kept there as drawn, whether or not it equals its
// reference.
void keepForContactSheet(const gktest::Picture& picture, const std::string& name)
{
    const char* folder = std::getenv("KVD_SCREENS_DIR");
    if (folder == nullptr || *folder == '\0') {
        return;
    }
    // The error is not examined here: a folder that could not be made shows up when writing the
    // picture fails.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (!gktest::writePng((std::filesystem::path(folder) / (name + ".png")).string(), picture)) {
        ADD_FAILURE() << "the contact sheet's picture " << name << " could not be written to " << folder;
    }
}

} // namespace

::testing::AssertionResult matchesScreen(const gktest::Picture& picture, const std::string& name)
{
    // Kept before any check, so the contact sheet also gets pictures that fail. Defective texts
    // then return early, without a comparison with the reference.
    keepForContactSheet(picture, name);
    if (const std::string texts = textDefects(picture, name); !texts.empty()) {
        return ::testing::AssertionFailure() << "texts that the screen " << name << " shows are hard to read:" << texts
                                             << "; " << gktest::KeepActual(picture, nullptr, name);
    }
    return gktest::MatchesReference(picture, std::string(kReferenceFolder) + name + ".png");
}

} // namespace screentest
