#pragma once
// kalvero0's command line, read before the application or any display exists:
// --help and --version answer on `out`; a wrong argument is a message on `err`.
// Qt's own options (-platform, -display, ...) are left for the application.
#include <QStringList>
#include <iosfwd>
#include <optional>

// The exit code when the program must stop here (0 after --help or --version,
// 2 after a wrong argument); nothing when the window is to start.
std::optional<int> ReadCommandLine(const QStringList& arguments, std::ostream& out,
                                   std::ostream& err);
