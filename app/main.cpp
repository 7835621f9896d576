/*
 * Lets the command line end the process with its own exit code; otherwise starts the program with
 * the single-instance check on.
 */
#include <QStringList>
#include <iostream>

#include "app/command_line.h"
#include "app/program.h"

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (const auto exitCode = ReadCommandLine(arguments, std::cout, std::cerr)) return *exitCode;
    StartHooks hooks;
    hooks.singleInstance = true;
    return RunProgram(argc, argv, hooks);
}
