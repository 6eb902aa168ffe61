// The sanitizer macros say what the program runs under, whichever compiler built it: a sanitizer's
// run time is in the process exactly when its macro is defined (the code that tells a sanitizer of
// a mutex's end, sizes a thread's stack for it, or checks that freed pool blocks are poisoned,
// depends on them).
#include "platform/Sanitizers.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

TEST(Sanitizers, EachMacroIsDefinedExactlyWhenItsRunTimeIsInTheProcess)
{
    const bool addressRunTime = dlsym(RTLD_DEFAULT, "__asan_init") != nullptr;
    const bool threadRunTime = dlsym(RTLD_DEFAULT, "__tsan_init") != nullptr;
#if defined(KVD_ADDRESS_SANITIZER)
    EXPECT_TRUE(addressRunTime);
#else
    EXPECT_FALSE(addressRunTime);
#endif
#if defined(KVD_THREAD_SANITIZER)
    EXPECT_TRUE(threadRunTime);
#else
    EXPECT_FALSE(threadRunTime);
#endif
}
