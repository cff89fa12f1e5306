// The desktop's folders, seed and link opener through SDL.
#include "engine/desktop/Host.h"

#include <SDL.h>

#include <random>

#ifndef KIDSAW_DATA_DIR
#define KIDSAW_DATA_DIR "/usr/local/share/kidsaw/assets"
#endif

namespace engine {

std::filesystem::path findAssets(const RunOptions& opt, const char* argv0) {
    if (opt.assets)
        return *opt.assets;
    std::error_code ec;
    std::filesystem::path base;
    if (char* b = SDL_GetBasePath()) {
        base = b;
        SDL_free(b);
    } else if (argv0) {
        base = std::filesystem::absolute(argv0, ec).parent_path();
    }
    if (!base.empty()) {
        base = base.lexically_normal();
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

std::filesystem::path documentsFolder(const RunOptions& opt) {
    if (opt.documents)
        return *opt.documents;
    if (char* p = SDL_GetPrefPath(opt.orgName.c_str(), opt.appName.c_str())) {
        std::filesystem::path out = p;
        SDL_free(p);
        return out;
    }
    return std::filesystem::current_path() / "documents";
}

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
