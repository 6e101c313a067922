/*
 * The close-time library's entry point. Panelvue looks for libzurari.so in
 * the folder of its own executable when its main window is asked to close,
 * and calls zurari_show before anything is closed:
 *
 *   window  the main window's X11 window id, to place a window over it
 *   name    the program's display name, "Panelvue"
 *   url     the address of the page to show
 *
 * Both strings are UTF-16, ending with a zero. The call blocks the program
 * until it returns. Returning 2 keeps the window open (the next close asks
 * again); any other value lets the close go on.
 *
 * Build a library against this header, for example:
 *   cc -shared -fPIC -o libzurari.so my_advert.c
 */
#ifndef ZURARI_ZURARI_H
#define ZURARI_ZURARI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

/* The result that keeps the window open. */
#define ZURARI_CANCEL_CLOSE 2

int zurari_show(uintptr_t window, const char16_t* name, const char16_t* url);

/* The function's type, for a program that looks it up at run time. */
typedef int (*zurari_show_function)(uintptr_t window, const char16_t* name, const char16_t* url);

#ifdef __cplusplus
}
#endif

#endif
