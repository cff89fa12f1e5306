// The command line, shared by every executable built on the engine.
#include <charconv>
#include <system_error>

#include "engine/Run.h"

namespace engine {

// Turns the program's arguments into run options or a request, builds the usage and help texts,
// and hands the chosen language to the platform. parseCommandLine() starts from the caller's base
// options and overwrites them from left to right, stopping early at a bad argument or at a request
// for help or the version. Checks between options wait until the whole line is read. The language
// list shown by help() is the one useRunLanguage() chooses from, so both need the same options.
std::string usage(const RunOptions& opt) {
    const std::string& n = opt.appName;
    return "usage: " + n +
           " [--fullscreen] [--child-lock] [--language LL] [--assets DIR] [--documents DIR] [--seed N]\n" +
           "       " + n +
           " --headless [--child-lock] [--language LL] [--assets DIR] [--documents DIR] [--seed N]"
           " [--script FILE]\n" +
           "       " + n + " [--documents DIR] --add-picture FILE...\n" + "       " + n +
           " --help | --version\n";
}

// The source language comes first and the others follow it: with de and fr in the options, the
// list ends in ", de, fr".
std::string help(const RunOptions& opt) {
    std::string languages(kSourceLanguage);
    for (const std::string& l : opt.languages)
        languages += ", " + l;
    return usage(opt) +
           "\n"
           "  --fullscreen     cover the whole screen (F11 switches); else a window that fits the screen\n"
           "  --child-lock     full screen; closing and leaving it are held behind a grown-ups' question\n"
           "  --language LL    play in the language LL (" +
           languages + "); without it, the first\n" +
           "                   the game has of LANGUAGE, LC_ALL, LC_MESSAGES and LANG, else English\n" +
           "  --assets DIR     the generated pictures and sounds (default: beside the program or installed)\n"
           "  --documents DIR  where the settings, finished pictures and the window's place are kept\n"
           "  --seed N         the same random choices on every run with the same N\n"
           "  --headless       no window: driver commands on standard input, JSON lines on standard output\n"
           "  --script FILE    with --headless, the driver commands from FILE (the command help lists them)\n"
           "  --add-picture FILE...  no window: adds each image file as one of the family's own pictures\n"
           "  --help, -h       show this help\n"
           "  --version        show the version\n"
           "  KIDSAW_RENDERER=software or =gpu in the environment draws in software or through OpenGL\n";
}

CommandLine parseCommandLine(int argc, char** argv, RunOptions base) {
    CommandLine out;
    out.options = std::move(base);
    RunOptions& opt = out.options;
    // Returns a copy of the result, so the options read before the error are still in it.
    auto fail = [&](const std::string& why) {
        out.request = Request::Bad;
        out.error = why;
        return out;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves the loop's own index, so the value is not read again as an option: for "--seed 7"
        // the loop goes on after the 7.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc)
                return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--fullscreen") {
            opt.fullscreen = true;
        } else if (a == "--child-lock") {
            opt.childLock = true;
        } else if (a == "--help" || a == "-h") {
            // Returns at once, so "--help --bogus" shows the help while "--bogus --help" is an
            // error.
            out.request = Request::Help;
            return out;
        } else if (a == "--version") {
            out.request = Request::Version;
            return out;
        } else if (a == "--assets" || a == "--documents" || a == "--script") {
            if (!value(v) || v.empty())
                return fail(a + " needs a path");
            (a == "--assets" ? opt.assets : a == "--documents" ? opt.documents : opt.script) = v;
        } else if (a == "--language") {
            if (!value(v) || v.empty())
                return fail("--language needs a language, such as de");
            opt.language = v;
        } else if (a == "--add-picture") {
            // Takes all the remaining arguments as files, even those that look like options, so
            // this option has to come last.
            while (i + 1 < argc)
                opt.addPictures.emplace_back(argv[++i]);
            if (opt.addPictures.empty())
                return fail("--add-picture needs a file");
        } else if (a == "--seed") {
            std::uint32_t seed = 0;
            if (!value(v))
                return fail("--seed needs a number");
            // The number must fill the whole argument and fit 32 bits without a sign: "12x" stops
            // at the x, "-1" does not parse and 4294967296 is out of range, so all three are
            // refused.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || p != v.data() + v.size())
                return fail("--seed needs a whole number, not " + v);
            opt.seed = seed;
        } else {
            return fail("unknown option " + a);
        }
    }
    // Checked after the loop so that the order does not matter: "--script FILE --headless" is
    // accepted too.
    if (opt.script && !opt.headless)
        return fail("--script needs --headless");
    if (!opt.addPictures.empty() && opt.headless)
        return fail("--add-picture runs no game: leave out --headless");
    return out;
}

void useRunLanguage(Platform& platform, const RunOptions& opt,
                    const std::function<const char*(const char*)>& env) {
    // The environment is read through the function passed in, so the caller decides where the
    // variables come from. A note from the choice is logged before the language is applied.
    const LanguageChoice choice = chooseLanguage(opt.language, env, opt.languages);
    if (!choice.note.empty())
        platform.log(choice.note);
    platform.useLanguage(choice.language);
}

}  // namespace engine
