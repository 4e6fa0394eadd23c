// MivraViewer.dll offers the inline members and the virtual table of the renderer's print canvas as its own exports.

#define MIVRA_CLIENT_EXPORT __declspec(dllexport)
#include "siblings/renderer/mivra_renderer.h"
