#pragma once
// The program from start to end: the application with its identity, the font names
// mapped onto real faces, the window loaded, the event loop. The hooks, when given,
// see the moments in between (the start-up measurement uses them).
#include <functional>

#include "app/form1.h"

struct StartHooks {
    FigureFactory figures;                   // empty: the real figures
    std::function<void()> applicationReady;  // the application and its fonts exist
    std::function<void(Form1&)> beforeLoad;  // the window is built, not yet loaded
    bool singleInstance = false;             // a start while another runs raises that one's window
};

int RunProgram(int argc, char** argv, const StartHooks& hooks = {});
