#pragma once

// Every exported class of the library is marked VEXIL_API. The library itself is built with
// VEXIL_EXPORTS defined; applications see the same classes as imports.
#if defined(VEXIL_EXPORTS)
#define VEXIL_API __declspec(dllexport)
#else
#define VEXIL_API __declspec(dllimport)
#endif
