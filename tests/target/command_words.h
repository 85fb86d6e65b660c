// Words of a command and fields of a log line, one rule for both: a word is
// a run of characters other than blanks (space, tab) and double quotes, or a
// double-quoted string in which \" \\ \n \r \t and \xNN stand for the
// characters they name. Text is UTF-8. Portable: the host unit tests check it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::target {

// The words of one command line. Empty result and `error` set when a quote
// is left open, an escape is unknown, or a quote touches a bare word.
std::vector<std::string> splitWords(std::string_view text, std::string& error);

// A log field that splitWords reads back as `text`: bare when it can be,
// quoted otherwise (empty text gives "").
std::string quoteField(std::string_view text);
// The same field always quoted: texts, which a reader then finds in one form.
std::string quoteText(std::string_view text);

// A decimal whole number in [low, high]; nothing for any other word.
std::optional<long long> wholeNumber(std::string_view word, long long low, long long high);

}  // namespace vorn::target
