// STAND-INS, to be replaced by the engine's own implementations: photo loading, masked pieces, photo
// import, the image picker and text input, each at headless grade so the game's side runs and is tested.
#include "engine/Engine.h"
#include "engine/FileRead.h"
#include "engine/ImageFile.h"

namespace engine {

// The renderer reads an absolute path as it is: the assets folder is put in front of relative names only.
std::shared_ptr<Image> Engine::newImageFromFile(const std::filesystem::path& file, TouchArea area) {
    return newImage(std::filesystem::absolute(file).string(), area);
}

// Stand-in: the whole photo drawn at the part's size, touched by its box.
std::shared_ptr<Image> Engine::newMaskedPhoto(const std::filesystem::path& photo,
                                              const std::string& /*maskFile*/, PixelRect part,
                                              TouchArea /*area*/) {
    return newImageRect(std::filesystem::absolute(photo).string(), part.w, part.h);
}

// Stand-in: refuses what the image checks refuse and anything that states no image size; otherwise hands
// the bytes back as they are.
void Platform::preparePhoto(std::vector<unsigned char> bytes, int /*w*/, int /*h*/,
                            std::function<void(PhotoResult, std::string)> done) {
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!statedSize(view)) {
        done(std::nullopt, "not an image the game can read");
        return;
    }
    if (const auto refusal = imageRefusal(view)) {
        done(std::nullopt, *refusal);
        return;
    }
    done(std::move(bytes), {});
}

// Stand-in: no picker; the grown-up's choice is always "cancelled".
void Platform::pickImage(std::function<void(std::optional<PickedFile>)> done) {
    done(std::nullopt);
}

bool Platform::hasKeyboard() const {
    return true;
}
void Platform::startTextInput() {}
void Platform::stopTextInput() {}

}  // namespace engine
