#include "bench/BenchScreenRig.h"

#include "bench/BenchSupport.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICUtil/UICUtilActionRegistrations.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <chrono>
#include <filesystem>
#include <utility>

namespace kvdbench {

namespace {

constexpr GkRectangle kMachineScreenArea(0, 0, 479, 271);

} // namespace

UiThreadRig::UiThreadRig(GkMessageQueue& queue)
{
    useOsServices();
    platform::setFactoryDataFolder(kvdtest::factoryDataDir());
    UICUtil::registerUIActions();
    m_ownsFramework = startFramework(m_holder, m_started);
    THM::CThreadMGR::instance()->registerThreadOwner(&m_owner);
    m_runner = std::make_unique<BenchRunner>(m_owner.getThread());
    m_runner->run([this, &queue] {
        m_screen = std::make_unique<L32Screen>(kMachineScreenArea);
        GkThing::SetScreen(m_screen.get());
        GkThing::SetMessageQueue(&queue);
        m_manager = std::make_unique<GkPresentationManager>(kMachineScreenArea);
        GkThing::SetPresentationManager(m_manager.get());
    });
}

UiThreadRig::~UiThreadRig()
{
    endThread();
    if (m_ownsFramework) {
        endFramework();
    }
    platform::setFactoryDataFolder("");
}

bool UiThreadRig::run(std::function<void()> function)
{
    return m_runner->run(std::move(function));
}

void UiThreadRig::endThread()
{
    if (!m_runner) {
        return;
    }
    m_runner->run([this] {
        GkThing::SetPresentationManager(nullptr);
        m_manager.reset();
        GkThing::SetMessageQueue(nullptr);
        GkThing::SetScreen(nullptr);
        m_screen.reset();
    });
    BenchRunner::retire(std::move(m_runner));
    THM::CThreadMGR::instance()->unregisterThreadOwner(&m_owner);
}

std::string factoryScreensFolder()
{
    return (std::filesystem::path(kvdtest::factoryDataDir()) / "screens").string();
}

int countWidgets(UIF::CUIFWidget& widget)
{
    int count = 1;
    if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(&widget)) {
        for (std::size_t i = 0; i < deck->cardCount(); ++i) {
            UIF::CUIFWidget* card = deck->cardWidget(i);
            if (card != nullptr && card->Parent() != &widget) {
                count += countWidgets(*card);
            }
        }
    }
    for (GkThing* child = widget.FirstChild(); child != nullptr; child = child->NextSibling()) {
        if (auto* childWidget = dynamic_cast<UIF::CUIFWidget*>(child)) {
            count += countWidgets(*childWidget);
        }
    }
    return count;
}

double timeScreenBuild(const UICTalix0::CScreenLibrary::CWindow& loaded, const UICTalix0::CScreenContext& context)
{
    const auto start = std::chrono::steady_clock::now();
    UIF::CUIFWidget* root = UICTalix0::CScreenBuilder::build(loaded, context);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int count = root != nullptr ? countWidgets(*root) : 0;
    delete root;
    return count == static_cast<int>(loaded.nodes().size()) ? took : -1.0;
}

} // namespace kvdbench
