// The languages the generator makes assets for besides English: their translations read from po/<ll>.po,
// the list of them in po/LINGUAS, and the letters the game's font lacks.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace artgen {

namespace fs = std::filesystem;

// A language's folder holds these two beside the files it replaces: its texts (textsFile) and the list of
// every file in the folder, itself included, sorted, one a line.
inline constexpr const char* kTextsFile = "texts.tsv";
inline constexpr const char* kIndexFile = "index.txt";

// One translated text: its context ("" for none), the English text and the language's.
struct Translation {
    std::string context, english, text;
};

// A language's translations, found by context and English text.
class Language {
  public:
    Language(std::string code, std::vector<Translation> entries);
    const std::string& code() const { return code_; }
    // The language's text for (context, english); the English text itself where the file has none.
    const std::string& text(const std::string& context, const std::string& english) const;
    // Whether the language's file has a text for (context, english).
    bool has(const std::string& context, const std::string& english) const;
    // Whether the language's text for (context, english) is other than the English.
    bool changes(const std::string& context, const std::string& english) const;
    // Every entry, sorted by context, then English text.
    const std::vector<Translation>& entries() const { return entries_; }

  private:
    std::string code_;
    std::vector<Translation> entries_;
    std::map<std::pair<std::string, std::string>, std::size_t> index_;
};

// Reads a PO file with libgettextpo. Throws, in one line naming the file and the entry, when it does not
// parse, is not UTF-8, or has an entry that is untranslated or fuzzy.
Language readLanguage(const fs::path& poFile, const std::string& code);

// Every entry of a template (po/kidsaw.pot), its texts empty.
std::vector<Translation> readTemplate(const fs::path& potFile);

// The languages listed in <source>/po/LINGUAS whose po/<ll>.po exists, in the file's order.
std::vector<std::string> languageCodes(const fs::path& sourceDir);
// Those languages read from <source>/po (readLanguage's errors pass through).
std::vector<Language> readLanguages(const fs::path& sourceDir);

// A font file's letters: which letters of a text (UTF-8) it has no glyph for.
class FontLetters {
  public:
    explicit FontLetters(const fs::path& fontFile);  // throws when the font cannot be read
    ~FontLetters();
    FontLetters(const FontLetters&) = delete;
    FontLetters& operator=(const FontLetters&) = delete;
    // Each letter of `text` the font lacks, once, in order of appearance, as UTF-8. Line breaks and tabs
    // are not letters. Throws when the text is not UTF-8.
    std::vector<std::string> missing(const std::string& text) const;

  private:
    struct Font;
    std::unique_ptr<Font> font_;
};

// Writes a language's texts file: one `context<TAB>english<TAB>text` line per entry (sorted), newline,
// tab and backslash escaped as \n, \t and \\.
std::string textsFile(const Language& language);
// Reads such a file back (for the checks): the entries, or throws naming the first bad line.
std::vector<Translation> parseTextsFile(const std::string& text);

}  // namespace artgen
