#include "bench/BenchScreenRig.h"

#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <chrono>

namespace kvdbench {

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
