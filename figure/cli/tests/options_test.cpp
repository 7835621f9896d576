// kalvero0-figure's options, read as Qt's command-line parser read them when the
// desktop's program used it: the same texts, statuses and script for every command
// line of the table, byte for byte.
#include "figure/cli/options.h"

#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QStringList>

namespace {

using kcli::Invocation;

// The engine's commands with an entry for render, as RenderCommand would make it but with an empty
// handler. That is enough where only names and usage lines are read; calling the empty handler
// would throw std::bad_function_call.
std::vector<kcli::Command> Table() {
    auto table = kcli::EngineCommands();
    table.push_back({"render", "render PATH [WIDTHxHEIGHT]", true, {}});
    return table;
}

// The desktop's reading of its command line before it was plain C++.
Invocation QtReading(const std::vector<std::string>& arguments,
                     const std::vector<kcli::Command>& table) {
    const char* program = "kalvero0-figure";
    // QCommandLineParser takes the first string as the program's name and skips it; without it the
    // first real argument would be lost.
    QStringList list{QString::fromLatin1(program)};
    // The size is passed along, so that the conversion does not depend on a terminating zero.
    // Bytes that cannot be decoded are changed here, so what Qt quotes may differ from what was
    // typed.
    for (const auto& a : arguments) list << QString::fromLocal8Bit(a.data(), qsizetype(a.size()));
    std::string description =
        "Runs figure commands, one a line, from standard input (or from FILE with --script)\n"
        "against one figure. Stops at the first wrong command, with exit status 1.\n\n"
        "Commands:";
    // One usage line for each command, indented by two blanks, in the table's order.
    for (const auto& c : table) description += "\n  " + std::string(c.usage);
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromStdString(description));
    // Help and version are declared as ordinary options, not with Qt's addHelpOption and
    // addVersionOption, so that their descriptions are the ones given here.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    // The last argument, the value's name, is what makes this option take a value; help and
    // version take none.
    const QCommandLineOption script(
        {QStringLiteral("s"), QStringLiteral("script")},
        QStringLiteral("Reads the commands from FILE instead of standard input."),
        QStringLiteral("FILE"));
    parser.addOptions({help, version, script});
    Invocation r;
    // Fills the shared result and returns a copy of it. Status 2 marks a wrong command line, apart
    // from the 1 with which RunSession reports a wrong command.
    const auto wrong = [&](const std::string& message) {
        r.action = Invocation::Action::Exit;
        r.status = 2;
        r.err = std::string(program) + ": " + message + "\nTry '" + program + " --help'.\n";
        return r;
    };
    // parse only reports an error, where process would end the test program itself. It is tested
    // before anything else, so an unknown option beats a request for help: "--foo -h" gives status
    // 2, not the help.
    if (!parser.parse(list)) return wrong(parser.errorText().toStdString());
    // Help is looked at before version, whatever their order on the line: "-vh" and "-hv" both
    // give the help.
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // Qt writes this placeholder when no application object gives it the program's name. It is
        // replaced so that the two helps can be compared whole.
        text.replace(QStringLiteral("<executable_name>"), QString::fromLatin1(program));
        r.action = Invocation::Action::Exit;
        r.out = text.toStdString();
        return r;
    }
    if (parser.isSet(version)) {
        r.action = Invocation::Action::Exit;
        r.out = std::string(program) + " " + KALVERO0_VERSION + "\n";
        return r;
    }
    // Comes after help and version, so "--help extra" still shows the help. Only the first
    // argument is named: "a b" complains about 'a'.
    if (!parser.positionalArguments().isEmpty())
        return wrong("unexpected argument '" +
                     parser.positionalArguments().constFirst().toStdString() + "'");
    if (parser.isSet(script)) {
        r.action = Invocation::Action::RunScript;
        // For a repeated option Qt gives the last value, so "--script a --script b" shows b. Only
        // the decoded name is filled in here; `script`, the name in its own bytes, is left alone.
        r.script_shown = parser.value(script).toStdString();
    }
    return r;
}

// The brackets make an empty argument visible in a failure: {"-s", ""} is shown as " [-s] []".
std::string Show(const std::vector<std::string>& arguments) {
    std::string s;
    for (const auto& a : arguments) s += " [" + a + "]";
    return s;
}

// Reads every line both ways and compares the results field by field, with QtReading as the
// expected side. The help is then compared once more with a table that lacks render, which a fixed
// list of commands would fail.
TEST(FigureToolOptions, ReadAsQtsParserReadThem) {
    // Some literals are split in two because a hexadecimal escape takes in every hex digit that
    // follows: unsplit, "\xFE" and "ab" would be read as one escape.
    const std::vector<std::vector<std::string>> lines = {
        {},
        {"--help"},
        {"-h"},
        {"--version"},
        {"-v"},
        {"-hv"},
        {"-vh"},
        {"--version", "--help"},
        {"--help", "extra"},
        {"-", "-h"},
        {"--foo"},
        {"-x"},
        {"-xy"},
        {"-hx"},
        {"--foo=bar"},
        {"--scr"},
        {"---x"},
        {"--=x"},
        {"-ab=c"},
        {"-h=x"},
        {"-vh=x"},
        {"-h=xv"},
        {"-x=y"},
        {"-s==x"},
        {"-hs=x"},
        {"-h=x", "-v=y"},
        {"-h=x", "-s"},
        {"--help=1"},
        {"-x", "--help=3", "--version=4"},
        {"--version=4", "-x"},
        {"--foo", "-h"},
        {"--script"},
        {"-s"},
        {"-hs"},
        {"--help", "--script"},
        {"--script="},
        {"--script=a=b"},
        {"--script", "a", "--script", "b"},
        {"-s", "--help"},
        {"-sfoo"},
        {"-s=foo"},
        {"-ss"},
        {"-vsfile"},
        {"--script", "-"},
        {"-s", ""},
        {"a", "b"},
        {"file", "--script", "x"},
        {""},
        {"-"},
        {" -h"},
        {"--"},
        {"--", "-h"},
        {"--", "--"},
        {"-s", "x", "--"},
        // Texts that are not plain ASCII, or not UTF-8 at all.
        {"--é"},
        {"-éa"},
        {"-\xF0\x9F\x98\x80"},
        {"-s\xF0\x9F\x98\x80"},
        {"\xEF\xBB\xBFx"},
        {"--\xEF\xBB\xBFx"},
        {"\xFF\xFE"
         "ab"},
        {"-\xC3"},
        {"--\xE2\x82"},
        {"--\xE2\x82"
         "A"},
        {"--\xED\xA0\x80"},
        {"--\xC0\xAF"},
        {"--\xF4\x90\x80\x80"},
        {"--\xEF\xBF\xBE\x01"},
        {"--script", "caf\xE9.txt"},
        {"-scaf\xC3\xA9\xFF"},
    };
    const auto table = Table();
    for (const auto& line : lines) {
        const Invocation want = QtReading(line, table);
        const Invocation got = kcli::ReadCommandLine(line, table);
        EXPECT_EQ(got.action, want.action) << Show(line);
        EXPECT_EQ(got.status, want.status) << Show(line);
        EXPECT_EQ(got.out, want.out) << Show(line);
        EXPECT_EQ(got.err, want.err) << Show(line);
        // `script` is not compared, as QtReading never sets it; the next test covers it.
        EXPECT_EQ(got.script_shown, want.script_shown) << Show(line);
    }
    // The help lists the table it is given.
    EXPECT_EQ(kcli::HelpText(kcli::EngineCommands()),
              QtReading({"-h"}, kcli::EngineCommands()).out);
}

// Goes through the ways to give a name: as the next argument, joined to -s, or after "=", which is
// not part of the name. A leading byte order mark (EF BB BF) must be kept as well, since it
// belongs to the file's name.
TEST(FigureToolOptions, TheScriptIsOpenedByItsOwnBytes) {
    // Qt's parser turned a name that is not UTF-8 into U+FFFD, so that such a file
    // could not be read; the message still quotes it so.
    const struct {
        std::vector<std::string> line;
        std::string script;
    } cases[] = {
        {{"--script", "caf\xE9.txt"}, "caf\xE9.txt"},
        {{"-scaf\xE9"}, "caf\xE9"},
        {{"-s=\xFF"}, "\xFF"},
        {{"--script=\xEF\xBB\xBFx"}, "\xEF\xBB\xBFx"},
        {{"-s", "\xEF\xBB\xBFx"}, "\xEF\xBB\xBFx"},
        {{"-s\xF0\x9F\x98\x80"}, "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        const Invocation got = kcli::ReadCommandLine(c.line, Table());
        EXPECT_EQ(got.action, Invocation::Action::RunScript) << Show(c.line);
        EXPECT_EQ(got.script, c.script) << Show(c.line);
    }
}

}  // namespace
