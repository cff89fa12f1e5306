// The language the game plays in: which one is in force, the files a language replaces, its texts, and
// the texts' capitals and placeholders.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The language of the shared assets, which no folder of its own replaces.
inline constexpr std::string_view kSourceLanguage = "en";

// The language a locale or a browser names ("de_DE.UTF-8", "pt-BR", "DE" -> "de"); nothing for "C",
// "POSIX", an empty text and anything that is not two or three letters before its region.
std::optional<std::string> languageCode(std::string_view locale);

struct LanguageChoice {
    std::string language{kSourceLanguage};
    std::string note;  // one line for the log when something asked for could not be had; else empty
};

// The language in force: `asked` (--language) when the game has it; without it, the first language the
// game has among LANGUAGE (a list split by colons), LC_ALL, LC_MESSAGES and LANG, read through `env`.
// `supported` lists the languages besides the source one. Anything asked for that is not had means the
// source language and a note; a locale that is just English or C, or nothing at all, means it silently.
LanguageChoice chooseLanguage(const std::optional<std::string>& asked,
                              const std::function<const char*(const char*)>& env,
                              const std::vector<std::string>& supported);

// One language's files: the assets its folder replaces (assets/<ll>/index.txt) and its texts
// (assets/<ll>/texts.tsv: context, English, translation, tab-separated, one a line). The source language
// has neither: every asset is the shared one and every text its English.
class Translations {
  public:
    Translations() = default;
    // Reads the language's index and texts from `assets`; a missing or damaged file costs one line to
    // `log` and leaves what it would have given as the shared files and the English texts. Without the
    // language's folder, the language is the source one.
    static Translations load(const std::filesystem::path& assets, const std::string& language,
                             const std::function<void(const std::string&)>& log);

    const std::string& language() const { return language_; }
    // The asset's name under the assets folder: in the language's folder when that replaces it.
    std::string assetName(const std::string& file) const;
    // The translation of `english` in `context` (empty for none), else `english` itself.
    std::string text(std::string_view context, std::string_view english) const;
    // `english`, a line fillIn wrote from one of `patterns` (marked texts with placeholders, as "cannot
    // read {file}"), in the language: of the patterns it fills in, the one with the most fixed text,
    // translated and filled in with the line's values; a line of none of them is translated whole. A line
    // whose pattern has no translation stays exactly as it is.
    std::string filledText(std::string_view english, std::span<const std::string_view> patterns) const;
    std::size_t textCount() const { return texts_.size(); }

  private:
    std::string language_{kSourceLanguage};
    std::set<std::string, std::less<>> replaced_;
    std::map<std::pair<std::string, std::string>, std::string> texts_;
};

// `pattern` with every "{key}" of `values` replaced by its value; an unknown or unclosed brace stays as
// written, so a translation that lost a placeholder still shows whole.
std::string fillIn(std::string_view pattern,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values);

// The values fillIn gave the placeholders of `pattern` to write `filled`, in the placeholders' order (each
// the shortest text before the fixed text after it, the last one all but the pattern's end); nothing when
// `filled` is not `pattern` filled in.
std::optional<std::vector<std::pair<std::string, std::string>>> filledValues(std::string_view pattern,
                                                                             std::string_view filled);

// The UTF-8 text in capitals, for the Latin letters of the European languages (ä -> Ä, ř -> Ř, ł -> Ł,
// ß -> SS); every other character, and any byte that is no UTF-8, stays as it is.
std::string capitals(std::string_view utf8);

}  // namespace engine
