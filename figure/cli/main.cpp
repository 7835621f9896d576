// kalvero0-figure: loads one of the eight figures or a figure file, then runs
// commands, one a line, from standard input or from a script file. For figure
// authors and for tests.
#include <QCommandLineParser>
#include <QStringList>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "figure/view/qt/render.h"
#include "session.h"

namespace {

constexpr const char* kProgram = "kalvero0-figure";

std::string Describe(const std::vector<kcli::Command>& table) {
    std::string text =
        "Runs figure commands, one a line, from standard input (or from FILE with --script)\n"
        "against one figure. Stops at the first wrong command, with exit status 1.\n\n"
        "Commands:";
    for (const auto& c : table) text += "\n  " + std::string(c.usage);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<kcli::Command> table = kcli::EngineCommands();

    // --- Commands of other parts of the program go here (the view adds "render PATH").
    table.push_back(
        {"render", "render PATH [WIDTHxHEIGHT]", true,
         [](kcli::Session& s, std::string_view args, std::ostream&, std::string& error) {
             return kview::RunRenderCommand(s.figure, args, &error) == 0;
         }});

    // The command line is read without a Qt application: no display is ever needed.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.isEmpty()) arguments << QString::fromLatin1(kProgram);
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromStdString(Describe(table)));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    const QCommandLineOption script(
        {QStringLiteral("s"), QStringLiteral("script")},
        QStringLiteral("Reads the commands from FILE instead of standard input."),
        QStringLiteral("FILE"));
    parser.addOptions({help, version, script});
    const auto wrong = [](const std::string& message) {
        std::cerr << kProgram << ": " << message << "\nTry '" << kProgram << " --help'.\n";
        return 2;
    };
    if (!parser.parse(arguments)) return wrong(parser.errorText().toStdString());
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QString::fromLatin1(kProgram));
        std::cout << text.toStdString();
        return 0;
    }
    if (parser.isSet(version)) {
        std::cout << kProgram << " " << KALVERO0_VERSION << "\n";
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return wrong("unexpected argument '" +
                     parser.positionalArguments().constFirst().toStdString() + "'");

    std::ios::sync_with_stdio(false);
    if (!parser.isSet(script)) return kcli::RunSession(table, std::cin, std::cout, std::cerr);

    const std::string path = parser.value(script).toStdString();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        std::cerr << kProgram << ": cannot read the script '" << path << "': it is a folder\n";
        return 1;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << kProgram << ": cannot read the script '" << path
                  << "': " << std::generic_category().message(errno) << "\n";
        return 1;
    }
    return kcli::RunSession(table, in, std::cout, std::cerr);
}
