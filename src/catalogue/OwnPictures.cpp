// The own pictures' store: the record's lines, the photo files, the progress file and the import.
#include "catalogue/OwnPictures.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <set>
#include <sstream>
#include <system_error>

#include "catalogue/OwnPieceLayouts.h"
#include "catalogue/Translatable.h"
#include "engine/ImageFile.h"
#include "engine/Language.h"
#include "engine/Reasons.h"

namespace catalogue {

namespace {

// The names in braces are filled in by engine::fillIn and must match the keys passed there. A
// pattern added here also belongs in the list built by reasonPatterns.
constexpr std::string_view kWrongPieces = N_("a picture is cut into 6, 9 or 12 pieces, not {pieces}");
constexpr std::string_view kNotReadSoNotAdded = N_("cannot read {file}, so nothing is added");
constexpr std::string_view kNotReadSoNotRemoved = N_("cannot read {file}, so nothing is removed");
constexpr std::string_view kFull = N_("there are {count} pictures already; remove one first");
constexpr std::string_view kPhotoNotWritten = N_("cannot write the photo into {folder} (is the disk full?)");
constexpr std::string_view kNotWritten = N_("cannot write {file} (is the disk full?)");

// The whole text must be one number above zero that fits an int. "12" gives 12, while "", "0",
// "-3", "12a" and an overflowing number give none.
std::optional<int> positiveNumber(std::string_view text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v <= 0) {
        return std::nullopt;
    }
    return v;
}

bool knownCount(int pieces) {
    return std::find(std::begin(kOwnPieceCounts), std::end(kOwnPieceCounts), pieces) !=
           std::end(kOwnPieceCounts);
}

std::vector<std::string_view> lines(std::string_view text) {
    // The results are views into the text, which must outlive them. A line feed at the end starts
    // no further line, so "1\n3\n" gives two lines, but an empty line in the middle is kept.
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        out.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return out;
}

// Tabs and line feeds separate the fields and lines of the record file, so they and the other
// control characters become spaces before a name is stored. The result has no spaces at either end
// and is empty when nothing else was there.
std::string cleanName(std::string_view text) {
    std::string out;
    for (const char c : text) {
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    }
    const std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    if (out.size() > kMaxNameBytes) {
        // out[cut] is the first byte to be dropped. If it is the second byte of a two-byte
        // character, cut steps back by one and the whole character goes, leaving valid UTF-8
        // rather than half a character.
        std::size_t cut = kMaxNameBytes;
        // Back to the start of a character: continuation bytes are 10xxxxxx.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        out.resize(cut);
        // The cut can fall just after a space, which would break the rule that names have none at
        // the end. The first character is not a space, so this can't empty the name.
        out.erase(out.find_last_not_of(' ') + 1);
    }
    return out;
}

// A photo or thumbnail the game can draw: a regular file whose header states an image size and that the
// image checks do not refuse.
bool readableImage(const std::filesystem::path& file) {
    const engine::FileBytes read = engine::readFile(file, engine::readLimits::kImage);
    return read.ok() && engine::statedSize(read.bytes) && !engine::imageRefusal(read.bytes);
}

std::string asText(const std::vector<unsigned char>& bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace

// Writes what parseRecordLine reads: picture 4 in 6 pieces named Rex becomes "4", tab, "6", tab,
// "Rex". The name goes in as it is, so it must have been through cleanName, or a line feed in it
// would split the record.
std::string recordLine(int number, int pieces, std::string_view name) {
    return std::to_string(number) + '\t' + std::to_string(pieces) + '\t' + std::string(name);
}

namespace {

// A picture's record: the bubble shows its name as the grown-up typed it.
OwnPicture ownPicture(int number, int pieces, const std::string& name) {
    // The set and the stem together identify an own picture, and OwnPictures::find relies on both.
    // The completed flag is not set here; load fills it in from the progress file.
    OwnPicture p;
    p.index = kOwnSet;
    p.name = name;
    p.shown = name;
    p.fileStem = std::to_string(number);
    p.number = number;
    p.pieces = pieces;
    return p;
}

}  // namespace

std::optional<OwnPicture> parseRecordLine(std::string_view line) {
    const std::size_t tab1 = line.find('\t');
    // Without a first tab the second counts as missing too, so the one test below covers both
    // cases.
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) {
        return std::nullopt;
    }
    const auto number = positiveNumber(line.substr(0, tab1));
    const auto pieces = positiveNumber(line.substr(tab1 + 1, tab2 - tab1 - 1));
    const std::string name = cleanName(line.substr(tab2 + 1));
    // A piece count with no layout is refused here, as is a name that is empty after cleaning, so
    // a parsed picture can be listed without further checks of its fields.
    if (!number || !pieces || !knownCount(*pieces) || name.empty()) {
        return std::nullopt;
    }
    return ownPicture(*number, *pieces, name);
}

// The typed name wins; a blank one falls back to the file name without its extension, so
// "beach.jpg" gives "beach". The result can still be empty, which add refuses.
std::string pictureName(std::string_view typed, std::string_view fileName) {
    std::string name = cleanName(typed);
    if (name.empty()) {
        name = cleanName(std::filesystem::path(fileName).stem().string());
    }
    return name;
}

std::optional<LayoutRecord> ownLayout(const OwnPicture& picture) {
    const std::vector<OwnPiece>* pieces = ownPieceLayout(picture.pieces);
    // The layout depends on the piece count alone, so all own pictures with the same count share
    // their piece positions. An unknown count gives no layout.
    if (pieces == nullptr) {
        return std::nullopt;
    }
    LayoutRecord out{picture.name, static_cast<int>(pieces->size()), {}, {}};
    for (const OwnPiece& p : *pieces) {
        out.assembled.push_back({double(p.x), double(p.y)});
        out.scattered.push_back({double(p.sX), double(p.sY)});
    }
    return out;
}

OwnPictures::OwnPictures(std::filesystem::path documentsDir, LogFn log)
    : documents_(std::move(documentsDir)),
      log_(std::move(log)),
      progress_(documents_ / kOwnProgressFile,
                "pictures: ", "; the completed pictures are kept for this run") {}

std::filesystem::path OwnPictures::photoFile(int number) const {
    return documents_ / kOwnFolder / (std::to_string(number) + ".jpg");
}

std::filesystem::path OwnPictures::thumbnailFile(int number) const {
    return documents_ / kOwnFolder / (std::to_string(number) + "s.jpg");
}

// Returns the usable lines in file order, without completed flags. load asks for damage to be
// logged; add and remove read the same file silently, so that they don't repeat those messages.
std::vector<OwnPicture> OwnPictures::readRecord(bool logDamage) const {
    std::vector<OwnPicture> out;
    const engine::FileBytes read = engine::readDocument(documents_ / kOwnRecordFile);
    if (!read.ok()) {
        if (logDamage && read.status != engine::ReadStatus::Missing) {
            log_("pictures: cannot read " + (documents_ / kOwnRecordFile).string() + ": " +
                 engine::describe(read.status, engine::readLimits::kDocument));
        }
        return out;
    }
    std::set<int> seen;
    for (const std::string_view line : lines(read.bytes)) {
        std::optional<OwnPicture> p = parseRecordLine(line);
        std::string why;
        // The first check that fails decides the message, and the later ones use the parsed
        // picture, so the parse test must stay first. The limit is tested last, so lines left out
        // for other reasons don't use up a place. A number counts as seen even if its photo then
        // proves unreadable.
        if (!p) {
            why = "a damaged line";
        } else if (!seen.insert(p->number).second) {
            why = "a second line for picture " + p->fileStem;
        } else if (!readableImage(photoFile(p->number)) || !readableImage(thumbnailFile(p->number))) {
            why = "picture " + p->fileStem + " has lost its photo or it is damaged";
        } else if (out.size() >= static_cast<std::size_t>(kMaxOwnPictures)) {
            why = "more than " + std::to_string(kMaxOwnPictures) + " pictures";
        }
        if (!why.empty()) {
            if (logDamage) {
                log_("pictures: " + why + " in " + std::string(kOwnRecordFile) + " is left out");
            }
            continue;
        }
        out.push_back(std::move(*p));
    }
    return out;
}

// Replaces pictures_ as a whole, so pointers obtained earlier from list or find are no longer
// valid afterwards.
void OwnPictures::load() {
    pictures_ = readRecord(true);
    if (pictures_.empty()) {
        return;  // no progress file is made for no pictures
    }
    // The lines view the text, so it is held here for the loop: a temporary would be gone before it.
    const std::string progress = progress_.load("", log_);
    std::vector<int> completed;
    for (const std::string_view line : lines(progress)) {
        // Lines that aren't positive numbers are passed over, and numbers without a picture have
        // no effect here.
        if (const auto n = positiveNumber(line)) {
            completed.push_back(*n);
        }
    }
    for (OwnPicture& p : pictures_) {
        p.completed = std::find(completed.begin(), completed.end(), p.number) != completed.end();
    }
}

PictureList OwnPictures::list() {
    PictureList out;
    for (OwnPicture& p : pictures_) {
        out.push_back(&p);
    }
    return out;
}

const OwnPicture* OwnPictures::find(const PictureRecord& record) const {
    for (const OwnPicture& p : pictures_) {
        // The address matches a record taken from this store; the set and stem also recognise a
        // copy of one. The stem alone would not do, since records of other sets could carry the
        // same text.
        if (&p == &record || (record.index == kOwnSet && p.fileStem == record.fileStem)) {
            return &p;
        }
    }
    return nullptr;
}

const OwnPicture* OwnPictures::find(std::string_view name) const {
    // add does not require names to be unique, so among pictures of the same name the first in
    // record order is returned.
    const auto it = std::find_if(pictures_.begin(), pictures_.end(),
                                 [name](const OwnPicture& p) { return p.name == name; });
    return it == pictures_.end() ? nullptr : &*it;
}

std::optional<std::string> OwnPictures::writeRecord(const std::vector<OwnPicture>& pictures) const {
    // The whole record is written anew, so pictures missing from the list disappear from the file.
    // An empty list leaves an empty file, which still reads as a record, unlike a missing one.
    std::string text;
    for (const OwnPicture& p : pictures) {
        text += recordLine(p.number, p.pieces, p.name) + '\n';
    }
    if (!engine::writeTextFileAtomic(documents_ / kOwnRecordFile, text)) {
        return engine::fillIn(kNotWritten, {{"file", (documents_ / kOwnRecordFile).string()}});
    }
    return std::nullopt;
}

std::optional<std::string> OwnPictures::add(const std::string& name, int pieces,
                                            const std::vector<unsigned char>& photo,
                                            const std::vector<unsigned char>& thumbnail) {
    // Checks that need no files come first. The photo and thumbnail are then written before the
    // record line, so an interruption leaves at most stray files and not a line without its photo.
    // pictures_ is left alone; the new picture shows up after the next load.
    if (!knownCount(pieces)) {
        return engine::fillIn(kWrongPieces, {{"pieces", std::to_string(pieces)}});
    }
    const std::string clean = cleanName(name);
    if (clean.empty()) {
        return N_("the picture needs a name");
    }
    // Held until the function returns, so that reading the record, choosing a number and writing
    // the record back form one step for others taking the same lock.
    const engine::FolderLock lock(documents_);
    const engine::FileBytes now = engine::readDocument(documents_ / kOwnRecordFile);
    // readRecord gives an empty list for an unreadable file, and writing that back with the new
    // picture would wipe out the existing entries. Only a missing file may count as empty.
    if (!now.ok() && now.status != engine::ReadStatus::Missing) {
        return engine::fillIn(kNotReadSoNotAdded, {{"file", (documents_ / kOwnRecordFile).string()}});
    }
    std::vector<OwnPicture> pictures = readRecord(false);
    if (pictures.size() >= static_cast<std::size_t>(kMaxOwnPictures)) {
        return engine::fillIn(kFull, {{"count", std::to_string(kMaxOwnPictures)}});
    }
    // A number no line of the record holds and no file in the folder carries (one left by a kill).
    int number = 1;
    // Numbers 1, 2 and 5 give 6; gaps are not filled. If 6.jpg or 6s.jpg already lies in the
    // folder, the loop further down moves on to 7.
    for (const OwnPicture& p : pictures) {
        number = std::max(number, p.number + 1);
    }
    std::error_code ec;
    std::filesystem::create_directories(documents_ / kOwnFolder, ec);
    while (std::filesystem::exists(photoFile(number), ec) ||
           std::filesystem::exists(thumbnailFile(number), ec)) {
        ++number;
    }
    // Removing a file that isn't there is no error, so this serves whether none, one or both files
    // were written. It captures number by reference, which no longer changes from here on.
    const auto undo = [&] {
        std::filesystem::remove(photoFile(number), ec);
        std::filesystem::remove(thumbnailFile(number), ec);
    };
    if (!engine::writeTextFileAtomic(photoFile(number), asText(photo)) ||
        !engine::writeTextFileAtomic(thumbnailFile(number), asText(thumbnail))) {
        undo();
        return engine::fillIn(kPhotoNotWritten, {{"folder", (documents_ / kOwnFolder).string()}});
    }
    pictures.push_back(ownPicture(number, pieces, clean));
    if (auto error = writeRecord(pictures)) {
        undo();
        return error;
    }
    return std::nullopt;
}

std::optional<std::string> OwnPictures::remove(int number) {
    {
        const engine::FolderLock lock(documents_);
        const engine::FileBytes now = engine::readDocument(documents_ / kOwnRecordFile);
        // Unlike in add, a missing record is an error here too, since there is nothing to remove
        // from.
        if (!now.ok()) {
            return engine::fillIn(kNotReadSoNotRemoved, {{"file", (documents_ / kOwnRecordFile).string()}});
        }
        std::vector<OwnPicture> pictures = readRecord(false);
        // An unknown number takes nothing out and is not reported as an error; the record is still
        // rewritten.
        std::erase_if(pictures, [number](const OwnPicture& p) { return p.number == number; });
        if (auto error = writeRecord(pictures)) {
            return error;
        }
        std::error_code ec;
        // The files go only after the record no longer names them, so a failed record write leaves
        // the picture whole. A file that can't be deleted is ignored; add skips numbers whose
        // files exist.
        std::filesystem::remove(photoFile(number), ec);
        std::filesystem::remove(thumbnailFile(number), ec);
    }
    // The removed picture's flag goes with it, so a later picture of the same number starts afresh.
    changeProgress([number](std::set<int>& done) { done.erase(number); });
    // Brings pictures_ and its flags in line with the files, which also ends the validity of
    // pointers handed out before.
    load();
    return std::nullopt;
}

// The flag changes in memory first and is then saved along with the others. An unknown number
// changes no flag, but the save still takes place.
void OwnPictures::setCompleted(int number, bool completed) {
    for (OwnPicture& p : pictures_) {
        if (p.number == number) {
            p.completed = completed;
        }
    }
    saveCompleted();
}

void OwnPictures::saveCompleted() {
    // Only the numbers of the loaded pictures are set or cleared. Other numbers in the file are
    // kept, so the progress of a picture added since the last load is not lost.
    changeProgress([this](std::set<int>& done) {
        for (const OwnPicture& p : pictures_) {
            if (p.completed) {
                done.insert(p.number);
            } else {
                done.erase(p.number);
            }
        }
    });
}

// Changes the progress file on the basis of its current text rather than a remembered copy. Going
// through a set sorts the numbers and drops duplicates and unreadable lines: "3\n1\n3\n" with 2
// inserted becomes "1\n2\n3\n".
void OwnPictures::changeProgress(const std::function<void(std::set<int>&)>& change) {
    progress_.save(
        [&change](const std::optional<std::string>& now) {
            // A named copy, because the lines in the loop below are views into it. No current text
            // counts as no completed pictures.
            const std::string before = now.value_or("");
            std::set<int> done;
            for (const std::string_view line : lines(before)) {
                if (const auto n = positiveNumber(line)) {
                    done.insert(*n);
                }
            }
            change(done);
            std::string text;
            for (const int n : done) {
                text += std::to_string(n) + '\n';
            }
            return text;
        },
        log_);
}

// Works in two stages: prepare the photo at the frame's size, then the thumbnail, then store both
// with add. The outcome goes to done, where no value means success. The callbacks hold platform
// and store by reference, so both must live until done has been called. The store is not reloaded
// here.
void importPicture(engine::Platform& platform, OwnPictures& store, std::vector<unsigned char> bytes,
                   const std::string& name, int pieces,
                   std::function<void(std::optional<std::string>)> done) {
    using engine::PhotoResult;
    const OwnFrame frame = ownFrame();
    // The thumbnail is made from the same bytes, so both keep the upright turn and the crop's centre.
    auto original = std::make_shared<std::vector<unsigned char>>(bytes);
    auto thumbnailOf = [&platform, &store, original, name, pieces, done](std::vector<unsigned char> photo) {
        platform.preparePhoto(
            *original, kThumbnailW, kThumbnailH,
            [&store, photo = std::move(photo), name, pieces, done](PhotoResult thumbnail, std::string why) {
                // Nothing is stored unless both images were made; a failed thumbnail passes on its
                // own reason and the finished photo is dropped.
                done(thumbnail ? store.add(name, pieces, photo, *thumbnail)
                               : std::optional<std::string>(why));
            });
    };
    platform.preparePhoto(std::move(bytes), frame.w, frame.h,
                          [thumbnailOf, done](PhotoResult photo, std::string why) {
                              if (photo) {
                                  thumbnailOf(std::move(*photo));
                              } else {
                                  done(why);
                              }
                          });
}

std::span<const std::string_view> reasonPatterns() {
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    static const std::vector<std::string_view> patterns = [] {
        std::vector<std::string_view> all{kWrongPieces, kNotReadSoNotAdded, kNotReadSoNotRemoved,
                                          kFull,        kPhotoNotWritten,   kNotWritten};
        all.insert(all.end(), engine::reasons::kAll.begin(), engine::reasons::kAll.end());
        return all;
    }();
    return patterns;
}

// Each file is handled on its own: a failure is reported and counted, and the rest are still
// tried. The result is 0 when all were added and 1 otherwise, which suits a process exit code.
int addPictureFiles(engine::Platform& platform, const std::vector<std::filesystem::path>& files,
                    const std::function<void(const std::string&)>& out) {
    OwnPictures store(platform.documentsDir(), [&platform](const std::string& line) { platform.log(line); });
    int failed = 0;
    for (const std::filesystem::path& file : files) {
        const engine::FileBytes read = engine::readFile(file, engine::readLimits::kImage);
        if (!read.ok()) {
            out(file.string() + ": not added: " + engine::describe(read.status, engine::readLimits::kImage));
            ++failed;
            continue;
        }
        const std::string name = pictureName("", file.filename().string());
        // The name comes from the file name, and the first of the known piece counts is used. The
        // callback refers to this round's file and name and to failed, so it has to run before the
        // round ends.
        importPicture(platform, store, {read.bytes.begin(), read.bytes.end()}, name, kOwnPieceCounts[0],
                      [&](std::optional<std::string> error) {
                          if (error) {
                              out(file.string() + ": not added: " + *error);
                              ++failed;
                          } else {
                              out(file.string() + ": added as \"" + name + "\"");
                          }
                      });
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace catalogue
