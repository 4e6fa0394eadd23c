#pragma once

// Stands in the host's caption for a document without a name.
#define IDS_UNTITLED_DOCUMENT 427
