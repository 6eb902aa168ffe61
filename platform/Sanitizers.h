#pragma once
// Which sanitizer the build runs under, asked one way for both compilers: g++ defines
// __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__, clang answers __has_feature instead.
// KVD_ADDRESS_SANITIZER and KVD_THREAD_SANITIZER are defined (as 1) under AddressSanitizer and
// ThreadSanitizer respectively, and not otherwise.

#if defined(__SANITIZE_ADDRESS__)
#define KVD_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVD_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define KVD_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KVD_THREAD_SANITIZER 1
#endif
#endif
