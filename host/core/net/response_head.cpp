/*
 * Reads single lines of an HTTP response head: the status line, a named header's value, and the
 * parts of a Content-Type value. Lines are taken one at a time and no state is kept between calls.
 * Something that does not match comes back as an empty optional, not as an error, so a caller can
 * try a line against several forms.
 */
#include "net/response_head.hpp"

#include <algorithm>
#include <cctype>

namespace tessary::net {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n";

// Returns a view into `text`, so it lives only as long as the characters it was given. Text of
// nothing but white space gives an empty view.
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  // For " text/html\r\n" the first kept index is 1 and the last is 9, giving 9 characters.
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

std::string lower(std::string_view text) {
  std::string result(text);
  // Taking the character as unsigned matters: std::tolower is undefined for negative values other
  // than EOF, which bytes above 0x7F would be where char is signed.
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) { return lower(a) == lower(b); }

std::string_view without_line_break(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

// "HTTP/1.1 404 Not Found" gives 404 and "Not Found". The version is not checked beyond its
// "HTTP/" prefix, so "HTTP/2 200" is accepted too, with an empty reason.
std::optional<StatusLine> parse_status_line(std::string_view line) {
  line = without_line_break(line);
  if (!line.starts_with("HTTP/")) return std::nullopt;
  // "HTTP/1.1" SP 3-digit code [SP reason]
  const auto code_start = line.find(' ');
  if (code_start == std::string_view::npos) return std::nullopt;
  const auto rest = line.substr(code_start + 1);
  // The length is tested first, so the three-character range exists when it is scanned. With three
  // digits assured, the std::stol below can neither throw nor overflow.
  if (rest.size() < 3 || !std::all_of(rest.begin(), rest.begin() + 3, [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  const long status = std::stol(std::string(rest.substr(0, 3)));
  if (rest.size() == 3) return StatusLine{status, {}};
  // A fourth character other than a space means the code is not a separate three-character word:
  // "HTTP/1.1 2000" is refused.
  if (rest[3] != ' ') return std::nullopt;
  // With nothing after the space, as in "HTTP/1.1 200 ", substr(4) starts exactly at the end and
  // gives an empty reason.
  return StatusLine{status, std::string(rest.substr(4))};
}

// The views point at string literals and stay valid for the whole run. A code not listed gives an
// empty view, which Response::status_text turns into the bare number.
std::string_view standard_reason_phrase(long status) {
  switch (status) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 203: return "Non-Authoritative Information";
    case 204: return "No Content";
    case 205: return "Reset Content";
    case 206: return "Partial Content";
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 305: return "Use Proxy";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 421: return "Misdirected Request";
    case 422: return "Unprocessable Content";
    case 425: return "Too Early";
    case 426: return "Upgrade Required";
    case 428: return "Precondition Required";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 451: return "Unavailable For Legal Reasons";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    case 506: return "Variant Also Negotiates";
    case 510: return "Not Extended";
    case 511: return "Network Authentication Required";
    default: return {};
  }
}

// Splits at the first colon, so a value may hold colons of its own. A header that is present but
// empty gives an empty view, distinct from the nullopt of another header or a line without a
// colon. The view points into `line`.
std::optional<std::string_view> header_value(std::string_view line, std::string_view name) {
  const auto colon = line.find(':');
  if (colon == std::string_view::npos || !equal_ignoring_case(line.substr(0, colon), name)) return std::nullopt;
  return trim(line.substr(colon + 1));
}

// Text/HTML; Charset="UTF-8" gives the media type "text/html" and the charset "UTF-8": only the
// media type is lowered, and the parameter's name is compared without regard to case.
ContentType parse_content_type(std::string_view value) {
  ContentType result;
  const auto semicolon = value.find(';');
  // Without a semicolon the position is npos, and substr then takes the whole value.
  result.media_type = lower(trim(value.substr(0, semicolon)));
  auto parameters = semicolon == std::string_view::npos ? std::string_view{} : value.substr(semicolon + 1);
  while (!parameters.empty()) {
    const auto end = parameters.find(';');
    const auto parameter = trim(parameters.substr(0, end));
    // Moved on before the parameter is examined, so the `continue` below cannot loop on the same
    // one.
    parameters = end == std::string_view::npos ? std::string_view{} : parameters.substr(end + 1);
    const auto equals = parameter.find('=');
    if (equals == std::string_view::npos || !equal_ignoring_case(trim(parameter.substr(0, equals)), "charset")) continue;
    auto charset = trim(parameter.substr(equals + 1));
    // The length test keeps a lone double quote from counting as both the opening and the closing
    // one.
    if (charset.size() >= 2 && charset.front() == '"' && charset.back() == '"') charset = charset.substr(1, charset.size() - 2);
    result.charset = std::string(charset);
    // The first charset parameter wins; later ones are not read.
    break;
  }
  return result;
}

}  // namespace tessary::net
