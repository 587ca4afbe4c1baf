#pragma once

// KRIGES_API marks what the plug-in exports; everything else in it is hidden.
#if !defined(_WIN32)
#define KRIGES_API __attribute__((visibility("default")))
#elif defined(KRIGES_BUILDING)
#define KRIGES_API __declspec(dllexport)
#else
#define KRIGES_API __declspec(dllimport)
#endif
