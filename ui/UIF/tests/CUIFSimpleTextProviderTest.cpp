// Simple texts: kept as given or copied (no text for an empty or missing one), and the model with
// a fixed text that holds its provider for its own life.
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using UIF::CUIFSimpleTextPresentationModel;
using UIF::CUIFSimpleTextProvider;
using UIF::IUIFTextProvider;

const char* uifTextOf(const char* text, bool copy)
{
    auto* provider = new CUIFSimpleTextProvider(text, copy);
    provider->addRef();
    const char* answer = provider->getText();
    provider->release();
    return answer;
}

TEST(CUIFSimpleTextProviderTest, KeepsTheTextAsGivenOrACopyOfItsOwn)
{
    static const char kLiteral[] = "No Hoop";
    static const char kEmpty[] = "";
    // Kept as given: the same address, an empty text included.
    EXPECT_EQ(uifTextOf(kLiteral, false), kLiteral);
    EXPECT_EQ(uifTextOf(kEmpty, false), kEmpty);
    EXPECT_EQ(uifTextOf(nullptr, false), nullptr);
    // Copied: no text for an empty or missing one.
    EXPECT_EQ(uifTextOf(kEmpty, true), nullptr);
    EXPECT_EQ(uifTextOf(nullptr, true), nullptr);

    // A copy outlives the text it was made from, and goes with the provider (AddressSanitizer
    // reports a leak or a double free otherwise).
    std::string source = "Thread tension";
    auto* provider = new CUIFSimpleTextProvider(source.c_str(), true);
    provider->addRef();
    EXPECT_NE(provider->getText(), source.c_str());
    source.assign(source.size(), 'x');
    EXPECT_STREQ(provider->getText(), "Thread tension");
    provider->release();
}

TEST(CUIFSimpleTextProviderTest, TheTextModelHoldsItsProvider)
{
    std::string source = "Speed";
    auto* model = new CUIFSimpleTextPresentationModel(source.c_str(), true);
    model->addRef();
    IUIFTextProvider* provider = model->getTextProvider();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->getCount(), 1);
    EXPECT_STREQ(provider->getText(), "Speed");
    // Another holder keeps the provider beyond the model's life.
    provider->addRef();
    model->release();
    EXPECT_EQ(provider->getCount(), 1);
    EXPECT_STREQ(provider->getText(), "Speed");
    provider->release();

    auto* literalModel = new CUIFSimpleTextPresentationModel("Bobbin", false);
    literalModel->addRef();
    EXPECT_STREQ(literalModel->getTextProvider()->getText(), "Bobbin");
    EXPECT_TRUE(literalModel->isVisible());
    EXPECT_EQ(literalModel->getCaptionProvider(), nullptr);
    literalModel->release();
}

} // namespace
