// The language the game plays in: the choice, a language's files and texts, capitals and placeholders.
#include "engine/Language.h"

#include <algorithm>
#include <cstdint>

#include "engine/FileRead.h"

namespace engine {

namespace {

// Translations::load reads this file and the next from the language's own folder, each on its own:
// when one cannot be read, what the other gives is still used.
constexpr const char* kIndexFile = "index.txt";
constexpr const char* kTextsFile = "texts.tsv";

// Changes only A to Z, so the result does not depend on the C locale and the bytes of longer UTF-8
// characters pass through untouched.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Empty pieces are kept: "a::b" gives "a", "" and "b", and an empty text gives one empty piece, so
// callers must expect them. The pieces are views into `s`, whose characters must outlive them.
std::vector<std::string_view> split(std::string_view s, char by) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t next = s.find(by, at);
        parts.push_back(s.substr(at, next == std::string_view::npos ? next : next - at));
        if (next == std::string_view::npos) {
            return parts;
        }
        at = next + 1;
    }
}

// A texts file's field with its escapes (\n, \t, \\) undone; nothing for any other backslash.
std::optional<std::string> unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // Steps onto the character the backslash escapes; a backslash that ends the field escapes
        // nothing and makes the whole field unreadable.
        if (++i == field.size()) {
            return std::nullopt;
        }
        switch (field[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// A line of an index: a file under the language's folder, never a way out of it.
bool safeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) {
        return false;
    }
    // Splitting keeps empty pieces, so "a//b" and "a/" are refused along with "../a" and "a/./b";
    // a name such as "..a" passes, as only a whole part of dots counts.
    const auto parts = split(name, '/');
    return std::none_of(parts.begin(), parts.end(),
                        [](std::string_view part) { return part.empty() || part == "." || part == ".."; });
}

// Lines are split at \n alone, so a file with Windows line ends leaves a \r on each; left there,
// it would become part of an asset name or a translation.
std::string_view withoutReturn(std::string_view line) {
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

void appendUtf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The capital of a small Latin letter of the Basic Latin, Latin-1 and Latin Extended-A blocks; the
// letter itself when it has none there.
std::uint32_t capitalOf(std::uint32_t c) {
    // In Latin-1 the capitals stand 0x20 below their small letters, as in ASCII: ä (0xE4) gives Ä
    // (0xC4). 0xF7 lies within that range but is the division sign, so it is left out.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
        return c - 0x20;
    }
    if (c == 0xFF) {
        return 0x178;  // ÿ
    }
    if (c == 0x131) {
        return 'I';  // dotless ı
    }
    if (c == 0x17F) {
        return 'S';  // long ſ
    }
    // Extended-A pairs each capital with the small letter after it, in two runs of even capitals and two
    // of odd ones (ĸ, U+0138, has no capital).
    const bool evenRun = (c >= 0x100 && c <= 0x137 && c != 0x130) || (c >= 0x14A && c <= 0x177);
    const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // The parity tells small from capital, so a letter that is a capital already stays: ř (0x159,
    // odd, in an even run) gives 0x158, and ł (0x142, even, in an odd run) gives 0x141.
    if ((evenRun && c % 2 == 1) || (oddRun && c % 2 == 0)) {
        return c - 1;
    }
    return c;
}

}  // namespace

std::optional<std::string> languageCode(std::string_view locale) {
    // Without any of these separators `end` is npos and the whole text is taken as the code.
    const std::size_t end = locale.find_first_of("_-.@");
    const std::string code = lower(locale.substr(0, end));
    // "C" and an empty text fail on length. A three-letter code is returned as it is, not mapped
    // to a two-letter one, so it counts as had only if the supported list spells it that way.
    if (code.size() < 2 || code.size() > 3 ||
        !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; }) ||
        code == "posix") {
        return std::nullopt;
    }
    return code;
}

LanguageChoice chooseLanguage(const std::optional<std::string>& asked,
                              const std::function<const char*(const char*)>& env,
                              const std::vector<std::string>& supported) {
    // The source language is always had, though `supported` does not list it.
    const auto had = [&](const std::string& code) {
        return code == kSourceLanguage ||
               std::find(supported.begin(), supported.end(), code) != supported.end();
    };
    LanguageChoice choice;
    // An explicit request settles the matter: even when it cannot be met, the environment is not
    // consulted, and the language stays at its default, the source one.
    if (asked) {
        const auto code = languageCode(*asked);
        if (code && had(*code)) {
            choice.language = *code;
        } else {
            choice.note = "language \"" + *asked + "\" is not one the game has: playing in English";
        }
        return choice;
    }
    std::vector<std::string> wanted;
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = env(variable);
        // An unset variable becomes an empty text, since a string_view must not be made from null;
        // its single empty piece then names no language. Every variable is split at colons, not
        // just LANGUAGE.
        for (const std::string_view locale : split(value ? value : "", ':')) {
            const auto code = languageCode(locale);
            if (code && had(*code)) {
                // The first match ends the search without a note, even if others were passed over:
                // with LANGUAGE "fr:de" and only "de" supported, German is chosen silently.
                choice.language = *code;
                return choice;
            }
            if (code) {
                // Keeps the locale as written, for the note. "C" has no code and so never gets
                // here, which is why it brings no note.
                wanted.emplace_back(locale);
            }
        }
    }
    if (!wanted.empty()) {
        std::string list;
        for (const auto& w : wanted) {
            list += (list.empty() ? "" : ", ") + w;
        }
        choice.note = "the locale asks for " + list + ": no language the game has, playing in English";
    }
    return choice;
}

Translations Translations::load(const std::filesystem::path& assets, const std::string& language,
                                const std::function<void(const std::string&)>& log) {
    Translations t;
    if (language == kSourceLanguage) {
        return t;
    }
    // Without its folder nothing of the language is there: the run plays in the source language.
    const std::filesystem::path folder = assets / language;
    // With an error code the folder test reports failure as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        log("the assets have no folder " + language + ": playing in English");
        return t;
    }
    // Set only once the folder is known to exist, because assetName puts this name in front of the
    // replaced files.
    t.language_ = language;
    const auto problem = [&](const char* file, const std::string& what) {
        log(language + "/" + file + ": " + what);
    };
    const FileBytes index = readFile(folder / kIndexFile, readLimits::kDocument);
    if (!index.ok()) {
        problem(kIndexFile, describe(index.status, readLimits::kDocument) + "; the shared files are used");
    } else {
        int refused = 0;
        for (const std::string_view line : split(index.bytes, '\n')) {
            const std::string_view name = withoutReturn(line);
            if (safeName(name)) {
                // Stores a copy of the name, as the view points into `index`, which ends with this
                // function. A name listed twice is kept once.
                t.replaced_.emplace(name);
            } else if (!name.empty()) {
                ++refused;
            }
        }
        if (refused > 0) {
            problem(kIndexFile, std::to_string(refused) + " line(s) naming no file of the folder left out");
        }
    }
    const FileBytes texts = readFile(folder / kTextsFile, readLimits::kDocument);
    if (!texts.ok()) {
        problem(kTextsFile, describe(texts.status, readLimits::kDocument) + "; the texts stay English");
        return t;
    }
    int damaged = 0, first = 0, number = 0;
    for (const std::string_view raw : split(texts.bytes, '\n')) {
        // Blank lines are counted too, so the number logged is the line's place in the file.
        ++number;
        const std::string_view line = withoutReturn(raw);
        if (line.empty()) {
            continue;
        }
        // The split comes before the escapes are undone; the other way round, a \t inside a text
        // would be taken for a field separator.
        const auto fields = split(line, '\t');
        std::optional<std::string> context, english, translated;
        if (fields.size() == 3) {
            context = unescape(fields[0]);
            english = unescape(fields[1]);
            translated = unescape(fields[2]);
        }
        // A line without exactly three fields leaves all three values unset and ends up here too.
        // An empty context is valid, as it is the one filledText looks under; an empty English
        // text or translation is not.
        if (!context || !english || !translated || english->empty() || translated->empty()) {
            first = damaged++ == 0 ? number : first;
            continue;
        }
        // When the same context and English text appear twice, the later line wins.
        t.texts_[{std::move(*context), std::move(*english)}] = std::move(*translated);
    }
    if (damaged > 0) {
        problem(kTextsFile, std::to_string(damaged) + " damaged line(s) left out, the first line " +
                                std::to_string(first) + "; their texts stay English");
    }
    return t;
}

// The match is exact, so `file` must be spelled as the index line spells it.
std::string Translations::assetName(const std::string& file) const {
    return replaced_.count(file) > 0 ? language_ + "/" + file : file;
}

// A text is found only under the very context it was filed with; there is no second try with the
// empty context.
std::string Translations::text(std::string_view context, std::string_view english) const {
    const auto it = texts_.find({std::string(context), std::string(english)});
    return it == texts_.end() ? std::string(english) : it->second;
}

namespace {

// A pattern's fixed texts and the placeholders between them: fixed[0] {keys[0]} fixed[1] ... fixed[n].
struct PatternParts {
    // `fixed` is always one longer than `keys`, with empty texts where a placeholder opens or ends
    // the pattern or two of them touch. filledValues relies on this when it reads fixed[i + 1].
    std::vector<std::string_view> fixed, keys;
    std::size_t fixedLength() const {
        std::size_t n = 0;
        for (const std::string_view f : fixed) {
            n += f.size();
        }
        return n;
    }
};

// Any closed pair of braces counts as a placeholder, and an unclosed one is fixed text. "cannot
// read {file}" gives the fixed texts "cannot read " and "", the key "file" and a fixed length of
// 12.
PatternParts partsOf(std::string_view pattern) {
    PatternParts parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t open = pattern.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) {
            parts.fixed.push_back(pattern.substr(at));
            return parts;
        }
        parts.fixed.push_back(pattern.substr(at, open - at));
        parts.keys.push_back(pattern.substr(open + 1, close - open - 1));
        at = close + 1;
    }
}

// A template, because fillIn passes an initializer list of views and filledText a vector of
// strings. Only the pattern is scanned, so braces inside an inserted value are never filled in
// themselves.
template <class Values>
std::string fillInFrom(std::string_view pattern, const Values& values) {
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
        if (close == std::string_view::npos) {
            out += pattern.substr(at);
            break;
        }
        out += pattern.substr(at, open - at);
        const std::string_view key = pattern.substr(open + 1, close - open - 1);
        const auto value =
            std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == key; });
        if (value == values.end()) {
            // Not one of ours: the brace stays and the search goes on after it.
            out += '{';
            // Going on just after the brace, not after its partner, still finds a placeholder
            // further in: in "{a {file}" the key "a {file" is unknown, but "{file}" is then
            // filled.
            at = open + 1;
            continue;
        }
        out += value->second;
        at = close + 1;
    }
    return out;
}

}  // namespace

std::string fillIn(std::string_view pattern,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    return fillInFrom(pattern, values);
}

std::optional<std::vector<std::pair<std::string, std::string>>> filledValues(std::string_view pattern,
                                                                             std::string_view filled) {
    const PatternParts parts = partsOf(pattern);
    std::vector<std::pair<std::string, std::string>> values;
    if (parts.keys.empty()) {
        return filled == pattern ? std::optional(values) : std::nullopt;
    }
    if (!filled.starts_with(parts.fixed.front())) {
        return std::nullopt;
    }
    std::size_t at = parts.fixed.front().size();
    for (std::size_t i = 0; i < parts.keys.size(); ++i) {
        // A placeholder before the last ends where the next fixed text first appears: "{a}: {b}"
        // against "x: y: z" gives a = "x" and b = "y: z". If two placeholders touch, the first
        // gets an empty value.
        const std::string_view next = parts.fixed[i + 1];
        std::size_t end = 0;
        if (i + 1 == parts.keys.size()) {
            // The length test keeps the closing text from overlapping what is already matched:
            // "a{x}a" must not match a lone "a", which both starts and ends rightly.
            if (filled.size() < at + next.size() || !filled.ends_with(next)) {
                return std::nullopt;
            }
            end = filled.size() - next.size();
        } else if ((end = filled.find(next, at)) == std::string_view::npos) {
            return std::nullopt;
        }
        values.emplace_back(parts.keys[i], filled.substr(at, end - at));
        at = end + next.size();
    }
    return values;
}

std::string Translations::filledText(std::string_view english,
                                     std::span<const std::string_view> patterns) const {
    std::optional<std::string_view> best;
    std::vector<std::pair<std::string, std::string>> values;
    for (const std::string_view pattern : patterns) {
        auto found = filledValues(pattern, english);
        // Strictly greater, so the earlier pattern wins a tie. "cannot read a.png" fits both
        // "cannot {what}" (7 fixed characters) and "cannot read {file}" (12), and the second is
        // taken.
        if (found && (!best || partsOf(pattern).fixedLength() > partsOf(*best).fixedLength())) {
            best = pattern;
            values = std::move(*found);
        }
    }
    if (!best) {
        return text({}, english);
    }
    const std::string translated = text({}, *best);
    // Values are put in by key, so a translation may order its placeholders differently; the
    // values themselves are not translated.
    return translated == *best ? std::string(english) : fillInFrom(translated, values);
}

std::string capitals(std::string_view utf8) {
    std::string out;
    // Enough for the whole result: no capital takes more bytes than its small letter, and ß and
    // "SS" are two bytes each.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
        const unsigned char lead = byte(i);
        // One or two bytes hold every letter changed here; anything longer, or broken, is copied.
        std::uint32_t c = lead;
        std::size_t length = 1;
        // Two-byte characters start with 0xC2 to 0xDF, and their second byte has 10 as its top
        // bits. For ř, the bytes C5 99 give (5 << 6) | 0x19 = 0x159.
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < utf8.size() && (byte(i + 1) & 0xC0) == 0x80) {
            c = ((lead & 0x1Fu) << 6) | (byte(i + 1) & 0x3Fu);
            length = 2;
        } else if (lead >= 0x80) {
            // Copies one byte at a time: a three-byte character passes here three times, since its
            // later bytes (0x80 to 0xBF) can never be taken for a two-byte lead.
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // Handled here because capitalOf returns a single character and this capital is two
        // letters.
        if (c == 0xDF) {
            out += "SS";  // ß
        } else {
            appendUtf8(out, capitalOf(c));
        }
        i += length;
    }
    return out;
}

}  // namespace engine
