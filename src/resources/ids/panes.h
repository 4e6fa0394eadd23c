#pragma once

// Dialog templates
#define IDD_THUMBNAILS 366
#define IDD_SHEET_LIST 367
#define IDD_BOOKMARKS 368
#define IDD_LAYERS 372
#define IDD_VIEWS 373
#define IDD_MISSING_FONTS_PANE 374

// Their controls
#define IDC_VIEW_LIST 311
#define IDC_LAYER_LIST 492
#define IDC_SHOW_LAYERS 493
#define IDC_HIDE_LAYERS 494
#define IDC_FONT_LIST 506
#define IDC_THUMBNAIL_LIST 549
#define IDC_SHEET_LIST 550
#define IDC_BOOKMARK_TREE 566

// Accelerator tables
#define IDR_SHEET_LIST_KEYS 202
#define IDR_THUMBNAIL_KEYS 404
#define IDR_BOOKMARK_KEYS 405
#define IDR_LAYER_KEYS 406
#define IDR_VIEW_KEYS 407

// Their commands
#define ID_PANE_NEXT_VIEW 591
#define ID_PANE_PREVIOUS_VIEW 596
#define ID_PANE_OPEN 0x804B
#define ID_PANE_PRINT 0x804C
#define ID_PANE_UP 0x8058
#define ID_PANE_DOWN 0x8059
#define ID_PANE_RIGHT 0x805A
#define ID_PANE_LEFT 0x805B
#define ID_PANE_HOME 0x805C
#define ID_PANE_END 0x805D
#define ID_PANE_PAGE_UP 0x805E
#define ID_PANE_PAGE_DOWN 0x805F
#define ID_PANE_ENTER 0x8060
#define ID_PANE_SPACE 0x8061
#define ID_LAYERS_SELECT_ALL 0x8063
#define ID_LAYERS_EXTEND_UP 0x8064
#define ID_LAYERS_EXTEND_DOWN 0x8065
#define ID_LAYERS_UP 0x8068
#define ID_LAYERS_DOWN 0x8069
#define ID_LAYERS_ENTER 0x806A
#define ID_LAYERS_SPACE 0x806B
// A key that a pane's table lacks goes to the pane's host. This command, which no pane acts on, keeps a key for
// the list or tree that has the focus.
#define ID_PANE_CHILD_KEY 3000

// Bitmaps
#define IDB_SHOW_LAYERS 272
#define IDB_HIDE_LAYERS 273
#define IDB_LAYER_STATES 274
#define IDB_VIEW_STATES 348
#define IDB_HIDE_LAYERS_MASK 355
#define IDB_SHOW_LAYERS_MASK 356

// Strings
#define IDS_LAYER_VISIBLE 104
#define IDS_LAYER_NAME 175
#define IDS_SHEET_NUMBER 177
#define IDS_SHEET_NAME 178
#define IDS_SHEET_PAPER 179
#define IDS_SHEET_DESCRIPTION 180
#define IDS_INITIAL_VIEW 235
#define IDS_VIEW_NAME 310
#define IDS_PANE_EMPTY 742
#define IDS_UNIT_MILLIMETRES 20003
#define IDS_UNIT_INCHES 20004
