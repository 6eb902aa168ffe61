#pragma once
// For the tests of the picture sources: a machine root with the ZIP handler, archives made on the
// spot in the working folder, real PNG bytes, and a way to tell parameter changes to the models
// on the UI thread.
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "gui_kit/testsupport/GkPng.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace uicutiltest {

// Notes the change requests of the ids it registered for as "<id>=<value>" (strings as they are,
// numbers as longs), from the DEFAULT layer with fall-through to catch what a request carries.
class PictureRequests : public partest::ChangeRequests {
public:
    explicit PictureRequests(std::initializer_list<std::uint16_t> ids) : partest::ChangeRequests(ids) {}
    std::vector<std::string> take()
    {
        return takeLines([](const PARI::ParameterConstPtr& parameter) {
            PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
            std::string shown = "?";
            if (!value.isNull() && value->isString()) {
                shown = value->getString();
            } else if (!value.isNull() && value->isScalar()) {
                shown = std::to_string(value->getLong());
            }
            return std::to_string(parameter->getId()) + "=" + shown;
        });
    }
};

class PictureFixture : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        root = std::make_unique<fsatest::MachineFilesRoot>("pics");
        zips = std::make_unique<PLA::CZIPFileHandler>();
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([] { UIF::CUIFLoadableBitmapProvider::unloadAll(); }));
        zips.reset();
        root.reset();
        ModelFixture::TearDown();
    }
    // An archive in the working folder.
    void putArchive(const std::string& name, const std::vector<platest::ZipMember>& members)
    {
        root->put("work/" + name, platest::makeZip(members));
    }
    // A small PNG picture's bytes; the colour tells pictures apart.
    std::string png(std::uint32_t colour)
    {
        const std::uint32_t pixels[4] = {colour, colour, colour, 0x000000};
        const std::string path = (root->path() / "picture.png").string();
        EXPECT_TRUE(gktest::writePng(path, pixels, 2, 2, 2));
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Sends the parameter as its owner reports a change and lets the receivers on the UI thread
    // take it.
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    void announceStyle(std::int32_t style) { announce(tempParameter(kStyle, style)); }
    // A style parameter without any value.
    void forgetStyle() { announce(nullParameter(kStyle)); }

    static constexpr std::uint16_t kStyle = 335;
    static constexpr std::uint16_t kLanguage = 138;

    std::unique_ptr<fsatest::MachineFilesRoot> root;
    std::unique_ptr<PLA::CZIPFileHandler> zips;
};

} // namespace uicutiltest
