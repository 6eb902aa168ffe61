/*
 * Sets up and tears down, in two layers, what a factory screen needs in a test. openFiles puts the
 * file side in place first, then start builds pictures, styles and optional fonts on top. stop and
 * closeFiles undo the layers in the opposite order.
 */
#include "ui/UICTalix0/tests/FactoryScreenResources.h"

#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/FactoryFiles.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICTalix0/CKX2Fonts.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UICUtil/styles/CUIVisualStyleFactory.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"

#include <gtest/gtest.h>

namespace screentest {

FactoryScreenResources::FactoryScreenResources() = default;

// Defaulted here, where the types held by unique_ptr are complete; the header only
// forward-declares them.
FactoryScreenResources::~FactoryScreenResources() = default;

void FactoryScreenResources::openFiles(const char* rootPrefix)
{
    platform::setFactoryDataFolder(kvdtest::factoryDataDir());
    m_root = std::make_unique<fsatest::MachineFilesRoot>(rootPrefix);
    m_zips = std::make_unique<PLA::CZIPFileHandler>();
}

void FactoryScreenResources::start(FwThread* ui, bool fonts)
{
    m_pictures = new UICUtil::CUIBitmapStreamFactory();
    // A failed assertion returns from start only, leaving m_styles and m_fonts null, which stop
    // tolerates.
    ASSERT_TRUE(m_pictures->create());
    ASSERT_TRUE(m_pictures->startOnThread(ui));
    // The token keeps the address of m_initialized, which started() polls.
    m_pictures->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&m_initialized)));
    m_pictures->start();
    m_styles = new UICUtil::CUIVisualStyleFactory();
    if (fonts) {
        m_fonts = new UICTalix0::CKX2Fonts();
    }
}

void FactoryScreenResources::stop()
{
    delete m_styles;
    m_styles = nullptr;
    // Null when start ran with fonts false, so releaseFonts is skipped too.
    if (m_fonts != nullptr) {
        delete m_fonts;
        m_fonts = nullptr;
        UICTalix0::CKX2Fonts::releaseFonts();
    }
    UIF::CUIFLoadableBitmapProvider::unloadAll();
    if (m_pictures != nullptr) {
        m_pictures->terminate();
        delete m_pictures;
        m_pictures = nullptr;
    }
}

void FactoryScreenResources::closeFiles()
{
    m_zips.reset();
    m_root.reset();
    platform::setFactoryDataFolder("");
}

} // namespace screentest
