// Reading the languages' PO files with libgettextpo, the list of languages, the font's letters and the
// languages' texts files.
#include "core/Language.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gettext-po.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace artgen {

namespace {

// The first problem libgettextpo reports about a file, as one line.
thread_local std::string firstPoProblem;

// Later reports leave the first one standing, so firstPoProblem must be cleared before each file
// is read.
void notePoProblem(const char* file, std::size_t line, const char* text) {
    if (firstPoProblem.empty()) {
        // libgettextpo passes size_t(-1) when it knows no line; that and 0 are left out, so the
        // text is "de.po:12: ..." or "de.po: ...".
        firstPoProblem = std::string(file ? file : "?") +
                         (line != std::size_t(-1) && line > 0 ? ":" + std::to_string(line) : std::string()) +
                         ": " + (text ? text : "unreadable");
        std::replace(firstPoProblem.begin(), firstPoProblem.end(), '\n', ' ');
    }
}

// Warnings are dropped. An ordinary error is only recorded and parsing goes on, so the reader has
// to look at firstPoProblem afterwards even when it got a file back.
void poError(int severity, po_message_t, const char* file, std::size_t line, std::size_t, int,
             const char* text) {
    if (severity == PO_SEVERITY_WARNING) {
        return;
    }
    notePoProblem(file, line, text);
    if (severity == PO_SEVERITY_FATAL_ERROR) {
        // libgettextpo requires that this does not return.
        throw std::runtime_error(firstPoProblem);
    }
}

// Called for a problem that involves two messages; the position and text of the first are kept and
// the second's are dropped.
void poError2(int severity, po_message_t, const char* file, std::size_t line, std::size_t, int,
              const char* text, po_message_t, const char*, std::size_t, std::size_t, int, const char*) {
    poError(severity, nullptr, file, line, 0, 0, text);
}

// How an entry is named in a message: its context (if any) and English text, quoted.
std::string entryName(const std::string& context, const std::string& english) {
    std::string name = context.empty() ? "" : "\"" + context + "\" ";
    name += "\"";
    // A line break in the English is spelled out as \n, which keeps the error message on one line.
    for (char c : english) {
        name += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return name + "\"";
}

// The next code point of UTF-8 `text` at `at` (advanced past it); throws on a malformed sequence.
char32_t nextCodePoint(const std::string& text, std::size_t& at) {
    // Plain char may be signed, and a negative byte would fail the shifts and comparisons below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    // The lead byte's high bits give the number of bytes that follow: 0xC3 >> 5 is 6, so one more.
    // A continuation byte in lead position matches no case and gives -1.
    const int extra = first < 0x80         ? 0
                      : (first >> 5) == 6  ? 1
                      : (first >> 4) == 14 ? 2
                      : (first >> 3) == 30 ? 3
                                           : -1;
    // `at + extra` is the index of the sequence's last byte, so this also catches a text that ends
    // in the middle of a letter.
    if (extra < 0 || at + std::size_t(extra) >= text.size()) {
        throw std::runtime_error("not UTF-8: " + text);
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 more bytes. For C3
    // A9 that leaves 3, and (3 << 6) | 0x29 is 0xE9, the letter é.
    char32_t c = extra == 0 ? first : first & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(at + std::size_t(k)) & 0xC0) != 0x80) {
            throw std::runtime_error("not UTF-8: " + text);
        }
        c = (c << 6) | (byte(at + std::size_t(k)) & 0x3F);
    }
    at += std::size_t(extra) + 1;
    return c;
}

}  // namespace

// index_ stores positions in entries_, so it is built after the sort, and entries_ must not be
// reordered later.
Language::Language(std::string code, std::vector<Translation> entries)
    : code_(std::move(code)), entries_(std::move(entries)) {
    std::sort(entries_.begin(), entries_.end(), [](const Translation& a, const Translation& b) {
        return std::tie(a.context, a.english) < std::tie(b.context, b.english);
    });
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        index_.emplace(std::make_pair(entries_[i].context, entries_[i].english), i);
    }
}

// Without an entry the result refers to the caller's own `english`, so it must not outlive that
// argument; otherwise it refers into entries_.
const std::string& Language::text(const std::string& context, const std::string& english) const {
    const auto it = index_.find({context, english});
    return it == index_.end() ? english : entries_[it->second].text;
}

// True also for an entry whose translation equals the English, which changes() reports as false.
bool Language::has(const std::string& context, const std::string& english) const {
    return index_.count({context, english}) > 0;
}

bool Language::changes(const std::string& context, const std::string& english) const {
    return text(context, english) != english;
}

namespace {

// Every entry of a PO file or template; with `whole`, an untranslated or fuzzy one throws.
std::vector<Translation> readEntries(const fs::path& poFile, bool whole) {
    // The variable outlives a read that threw, and without this the old problem would be blamed on
    // the next file.
    firstPoProblem.clear();
    const po_xerror_handler handler{poError, poError2};
    const std::unique_ptr<std::remove_pointer_t<po_file_t>, void (*)(po_file_t)> file(
        po_file_read(poFile.c_str(), &handler), po_file_free);
    // Both are tested because poError returns after a non-fatal error, so a file can come back
    // with a problem recorded.
    if (!file || !firstPoProblem.empty()) {
        throw std::runtime_error(firstPoProblem.empty() ? poFile.string() + ": cannot be read"
                                                        : firstPoProblem);
    }
    // A template's charset is still to be chosen; a language's file is UTF-8.
    // libgettextpo hands out the header as a copy of its own, which is the caller's to free.
    const std::unique_ptr<char, void (*)(void*)> header(
        whole ? const_cast<char*>(po_file_domain_header(file.get(), nullptr)) : nullptr, std::free);
    if (header) {
        const std::unique_ptr<char, void (*)(void*)> type(po_header_field(header.get(), "Content-Type"),
                                                          std::free);
        // A header without a Content-Type field is refused like one naming another charset.
        if (!type || std::string(type.get()).find("charset=UTF-8") == std::string::npos) {
            throw std::runtime_error(poFile.string() + ": not UTF-8 (its Content-Type says another charset)");
        }
    }
    std::vector<Translation> entries;
    const std::unique_ptr<std::remove_pointer_t<po_message_iterator_t>, void (*)(po_message_iterator_t)> it(
        po_message_iterator(file.get(), nullptr), po_message_iterator_free);
    for (po_message_t m = po_next_message(it.get()); m != nullptr; m = po_next_message(it.get())) {
        const std::string english = po_message_msgid(m);
        if (english.empty() || po_message_is_obsolete(m)) {
            continue;  // the header, and texts the sources no longer have
        }
        // A message without a context gets the empty one, the key under which Language looks it
        // up.
        const char* context = po_message_msgctxt(m);
        const Translation t{context ? context : "", english, po_message_msgstr(m)};
        const char* problem = po_message_is_fuzzy(m) ? "fuzzy" : t.text.empty() ? "untranslated" : nullptr;
        if (whole && problem) {
            throw std::runtime_error(poFile.string() + ": " + problem + " entry " +
                                     entryName(t.context, english));
        }
        // For a template this keeps entries whose text is empty, as they are the list of texts to
        // translate.
        entries.push_back(t);
    }
    return entries;
}

}  // namespace

Language readLanguage(const fs::path& poFile, const std::string& code) {
    return Language(code, readEntries(poFile, true));
}

std::vector<Translation> readTemplate(const fs::path& potFile) {
    return readEntries(potFile, false);
}

// Codes come in the order of LINGUAS, each once; text after # is ignored, and a code without its
// .po file is skipped. If LINGUAS cannot be opened the list is empty.
std::vector<std::string> languageCodes(const fs::path& sourceDir) {
    std::ifstream in(sourceDir / "po" / "LINGUAS");
    std::vector<std::string> codes;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        for (std::string code; words >> code;) {
            if (fs::is_regular_file(sourceDir / "po" / (code + ".po")) &&
                std::find(codes.begin(), codes.end(), code) == codes.end()) {
                codes.push_back(code);
            }
        }
    }
    return codes;
}

// One file that is not whole throws and ends the reading; no shorter list is returned.
std::vector<Language> readLanguages(const fs::path& sourceDir) {
    std::vector<Language> languages;
    for (const std::string& code : languageCodes(sourceDir)) {
        languages.push_back(readLanguage(sourceDir / "po" / (code + ".po"), code));
    }
    return languages;
}

struct FontLetters::Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

FontLetters::FontLetters(const fs::path& fontFile) : font_(std::make_unique<Font>()) {
    if (FT_Init_FreeType(&font_->library) != 0) {
        throw std::runtime_error("FreeType does not start");
    }
    if (FT_New_Face(font_->library, fontFile.c_str(), 0, &font_->face) != 0) {
        // The destructor does not run when a constructor throws, so the library is released here.
        FT_Done_FreeType(font_->library);
        throw std::runtime_error("cannot load the font " + fontFile.string());
    }
}

FontLetters::~FontLetters() {
    // The face belongs to the library and goes first.
    FT_Done_Face(font_->face);
    FT_Done_FreeType(font_->library);
}

// Each missing letter is listed once, in order of first appearance, as its UTF-8 bytes. Throws
// when the text is not valid UTF-8.
std::vector<std::string> FontLetters::missing(const std::string& text) const {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t c = nextCodePoint(text, at);
        const std::string letter = text.substr(start, at - start);
        // Glyph index 0 is FreeType's answer for a character the font does not map. Line breaks
        // and tabs are never reported.
        if (c != U'\n' && c != U'\t' && FT_Get_Char_Index(font_->face, FT_ULong(c)) == 0 &&
            std::find(out.begin(), out.end(), letter) == out.end()) {
            out.push_back(letter);
        }
    }
    return out;
}

// One line per entry: context, English and translation, separated by tabs. Escaping leaves raw
// tabs and line breaks to act only as separators, and parseTextsFile undoes it; change the two
// together.
std::string textsFile(const Language& language) {
    const auto escaped = [](const std::string& s) {
        std::string out;
        for (char c : s) {
            // The backslash is doubled too, or a text holding a backslash followed by n would be
            // read back as a line break.
            out += c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\\' ? "\\\\" : std::string(1, c);
        }
        return out;
    };
    std::vector<std::string> lines;
    for (const Translation& t : language.entries()) {
        lines.push_back(escaped(t.context) + '\t' + escaped(t.english) + '\t' + escaped(t.text) + '\n');
    }
    // Sorts the escaped lines by their bytes, which can differ from the order of entries(), where
    // a line break is not yet a backslash.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines) {
        out += line;
    }
    return out;
}

// Strict inverse of textsFile: an unknown escape or a wrong number of fields throws with the
// line's number, counted from 1. An empty text gives no entries, but an empty line inside it
// throws.
std::vector<Translation> parseTextsFile(const std::string& text) {
    std::vector<Translation> entries;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Starts with one field and each raw tab opens another, so empty fields count: a line
        // starting with a tab has an empty context and can still have its 3 fields.
        std::vector<std::string> fields(1);
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\t') {
                fields.emplace_back();
            } else if (line[i] == '\\' && i + 1 < line.size() &&
                       (line[i + 1] == 'n' || line[i + 1] == 't' || line[i + 1] == '\\')) {
                fields.back() += line[i + 1] == 'n' ? '\n' : line[i + 1] == 't' ? '\t' : '\\';
                // Skips the escaped character, so two backslashes and an n give one backslash and
                // an n, not a line break.
                ++i;
            } else if (line[i] == '\\') {
                throw std::runtime_error("line " + std::to_string(number) + ": a lone backslash");
            } else {
                fields.back() += line[i];
            }
        }
        if (fields.size() != 3) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + std::to_string(fields.size()) +
                                     " fields, not 3");
        }
        entries.push_back({fields[0], fields[1], fields[2]});
    }
    return entries;
}

}  // namespace artgen
