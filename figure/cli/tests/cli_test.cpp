// kalvero0-figure run as a figure author runs it: commands on standard input.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// `status` is the tool's exit code, or -1 when there was no normal exit, a value that no test
// expects.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

// Binary, so that "\r\n" can be compared exactly. A file that cannot be opened gives an empty
// string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the tool through the shell with its three streams in files. The process id and the test's
// name keep tests that run at the same time apart. Two runs within one test use the same files,
// which works because each run's output is read before the next run overwrites it.
ToolRun Tool(const std::string& commands) {
    const std::string dir = ::testing::TempDir();
    const std::string base = dir + "/kalvero0-figure-" + std::to_string(::getpid()) + "-" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    {
        // The inner block closes the file, and so writes out its buffer, before the tool opens it.
        std::ofstream in(base + ".in", std::ios::binary);
        in << commands;
    }
    // The quotes keep a path that holds blanks as one word for the shell.
    const std::string cmd = std::string("'") + KALVERO0_FIGURE_TOOL + "' < '" + base + ".in' > '" +
                            base + ".out' 2> '" + base + ".err'";
    ToolRun r;
    const int raw = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 1 arrives as
    // 256, from which WEXITSTATUS takes the 1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(base + ".out");
    r.err = Slurp(base + ".err");
    return r;
}

TEST(FigureTool, LoadsMovesAndAnswers) {
    const ToolRun r = Tool(
        "load 2\n"
        "value A\n"
        "value kCD\n"
        "value S00\n"
        "drag B -2 2.6\n"
        "value B\n"
        "apply C image de A par la rotation de centre O et d'angle 75 (degré)\n"
        "apply    Objet dessinable C, particularités: rouge\n"
        "test Teste égalité de C et S (tolérance: 1)\n"
        "test Teste égalité de C et T (tolérance: 1)\n"
        "key A\n"
        "value kCD\n"
        "names\n");
    EXPECT_EQ(r.status, 1);
    // S00 does not exist: the run stops there, after the two values.
    EXPECT_EQ(r.out, "-4.5 2.5\n210\n") << r.out;
    EXPECT_NE(r.err.find("no object 'S00'"), std::string::npos);
    // A new process starts with no figure, so the script loads it again, this time without the
    // line that stopped the first run.
    const ToolRun rest = Tool(
        "load 2\n"
        "drag B -2 2.6\n"
        "value B\n"
        "apply C image de A par la rotation de centre O et d'angle 75 (degré)\n"
        "apply    Objet dessinable C, particularités: rouge\n"
        "test Teste égalité de C et S (tolérance: 1)\n"
        "test Teste égalité de C et T (tolérance: 1)\n"
        "key A\n"
        "value kCD\n"
        "names\n"
        "text\n");
    EXPECT_EQ(rest.status, 0) << rest.err;
    // The output is cut where the answer to "text" begins; before it stand the answers of value,
    // test and names. kCD was 210 straight after loading in the first run and is 215 here, after
    // key A.
    EXPECT_EQ(rest.out.substr(0, rest.out.find("Figure GP0")),
              "-2.40167798668 2.58393288053\n0\n1\n215\nO\nA\nB\nF1\nC\n");
    // Four blanks follow "apply" in the script: one ends the command's name, and the other three
    // must come back in the text.
    EXPECT_NE(rest.out.find("\r\n   Objet dessinable C, particularités: rouge\r\n\r\nCmI"),
              std::string::npos)
        << "the leading blanks of the attribute line were kept";
}

TEST(FigureTool, TextAndFiles) {
    const std::string ninth = std::string(KALVERO0_ENGINE_TEST_DATA) + "/ninth.txt";
    const ToolRun r = Tool("load-file " + ninth + "\ntext\nvalue Z\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Checks two things at once: the file is written back byte for byte, and Z, which exists
    // without a value, does not make the run fail.
    EXPECT_EQ(r.out, Slurp(ninth) + "undefined\n");
    // apply-file needs a loaded figure, hence the "load 1" whose figure is then replaced.
    const ToolRun whole = Tool("load 1\napply-file " + ninth + "\nvalue J2\n");
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.out, "-4 3\n") << "a whole text replaces the figure";
}

TEST(FigureTool, WrongCommandsStopWithAMessage) {
    const struct {
        const char* commands;
        const char* message;
    } cases[] = {
        {"value A\n", "no figure loaded"},
        {"load 9\n", "from 1 to 8"},
        {"load-file /nonexistent/figure.txt\n", "cannot read"},
        {"load 2\nfrobnicate\n", "unknown command 'frobnicate'"},
        {"load 2\napply C image de Q par la symétrie de centre O\n", "refused"},
        {"load 2\ndrag S 1 2\n", "not a point that can be moved"},
        {"load 2\ndrag A 1\n", "two numbers"},
        {"load 2\nkey Q\n", "no key command"},
        {"load 2\nvalue nothing\n", "no object"},
        // What the input holds that a terminal would not show is written escaped.
        {"load 2\nvalue C\x1b[31mD\n", "no object 'C\\x1b[31mD'"},
        {"load 2\nfrob\xff\xfe\n", "unknown command 'frob\\xff\\xfe'"},
        {"load 2\napply C\x1b[31m point libre\n", "control byte \\x1b at column 2 (line 1)"},
    };
    for (const auto& c : cases) {
        const ToolRun r = Tool(c.commands);
        EXPECT_EQ(r.status, 1) << c.commands;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.commands << " gave: " << r.err;
        // The raw bytes must appear nowhere in the message, not even beside their escaped form.
        for (const char raw : {'\x1b', '\xff'})
            EXPECT_EQ(r.err.find(raw), std::string::npos) << c.commands;
    }
    // The commands before the wrong one have run.
    const ToolRun r = Tool("load 5\nvalue sens\nbogus\nvalue kCD\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "1\n");
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
}

}  // namespace
