#pragma once

// The platform headers, in the order that they need.
#include <windows.h>

#include <ole2.h>

#include <ocidl.h>
#include <olectl.h>
