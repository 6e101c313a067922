#include "app/CPanelvueApp.h"
#include "system/Trace.h"

// The one application object, made when the program loads.
CPanelvueApp theApp;

int main(int argc, char** argv) {
    // What came before is loading: the program, its libraries and theApp.
    TraceProcessStart();
    TraceEvent("main-entered");
    return theApp.Run(argc, argv);
}
