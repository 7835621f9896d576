#pragma once
// The program from start to end: the application, the font names mapped onto real
// faces, the window loaded, the event loop. `beforeLoad`, when given, sees the
// window before its Load event (the start-up measurement hooks in there).
#include <functional>

class Form1;

int RunProgram(int argc, char** argv, const std::function<void(Form1&)>& beforeLoad = {});
