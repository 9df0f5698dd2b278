#pragma once

// The version of the Vexil headers an application is compiled with. It is the project's version in
// CMakeLists.txt (the configuration checks that the two agree); the resource compiler reads this header
// too, so it holds plain macros only.
#define VEXIL_VERSION_MAJOR 1
#define VEXIL_VERSION_MINOR 0
#define VEXIL_VERSION_PATCH 0
#define VEXIL_VERSION_STRING "1.0.0"
