#include "ui/UICStp/UICStpSetupState.h"

namespace UICStp {

namespace {

bool s_stpSetupInitialized = false;

} // namespace

void setSetupInitialized(bool initialized)
{
    s_stpSetupInitialized = initialized;
}

bool isSetupInitialized()
{
    return s_stpSetupInitialized;
}

} // namespace UICStp
