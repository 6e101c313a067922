#pragma once

// Inside the platform layer only: how the program's own widgets present
// themselves to screen readers and other assistive technology.

// Makes the accessibility layer ask the program first about the widgets it
// draws itself (the view, the status bar, a dialog's icon), which the
// toolkit would present as nameless fillers. Safe to call again; called by
// those widgets as they are made, after the application object exists, so
// that the program is asked before the toolkit's own widget interfaces.
void InstallAccessibleFactory();
