// kalvero0-figure's options and the run they start.
#include "options.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>
#include <system_error>

#include "figure/engine/escape.h"

namespace kcli {
namespace {

constexpr std::string_view kProgram = "kalvero0-figure";

struct Option {
    char16_t short_name;
    std::u16string_view long_name;
    std::string_view value_name;  // empty: the option takes no value
    std::string_view description;
};

constexpr Option kHelp{u'h', u"help", "", "Shows this help and exits."};
constexpr Option kVersion{u'v', u"version", "", "Shows the version and exits."};
constexpr Option kScript{u's', u"script", "FILE",
                         "Reads the commands from FILE instead of standard input."};
// The help lists the options in this order. The parser hands out these pointers, and an option is
// recognised later by its address, so each must stay a single object.
constexpr const Option* kOptions[] = {&kHelp, &kVersion, &kScript};

// An argument as the parser reads it: UTF-16 units, each with the offset in the
// argument's bytes where it begins (so that a value is handed on with its own bytes).
struct Argument {
    std::string bytes;
    std::u16string text;
    std::vector<std::size_t> at;  // one per unit, then the end

    // `from` counts UTF-16 units and may equal the text's length, which gives an empty value. Zero
    // returns the whole argument, including a leading byte order mark that at[0] would skip.
    std::string Bytes(std::size_t from) const { return from == 0 ? bytes : bytes.substr(at[from]); }
};

// Keeps `text` and `at` in step, unit for unit, while the original bytes stay untouched. A file
// name that is not valid UTF-8 can thus still be opened by its own bytes.
Argument Decode(std::string bytes) {
    Argument a;
    std::size_t i = 0;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;  // a byte order mark is not read
    while (i < bytes.size()) {
        char32_t c = 0;
        std::size_t len = kfig::Utf8SequenceAt(bytes, i, c);
        if (len == 0) c = 0xFFFD, len = 1;  // each byte of a broken sequence on its own
        if (c >= 0x10000) {
            c -= 0x10000;
            a.text += static_cast<char16_t>(0xD800 + (c >> 10));
            a.text += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
            // Both halves of a surrogate pair point to the character's first byte, so that `at`
            // still has one entry per unit.
            a.at.push_back(i);
            a.at.push_back(i);
        } else {
            a.text += static_cast<char16_t>(c);
            a.at.push_back(i);
        }
        i += len;
    }
    // The end entry makes an empty value such as "--script=" work: its value starts at unit 9,
    // which is also the length. It has to be stored before the bytes are moved away.
    a.at.push_back(bytes.size());
    a.bytes = std::move(bytes);
    return a;
}

// A text for the messages: half of a character split in two is written '?'.
std::string Encode(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Halves arise when grouped short options are read unit by unit: a character outside the
        // BMP after "-" is reported as two unknown options, each shown as '?'.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = '?';
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Long and short spellings share this lookup, so "--h" finds the same option as "-h". Names must
// match in full; an abbreviation such as "--ver" gives null.
const Option* Find(std::u16string_view name) {
    for (const Option* o : kOptions)
        if ((name.size() == 1 && name[0] == o->short_name) || name == o->long_name) return o;
    return nullptr;
}

// What the parser gathered, before any decision. Faults do not stop the parsing: a later `error`
// replaces an earlier one, unknown names pile up, and `wrong` is set with either.
struct Parsed {
    std::vector<const Option*> found;
    std::vector<std::string> positional;  // as the messages quote them
    std::string script, script_shown;     // the last value given
    std::string error;                    // a wrong value, which names the fault first
    std::vector<std::string> unknown;
    bool wrong = false;

    bool Has(const Option& o) const {
        return std::find(found.begin(), found.end(), &o) != found.end();
    }
    // Stores the value twice: the raw bytes to open the file with, and a readable form for
    // messages. A repeated option overwrites both.
    void Value(const Argument& a, std::size_t from) {
        script = a.Bytes(from);
        script_shown = Encode(std::u16string_view(a.text).substr(from));
    }
};

// Only sorts the arguments into options, values and the rest; ReadCommandLine decides what they
// lead to. All arguments are decoded first, so references into `args` stay valid while the index
// moves on.
Parsed Parse(const std::vector<std::string>& arguments) {
    std::vector<Argument> args;
    args.reserve(arguments.size());
    for (const auto& a : arguments) args.push_back(Decode(a));

    Parsed p;
    // The value of `option`, read from `args[i]` (`--script=FILE`, or `-s=FILE` after
    // grouped options) or from the argument after it.
    const auto value = [&](const Option& option, std::size_t& i) {
        const std::u16string& text = args[i].text;
        const std::size_t assign = text.find(u'=');
        if (!option.value_name.empty()) {
            if (assign == std::u16string::npos) {
                // Moving the caller's index consumes the next argument, so the main loop does not
                // read it again. It is taken whatever it looks like, even "--help". `text` still
                // refers to the option itself, which the message needs.
                if (++i == args.size()) {
                    p.error = "Missing value after '" + Encode(text) + "'.";
                    p.wrong = true;
                    return;
                }
                p.Value(args[i], 0);
            } else {
                p.Value(args[i], assign + 1);
            }
        } else if (assign != std::u16string::npos) {
            p.error = "Unexpected value after '" + Encode(text.substr(0, assign)) + "'.";
            p.wrong = true;
        }
    };
    const auto unknown = [&](std::u16string_view name) {
        p.unknown.push_back(Encode(name));
        p.wrong = true;
    };

    bool only_arguments = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::u16string& text = args[i].text;
        // A lone "-" is too short to be an option and counts as an ordinary argument, as does
        // everything after "--".
        if (only_arguments || text.size() < 2 || text[0] != u'-') {
            p.positional.push_back(Encode(text));
        } else if (text[1] == u'-') {
            if (text.size() == 2) {
                only_arguments = true;
                continue;
            }
            // For "--script=a" the '=' is at 8, so 6 units are taken. Without '=' the count wraps
            // to a huge number, which substr cuts to the rest of the text.
            const std::u16string_view name =
                std::u16string_view(text).substr(2, text.find(u'=', 2) - 2);
            if (const Option* o = Find(name)) {
                p.found.push_back(o);
                value(*o, i);
            } else {
                unknown(name);
            }
        } else {
            // Grouped short options; the first that takes a value takes the rest.
            for (std::size_t pos = 1; pos < text.size(); ++pos) {
                const Option* o = Find(std::u16string_view(text).substr(pos, 1));
                if (!o) {
                    unknown(std::u16string_view(text).substr(pos, 1));
                    continue;
                }
                p.found.push_back(o);
                if (o->value_name.empty()) {
                    // In "-vh=x" the message quotes "-vh", and the loop ends so that "=x" is not
                    // read as further options.
                    if (pos + 1 < text.size() && text[pos + 1] == u'=') {
                        p.error =
                            "Unexpected value after '" + Encode(text.substr(0, pos + 1)) + "'.";
                        p.wrong = true;
                        break;
                    }
                    continue;
                }
                if (pos + 1 < text.size()) {
                    // Skips one '=' between the letter and its value: "-hsFILE" and "-hs=FILE"
                    // both give "FILE". The letters after "s" are never looked up as options, so
                    // "-sh" names a script "h".
                    if (text[pos + 1] == u'=') ++pos;
                    p.Value(args[i], pos + 1);
                    break;
                }
                // The letter ends its group, so the value comes from the next argument.
                value(*o, i);
            }
        }
    }
    return p;
}

std::string Description(const std::vector<Command>& table) {
    std::string text =
        "Runs figure commands, one a line, from standard input (or from FILE with --script)\n"
        "against one figure. Stops at the first wrong command, with exit status 1.\n\n"
        "Commands:";
    for (const auto& c : table) text += "\n  " + std::string(c.usage);
    return text;
}

// Builds a result that ends the program without running a command; the caller still has to write
// the texts.
Invocation Exit(int status, std::string out, std::string err = {}) {
    Invocation r;
    r.action = Invocation::Action::Exit;
    r.status = status;
    r.out = std::move(out);
    r.err = std::move(err);
    return r;
}

// Every command-line fault goes through here, which gives them all status 2 and the same pointer
// to --help on the error stream.
Invocation Wrong(const std::string& message) {
    const std::string program(kProgram);
    return Exit(2, {}, program + ": " + message + "\nTry '" + program + " --help'.\n");
}

}  // namespace

std::string HelpText(const std::vector<Command>& table) {
    std::string text =
        "Usage: " + std::string(kProgram) + " [options]\n" + Description(table) + "\n\nOptions:\n";
    std::vector<std::string> names;
    std::size_t width = 0;
    for (const Option* o : kOptions) {
        std::string n = "-" + Encode({&o->short_name, 1}) + ", --" + Encode(o->long_name);
        if (!o->value_name.empty()) n += " <" + std::string(o->value_name) + ">";
        // One more than the longest name, so at least two blanks precede its description. "-s,
        // --script <FILE>" has 19 characters, which makes the width 20 and the room below 56.
        width = std::max(width, n.size() + 1);
        names.push_back(std::move(n));
    }
    width = std::min<std::size_t>(width, 50);
    // Descriptions fill the lines up to column 79, broken at blanks.
    const std::size_t room = 79 - (2 + width + 1);
    for (std::size_t k = 0; k < names.size(); ++k) {
        std::string_view rest = kOptions[k]->description;
        std::string name = names[k];
        do {
            std::size_t take = rest.size();
            if (take > room) {
                // A blank exactly at `room` still counts, since the text before it just fills the
                // line. With no blank, or only one at 0, the text is cut at `room`; taking nothing
                // would loop forever.
                const std::size_t blank = rest.rfind(' ', room);
                take = blank == std::string_view::npos || blank == 0 ? room : blank;
            }
            name.resize(std::max(name.size(), width), ' ');
            text += "  " + name + " " + std::string(rest.substr(0, take)) + "\n";
            // Later lines of the same description are padded with blanks where the name stood.
            name.clear();
            rest.remove_prefix(take);
            if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        } while (!rest.empty());
    }
    return text;
}

Invocation ReadCommandLine(const std::vector<std::string>& arguments,
                           const std::vector<Command>& table) {
    const Parsed p = Parse(arguments);
    // The order of these checks sets the precedence: a wrong option beats --help, --help beats
    // --version, and both beat a stray argument, so "--help extra" still exits with 0.
    if (p.wrong) {
        if (!p.error.empty()) return Wrong(p.error);
        if (p.unknown.size() == 1) return Wrong("Unknown option '" + p.unknown.front() + "'.");
        std::string names;
        for (const auto& n : p.unknown) names += (names.empty() ? "" : ", ") + n;
        return Wrong("Unknown options: " + names + ".");
    }
    if (p.Has(kHelp)) return Exit(0, HelpText(table));
    if (p.Has(kVersion)) return Exit(0, std::string(kProgram) + " " + KALVERO0_VERSION + "\n");
    if (!p.positional.empty()) return Wrong("unexpected argument '" + p.positional.front() + "'");
    Invocation r;
    if (p.Has(kScript)) {
        r.action = Invocation::Action::RunScript;
        r.script = p.script;
        r.script_shown = p.script_shown;
    }
    return r;
}

int RunProgram(int argc, char** argv, const std::vector<Command>& table) {
    // With argc 0 the range is empty instead of starting past the end of argv.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const Invocation call = ReadCommandLine(arguments, table);
    switch (call.action) {
        case Invocation::Action::Exit:
            std::cout << call.out;
            std::cerr << call.err;
            return call.status;
        case Invocation::Action::RunStdin:
            // Called before this program's first use of the standard streams, since the effect of
            // the switch after input or output is up to the implementation.
            std::ios::sync_with_stdio(false);
            return RunSession(table, std::cin, std::cout, std::cerr);
        case Invocation::Action::RunScript:
            break;
    }
    std::ios::sync_with_stdio(false);
    const std::string program(kProgram);
    std::error_code ec;
    // Checked separately because on POSIX systems a folder may open for reading and fail only
    // later. With `ec` a failed lookup does not throw; a missing file is left to the open below.
    if (std::filesystem::is_directory(call.script, ec)) {
        std::cerr << program << ": cannot read the script '" << call.script_shown
                  << "': it is a folder\n";
        return 1;
    }
    // Opened by the argument's own bytes, while messages quote `script_shown`. Binary mode hands
    // the session the line ends as they are in the file.
    std::ifstream in(call.script, std::ios::binary);
    if (!in) {
        std::cerr << program << ": cannot read the script '" << call.script_shown
                  << "': " << std::generic_category().message(errno) << "\n";
        return 1;
    }
    return RunSession(table, in, std::cout, std::cerr);
}

}  // namespace kcli
