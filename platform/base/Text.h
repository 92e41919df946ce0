#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8. Nothing here depends on the process's locale.
namespace quorvo::platform {

bool isASCII(std::string_view text);
bool isValidUTF8(std::string_view bytes);

/// The bytes with U+FFFD in place of each one that is not part of a valid sequence.
std::string repairedUTF8(std::string_view bytes);

/// Normalisation form C. Bytes that are not UTF-8 come back unchanged.
std::string normalized(std::string_view text);

/// Whether two texts are canonically equivalent.
bool equalText(std::string_view left, std::string_view right);

/// A hash that agrees with `equalText`.
std::size_t hashText(std::string_view text);

/// The characters as a user perceives them. They point into `text`; a stray byte is one of its own.
std::vector<std::string_view> characters(std::string_view text);

/// Without the white space and line breaks, of any script, at both ends.
std::string trimmingWhitespace(std::string_view text);

std::string lowercasedASCII(std::string_view text);

/// The pieces between separators, without the empty ones. They point into `text`.
std::vector<std::string_view> split(std::string_view text, char separator);

}  // namespace quorvo::platform
