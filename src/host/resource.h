/*
 * Gives the number under which the frame loads its icon.
 */
#pragma once

#define IDI_APPLICATION_ICON 1
