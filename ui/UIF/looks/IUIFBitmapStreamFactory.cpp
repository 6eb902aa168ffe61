/*
 * Holds the pointer to the installed factory and answers null for the queries a factory need not
 * override. Installing another factory replaces the pointer and does not delete the former one.
 */
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"

namespace UIF {

namespace {

IUIFBitmapStreamFactory* s_bitmapStreamFactory = nullptr;

} // namespace

IUIFBitmapStreamFactory::~IUIFBitmapStreamFactory()
{
    // A factory that has already been replaced must not uninstall its successor.
    if (s_bitmapStreamFactory == this) {
        s_bitmapStreamFactory = nullptr;
    }
}

CUIFPresentationModel* IUIFBitmapStreamFactory::getBackgroundImageModel()
{
    return nullptr;
}

IUIFTextProvider* IUIFBitmapStreamFactory::createHelpPage(const std::string&)
{
    return nullptr;
}

CUIFValueModel* IUIFBitmapStreamFactory::getParameterModel(const std::string&)
{
    return nullptr;
}

void IUIFBitmapStreamFactory::runScript(const std::string&) {}

IUIFBitmapStreamFactory* IUIFBitmapStreamFactory::getInstance()
{
    return s_bitmapStreamFactory;
}

void IUIFBitmapStreamFactory::setInstance(IUIFBitmapStreamFactory* factory)
{
    s_bitmapStreamFactory = factory;
}

} // namespace UIF
