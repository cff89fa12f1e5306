// The desktop's folders, seed and link opener through SDL.
#include "engine/desktop/Host.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#ifndef KIDSAW_DATA_DIR
#define KIDSAW_DATA_DIR "/usr/local/share/kidsaw/assets"
#endif

namespace engine {

// The folder named by --assets and the built-in fallback are returned without a look at the disk;
// only the two places derived from the executable are probed. With the executable in /opt/game/bin
// these are /opt/game/bin/assets and then /opt/game/share/<app>/assets.
std::filesystem::path findAssets(const RunOptions& opt, const char* argv0) {
    if (opt.assets)
        return *opt.assets;
    std::error_code ec;
    std::filesystem::path base;
    if (char* b = SDL_GetBasePath()) {
        base = b;
        // SDL allocates this string for the caller, so it is freed once the path holds its own
        // copy.
        SDL_free(b);
    } else if (argv0) {
        // A relative argv0 is resolved against the current folder. On failure the path comes back
        // empty and the probing below is skipped.
        base = std::filesystem::absolute(argv0, ec).parent_path();
    }
    if (!base.empty()) {
        base = base.lexically_normal();
        // A path ending in a separator has no file name: /opt/game/bin/ becomes /opt/game/bin
        // here. Without this step the parent_path() below would remove just the separator, and the
        // share folder would be sought inside bin.
        if (base.has_filename() == false)
            base = base.parent_path();  // SDL's folder ends in a separator
        for (const auto& candidate :
             {base / "assets", base.parent_path() / "share" / opt.appName / "assets"}) {
            if (std::filesystem::is_directory(candidate, ec))
                return candidate;
        }
    }
    return KIDSAW_DATA_DIR;
}

namespace {

// The home folder the passwd entry of the user running the game names; empty when there is none.
std::string passwdHome() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// A folder that does not exist yet passes, since a data folder may still have to be made; a
// relative path or a plain file in its place does not.
bool usableFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    return folder.is_absolute() &&
           (!std::filesystem::exists(status) || std::filesystem::is_directory(status));
}

}  // namespace

// `why` gathers the reasons for passing over a variable, and `note` is written only when there is
// one. With XDG_DATA_HOME=data and HOME=/home/u the result is /home/u/.local/share, and the note
// says why "data" was refused. An unset or empty XDG_DATA_HOME is no reason for a note.
std::filesystem::path dataHome(const char* xdgDataHome, const char* home, const std::string& passwdHome,
                               std::string& note) {
    std::string why;
    if (xdgDataHome != nullptr && *xdgDataHome != '\0') {
        if (usableFolder(xdgDataHome))
            return xdgDataHome;
        why = std::string("XDG_DATA_HOME (") + xdgDataHome + ") is not an absolute path to a folder";
    }
    std::filesystem::path base;
    if (home != nullptr && *home != '\0' && usableFolder(home)) {
        base = home;
    } else {
        why += std::string(why.empty() ? "" : " and ") + (home == nullptr || *home == '\0'
                                                              ? "HOME is not set"
                                                              : "HOME is not an absolute path to a folder");
        if (!passwdHome.empty() && usableFolder(passwdHome))
            base = passwdHome;
    }
    if (base.empty()) {
        note = "documents: no home folder (" + why + ")";
        return {};
    }
    const std::filesystem::path out = base / ".local" / "share";
    if (!why.empty())
        note = "documents: " + why + ", so the data folder is " + out.string();
    return out;
}

std::filesystem::path documentsFolder(const RunOptions& opt, std::string& note) {
    if (opt.documents)
        return *opt.documents;
    std::filesystem::path base =
        dataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), passwdHome(), note);
    if (base.empty()) {
        // No home of any kind: the current folder's, named in the log rather than chosen silently.
        base = std::filesystem::current_path() / "documents";
        // dataHome() has filled `note` whenever it returns an empty path, so this continues that
        // line.
        note += "; documents go to " + base.string();
        return base;
    }
    std::filesystem::path out = base;
    if (!opt.orgName.empty())
        out /= opt.orgName;
    out /= opt.appName;
    if (!note.empty())
        note += "; documents go to " + out.string();
    return out;
}

// The test is whether a seed was given, not its value, so a given seed of 0 is kept.
std::uint32_t seedFor(const RunOptions& opt) {
    return opt.seed ? *opt.seed : std::random_device{}();
}

bool openOnDesktop(const std::string& page, std::string& error) {
    if (SDL_OpenURL(page.c_str()) == 0)
        return true;
    error = SDL_GetError();
    return false;
}

}  // namespace engine
