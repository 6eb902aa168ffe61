#include "stitch_processor/USP/CElementTreeEditor.h"

namespace USP {

namespace {

CElementTreeEditor* g_elementTreeEditor = nullptr;

} // namespace

void CElementTreeEditor::createInstance()
{
    if (g_elementTreeEditor == nullptr) {
        g_elementTreeEditor = new CElementTreeEditor;
    }
}

CElementTreeEditor* CElementTreeEditor::getInstance()
{
    createInstance();
    return g_elementTreeEditor;
}

void CElementTreeEditor::destroyInstance()
{
    delete g_elementTreeEditor;
    g_elementTreeEditor = nullptr;
}

} // namespace USP
