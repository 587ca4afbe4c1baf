#pragma once

// KORM_API marks what the framework's library exports; everything else in it is hidden.
#if !defined(_WIN32)
#define KORM_API __attribute__((visibility("default")))
#elif defined(KORM_BUILDING)
#define KORM_API __declspec(dllexport)
#else
#define KORM_API __declspec(dllimport)
#endif
