/* What the benchmark floors share: how they are started and how they end. */
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

/* Reads the command line [ADDRESS CERTIFICATE HOST], initialises GTK and trusts the
 * certificate for HOST only in the default web context, as the program's test build does.
 * Without arguments: the test studio's start address, with the certificate named by
 * STUDIO_E2E_CERT trusted for localhost, so the end-to-end harness can start a floor as it
 * starts the program. Answers the address to load, or NULL with *status set after saying why. */
const char* floor_start(int* argc, char*** argv, int* status);

/* Ends the main loop when the window is closed. */
gboolean floor_on_delete(GtkWidget* window, GdkEvent* event, gpointer data);
