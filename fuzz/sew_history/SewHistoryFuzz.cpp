// Fuzz target: the sewing history's file "sewhistory.bin" in the working folder, which the
// update component brings back from a memory stick, read by the sewing history of the machine's
// capacity (20) on a framework thread, as the UI thread reads it when the history list is first
// shown. Every entry listed shows its text and its picture and is matched against a filter.
//
// Input: the file, byte for byte.
//
// Checks: no sanitizer report and no assertion; what the history lists, written to the file
// again, is read back by a new history as the same number of entries, which writes the same
// bytes once more.
#include "framework/BTI/CByteArray.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewModelHistory.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The history reads no further than its capacity of entries; larger files only take longer.
constexpr std::size_t kShMaxInput = 1 << 16;
constexpr std::int32_t kShCapacity = 20;

std::filesystem::path g_shFile;
FwThread* g_shThread = nullptr;
UICSew::CUICSewControl* g_shControl = nullptr;

std::string shFileBytes()
{
    std::ifstream file(g_shFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

PARI::ParameterConstPtr shFilterParameter(std::uint16_t id, PARI::VariantPtr value)
{
    PARI::ParameterPtr parameter(new PARI::CParameter(id));
    parameter->setTempValue(value);
    return PARI::ParameterConstPtr(parameter);
}

// Shows every entry as a list does, then matches the entries against a filter on the
// combination mode and on a thumbnail; answers the number of entries.
std::int32_t shShow(UICSew::CUICSewModelHistory& history)
{
    const auto count = static_cast<std::int32_t>(history.getMaximum()) + 1;
    for (std::int32_t index = 0; index < count; ++index) {
        UIF::CUIFPresentationModel* entry = history.entryForValue(static_cast<float>(index));
        if (entry == nullptr) {
            kvdfuzz::reportFinding("entry " + std::to_string(index) + " of " + std::to_string(count) + " is missing");
        }
        const char* text = entry->getTextProvider()->getText();
        if (text != nullptr && std::strlen(text) > UICSew::CUICSewModelHistory::kMaxTextLength) {
            kvdfuzz::reportFinding("an entry's text is longer than a button shows");
        }
        if (UIF::IUIFBitmapProvider* picture = entry->getBitmapProvider()) {
            picture->getBitmap();
        }
    }
    history.setFilterParameter(shFilterParameter(UICSew::CUICSewModelHistory::kAllowedInCombination,
                                                 PARI::VariantPtr(new PARI::CVariant(true))));
    auto thumbnail = std::make_unique<BTI::CByteArray>();
    thumbnail->setSize(1);
    history.setFilterParameter(shFilterParameter(UICSew::CUICSewModelHistory::kThumbnail,
                                                 PARI::VariantPtr(new PARI::CVariant(std::move(thumbnail)))));
    for (std::int32_t index = 0; index < count; ++index) {
        history.entryForValue(static_cast<float>(index))->isEnabled();
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_shFile = std::filesystem::path(kvdfuzz::installMachineRoot()) / "work" / UICSew::CUICSewModelHistory::kFileName;
    kvdfuzz::startFramework();
    // The screen the thumbnails are decoded for.
    static L32Screen screen(GkRectangle(0, 0, 479, 271));
    GkThing::SetScreen(&screen);
    g_shThread = kvdfuzz::makeWorkingThread("UI");
    kvdfuzz::runOn(g_shThread, [] { g_shControl = new UICSew::CUICSewControl(nullptr); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kShMaxInput) {
        return 0;
    }
    kvdfuzz::writeInputFile(g_shFile.string(), data, size);
    kvdfuzz::runOn(g_shThread, [] {
        auto* first = new UICSew::CUICSewModelHistory(g_shControl);
        first->addRef();
        first->setCapacity(kShCapacity);
        const std::int32_t listed = shShow(*first);
        first->save();
        const std::string written = shFileBytes();

        auto* second = new UICSew::CUICSewModelHistory(g_shControl);
        second->addRef();
        second->setCapacity(kShCapacity);
        const std::int32_t again = shShow(*second);
        second->save();
        const std::string rewritten = shFileBytes();
        if (again != listed) {
            kvdfuzz::reportFinding(std::to_string(listed) + " entries listed, " + std::to_string(again) + " read back");
        }
        if (rewritten != written) {
            kvdfuzz::reportFinding("the entries read back are written otherwise", written, rewritten);
        }
        second->release();
        first->release();
    });
    return 0;
}
