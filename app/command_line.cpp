/*
 * Judges the arguments with a QCommandLineParser and turns the outcome into an exit code, or
 * nothing when the start may go on. The options are declared first, the program's two and then
 * Qt's, since the parser refuses an option it was not told of. The checks then run in a fixed
 * order: parse error, help, version, stray argument. The first that applies writes its text and
 * ends the reading.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <ostream>

#include "app/identity.h"

namespace {

// The options Qt's application reads itself; they pass through unchanged.
void AddQtOptions(QCommandLineParser& parser) {
    // The parser must know that these take a value: in "-platform offscreen" it then takes the
    // second word with the option, instead of leaving it as a stray argument, which ends with 2.
    const char* const withValue[] = {"platform",        "platformpluginpath",
                                     "platformtheme",   "plugin",
                                     "display",         "geometry",
                                     "qwindowgeometry", "title",
                                     "qwindowtitle",    "icon",
                                     "qwindowicon",     "name",
                                     "session",         "style",
                                     "stylesheet",      "qmljsdebugger"};
    const char* const flags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};
    for (const char* name : withValue) {
        QCommandLineOption o(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* name : flags) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
}

}  // namespace

std::optional<int> ReadCommandLine(const QStringList& arguments, std::ostream& out,
                                   std::ostream& err) {
    const QByteArray program = identity::kApplicationName.toUtf8();
    QCommandLineParser parser;
    // Qt's own options are written with one dash: "-platform offscreen".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Geometric rotations for pupils of about 12 to 14, in French: a presentation and\n"
        "seven construction activities in dynamic figures. Without options, the window\n"
        "opens on activity 1; started again while it runs, it brings the open window to\n"
        "the front."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    AddQtOptions(parser);

    QStringList args = arguments;
    // The parser takes the first element for the program's name and skips it, so an empty list is
    // given one.
    if (args.isEmpty()) args << identity::kApplicationName;
    // parse() only reports, where process() would print and exit by itself. An error ends here
    // before --help is looked at: "--help --nonsense" gives 2.
    if (!parser.parse(args)) {
        err << program.constData() << ": " << parser.errorText().toStdString() << "\n"
            << "Try '" << program.constData() << " --help'.\n";
        return 2;
    }
    // Tested before the stray arguments, so "--help extra" still shows the help and returns 0;
    // given together with --version, help wins.
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // Without an application, the parser does not know the program's name.
        text.replace(QStringLiteral("<executable_name>"), identity::kApplicationName);
        out << text.toStdString();
        return 0;
    }
    if (parser.isSet(version)) {
        out << program.constData() << " " << identity::kVersion.toStdString() << "\n";
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << program.constData() << ": unexpected argument '"
            << parser.positionalArguments().constFirst().toStdString() << "'\n"
            << "Try '" << program.constData() << " --help'.\n";
        return 2;
    }
    return std::nullopt;
}
