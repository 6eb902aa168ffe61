// Linked into a test program that is declared to start no thread (kvd_add_test_program
// NO_THREADS), which CI's ThreadSanitizer run therefore leaves out. Every thread of the process is
// started through pthread_create, and this definition takes the place of the C library's for the
// whole program: should such a program start a thread after all, it ends here with a message that
// names the fault, and the declaration is mended instead of the program going unchecked.
#include <pthread.h>

#include <cstdio>
#include <cstdlib>

extern "C" int pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)
{
    std::fputs("this test program starts a thread: remove NO_THREADS from its kvd_add_test_program, "
               "so that it runs under ThreadSanitizer in CI\n",
               stderr);
    std::abort();
}
