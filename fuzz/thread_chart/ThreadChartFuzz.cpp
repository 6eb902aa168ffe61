// Fuzz target: a colour chart of the embroidery UI ("*.tch", "*.pch", "*.sch" in the working
// folder's "EmbroideryThreadCharts.zip", which a user can replace), read by the thread list on a
// framework thread as the UI thread reads it when a chart is chosen. Every thread listed shows its
// text and swatch and is looked up by its code.
//
// Input: the chart, byte for byte.
//
// Checks: no sanitizer report and no assertion; no thread has more than the seven fields' worth of
// a 499-character line or a code with a leading zero; the threads written back as chart lines and
// read again are the same threads.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "persistence/PLA/testsupport/MemoryReader.h"
#include "ui/UICEby/CUICEbyThreadBrand.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// A chart of 200 KB holds thousands of lines; larger inputs only take longer.
constexpr std::size_t kTcMaxInput = 1 << 18;

FwThread* g_tcThread = nullptr;
UICEby::CUICEbyThreadBrand* g_tcOwner = nullptr;

using TcList = UICEby::CUICEbyThreadBrand::CThreadList;

// The list's threads as chart lines, and checks on each.
std::string tcWriteBack(TcList& list, bool& fits)
{
    std::string chart;
    fits = true;
    for (std::size_t i = 0; i < list.getThreadCount(); ++i) {
        TcList::CThread* thread = list.getThreadAt(i);
        const std::string code = thread->getNumber();
        if (!code.empty() && code[0] == '0') {
            kvdfuzz::reportFinding("a code kept its leading zero: " + code);
        }
        if (code.size() + std::strlen(thread->getBrand()) + std::strlen(thread->getDescription()) >
            TcList::kMaxLineLength) {
            kvdfuzz::reportFinding("a thread holds more than a line");
        }
        const char* text = thread->getTextProvider()->getText();
        if (text == nullptr || std::strncmp(text, code.c_str(), code.size()) != 0) {
            kvdfuzz::reportFinding("a thread's text does not begin with its code");
        }
        thread->getBitmapProvider();
        if (list.indexOfCode(code.c_str()) > static_cast<std::int32_t>(i)) {
            kvdfuzz::reportFinding("the code of thread " + std::to_string(i) + " is found after it");
        }
        const std::string line = code + "," + thread->getBrand() + "," + thread->getDescription() + ",-," +
                                 std::to_string(thread->getRed()) + "," + std::to_string(thread->getGreen()) + "," +
                                 std::to_string(thread->getBlue());
        fits = fits && line.size() <= TcList::kMaxLineLength;
        chart += line + "\n";
    }
    return chart;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::startFramework();
    g_tcThread = kvdfuzz::makeWorkingThread("UI");
    // The thread list's owner without a combined design: nothing follows a stop layer.
    kvdfuzz::runOn(g_tcThread, [] { g_tcOwner = new UICEby::CUICEbyThreadBrand(nullptr); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kTcMaxInput) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    kvdfuzz::runOn(g_tcThread, [&] {
        auto* first = new TcList(g_tcOwner);
        first->addRef();
        platest::MemoryReader reader(bytes);
        first->loadChart(&reader);
        bool fits = true;
        const std::string written = tcWriteBack(*first, fits);
        first->setValue(0.0f);
        first->setValue(static_cast<float>(first->getThreadCount()));

        auto* second = new TcList(g_tcOwner);
        second->addRef();
        platest::MemoryReader again(written);
        second->loadChart(&again);
        bool refits = true;
        const std::string rewritten = tcWriteBack(*second, refits);
        if (fits && rewritten != written) {
            kvdfuzz::reportFinding("the threads written back read as other threads");
        }
        second->release();
        first->release();
    });
    return 0;
}
