// Fuzz target: XMLENV files read into objects through the text file input, as the machine loads
// its configuration files, tables and scripts (CXMLENV2ObjStreamer over the parser): into the
// fuzz model, into the thread manager's configuration, the file that the start-up reads first,
// and into the sewing advice's catalogue of fabrics and techniques on a UI thread (the factory
// data set's files are seeds).
//
// Checks for the catalogue: no sanitizer report and no assertion when the same catalogue reads the
// input a second time (as a retry of a failed load does) and when the advice window walks every
// fabric and technique with its parameter models. The catalogue is only read, never written, so
// it is not written back (the writer puts strings out as they are, markup included).
#include "framework/THM/CConfigurationItem.h"
#include "framework/THM/CConfigurationLoader.h"
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFormats.h"
#include "fuzz/common/FuzzFramework.h"
#include "fuzz/common/FuzzTarget.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewVentoria.h"
#include "ui/UICSew/CUICSewVentoriaModels.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <string>

namespace {

void readThreadConfiguration(const std::uint8_t* data, std::size_t size)
{
    THM::CConfigurationLoader::Table table;
    THM::CConfigurationLoader loader(&table);
    const char* text = size != 0 ? reinterpret_cast<const char*>(data) : "";
    SERI::CTextFileInput::ReaderPtr reader(new SERI::CStringBufferReader(text, static_cast<std::int32_t>(size)));
    SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
    input.streamComplexType(loader);
    // The thread manager turns each entry's priority number into the host's priority.
    for (const auto& entry : table) {
        static_cast<void>(entry.second->getOsPriority());
    }
}

// The advice without the controller's search of the stitch catalogues.
class XoFuzzAdvice : public UICSew::CUICSewVentoria {
public:
    using UICSew::CUICSewVentoria::CUICSewVentoria;
    void selectPatternByNumber(std::int32_t) override {}
};

FwThread* g_adviceThread = nullptr;
UICSew::CUICSewControl* g_adviceControl = nullptr;

void readAdviceInto(UICSew::CUICSewVentoria& advice, const std::string& text)
{
    SERI::CTextFileInput::ReaderPtr reader(
        new SERI::CStringBufferReader(text.data(), static_cast<std::int32_t>(text.size())));
    SERI::CTextFileInput input(reader, SERI::kFormatXmlenv);
    input.streamComplexType(advice);
}

// Every fabric and technique as the advice window shows them, with two parameter models.
void walkAdvice(UICSew::CUICSewVentoria& advice)
{
    const auto fabrics = static_cast<std::int32_t>(advice.getFabrics().size());
    for (std::int32_t f = -1; f <= fabrics; ++f) {
        advice.selectFabric(f);
        // The fabric list's own queries would load the catalogue from the drive.
        if (f >= 0 && f < fabrics) {
            UICSew::CUICSewVentoria::CFabric* fabric = advice.getFabrics()[static_cast<std::size_t>(f)];
            static_cast<void>(fabric->getTextProvider()->getText());
            static_cast<void>(fabric->getHelpPage());
        }
        UIF::CUIFValueModel* techniques = advice.getTechnicListModel();
        const auto count = static_cast<std::int32_t>(techniques->getMaximum()) + 1;
        for (std::int32_t t = -1; t <= count; ++t) {
            techniques->setValue(static_cast<float>(t));
            static_cast<void>(advice.getParameterModel(UICSew::CUICSewVentoria::kCombinationNumber)->getValue());
            static_cast<void>(advice.getParameterModel(530)->getTextProvider()->getText());
            if (UIF::CUIFPresentationModel* technique = techniques->entryForValue(static_cast<float>(t))) {
                if (UIF::IUIFTextProvider* label = technique->getTextProvider()) {
                    static_cast<void>(label->getText());
                }
            }
        }
    }
}

void readSewingAdvice(const std::uint8_t* data, std::size_t size)
{
    const std::string text = size != 0 ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    kvdfuzz::runOn(g_adviceThread, [&] {
        auto* advice = new XoFuzzAdvice(g_adviceControl);
        advice->create();
        readAdviceInto(*advice, text);
        readAdviceInto(*advice, text);
        walkAdvice(*advice);
        advice->terminate();
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::registerMachineClasses();
    kvdfuzz::startFramework();
    g_adviceThread = kvdfuzz::makeWorkingThread("UI");
    kvdfuzz::runOn(g_adviceThread, [] { g_adviceControl = new UICSew::CUICSewControl(g_adviceThread); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kvdfuzz::fuzzObjectReader(kvdfuzz::Format::kXmlenv, data, size);
    readThreadConfiguration(data, size);
    readSewingAdvice(data, size);
    return 0;
}
