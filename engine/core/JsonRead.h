// JSON from outside the program, parsed with a bound on nesting, so no walk over the document
// can run out of stack, and a mistake is reported at its line and column; a JSON file is read
// through engine/core/FileRead.h first.
//
//   JsonFileError error;
//   json doc;
//   if (!readJsonFile(path, doc, error)) Log::error(path + ": " + error.message());
//       // "no such file", "file larger than 16 MiB", "line 3, column 7: syntax error ..."
//
// The two halves are there on their own for callers that word their messages differently:
// readFileBounded() (FileError) and parseJson() (JsonError, with line, column and reason).
#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/FileRead.h"

namespace zen {

// ---------------------------------------------------------------- bounded JSON parse

// Deep enough for any file we write, shallow enough that a recursive walk of the document is safe.
constexpr size_t kMaxJsonDepth = 1024;

struct JsonError {
    enum class Kind { None, Syntax, Number, TooDeep };
    Kind kind = Kind::None;
    size_t line = 0, column = 0;  // 1-based, of the byte where the parse stopped
    size_t offset = 0;            // that byte
    std::string what;             // the reason, without the JSON library's own prefix

    explicit operator bool() const { return kind != Kind::None; }
    // "line L, column C: what"
    std::string message() const;
};

// Line and column (1-based, in bytes) of a byte offset in `text`.
std::pair<size_t, size_t> lineColumn(std::string_view text, size_t offset);

// How deep the brackets of a JSON text nest (strings skipped, nothing parsed), and where they
// first go deeper than `limit` (npos if never).
struct JsonNesting {
    size_t deepest = 0;
    size_t tooDeepAt = std::string::npos;
};
JsonNesting jsonNesting(std::string_view text, size_t limit = std::string::npos);

namespace json_detail {

void setError(JsonError& e, JsonError::Kind kind, std::string_view text, size_t offset, std::string what);
std::string libraryReason(const std::string& what);
size_t firstTooDeep(std::string_view text, size_t limit);  // npos if nothing is

// Builds the document through `Dom` (the library's DOM builder, or a class derived from it) and
// stops at the first container deeper than the limit or the first error, recording where.
template <class Dom>
class DepthLimitedSax : public Dom {
  public:
    template <class BasicJson>
    DepthLimitedSax(BasicJson& out, size_t maxDepth) : Dom(out, false), maxDepth_(maxDepth) {}

    bool start_object(std::size_t n) { return deeper() && Dom::start_object(n); }
    bool start_array(std::size_t n) { return deeper() && Dom::start_array(n); }
    bool end_object() {
        --depth_;
        return Dom::end_object();
    }
    bool end_array() {
        --depth_;
        return Dom::end_array();
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& /*token*/, const Exception& ex) {
        failed = true;
        failedAt = position > 0 ? position - 1 : 0;
        number = std::is_same_v<Exception, nlohmann::detail::out_of_range>;
        what = libraryReason(ex.what());
        return false;
    }

    bool tooDeep = false;
    bool failed = false;
    bool number = false;
    size_t failedAt = 0;
    std::string what;

  private:
    bool deeper() {
        if (++depth_ <= maxDepth_) return true;
        tooDeep = true;
        return false;
    }
    size_t maxDepth_;
    size_t depth_ = 0;
};

}  // namespace json_detail

// Parses `text` into `out` (left null on failure). `Dom` may be a class derived from the
// library's DOM builder that treats some values specially (the save tool keeps float text).
template <class BasicJson = nlohmann::json, class Dom = nlohmann::detail::json_sax_dom_parser<BasicJson>>
bool parseJson(std::string_view text, BasicJson& out, JsonError& error, size_t maxDepth = kMaxJsonDepth) {
    error = JsonError{};
    out = BasicJson();
    json_detail::DepthLimitedSax<Dom> sax(out, maxDepth);
    bool ok = false;
    try {
        ok = BasicJson::sax_parse(text, &sax);
    } catch (const std::exception& e) {
        json_detail::setError(error, JsonError::Kind::Syntax, text, 0, json_detail::libraryReason(e.what()));
        out = BasicJson();
        return false;
    }
    if (ok && !sax.failed && !sax.tooDeep) {
        // The library takes a NUL byte for the end of the text; JSON holds none, so what follows
        // one is not silently ignored.
        const size_t nul = text.find('\0');
        if (nul == std::string_view::npos) return true;
        out = BasicJson();
        json_detail::setError(
            error, JsonError::Kind::Syntax, text, nul,
            "syntax error while parsing value - unexpected NUL byte; expected end of input");
        return false;
    }
    out = BasicJson();
    if (sax.tooDeep) {
        const size_t at = json_detail::firstTooDeep(text, maxDepth);
        json_detail::setError(error, JsonError::Kind::TooDeep, text, at == std::string::npos ? 0 : at,
                              "nested deeper than " + std::to_string(maxDepth) + " levels");
    } else {
        json_detail::setError(error, sax.number ? JsonError::Kind::Number : JsonError::Kind::Syntax, text,
                              sax.failedAt, sax.failed ? sax.what : "not valid JSON");
    }
    return false;
}

// ---------------------------------------------------------------- both

struct JsonLimits {
    size_t maxBytes = 16u << 20;
    size_t maxDepth = kMaxJsonDepth;
    bool followSymlinks = true;
};

struct JsonFileError {
    FileError file;  // set when the file was not read
    JsonError json;  // set when what it holds is not JSON within the bounds

    explicit operator bool() const { return bool(file) || bool(json); }
    std::string message() const { return file ? file.message() : json.message(); }
};

template <class BasicJson = nlohmann::json>
bool readJsonFile(const std::filesystem::path& path, BasicJson& out, JsonFileError& error,
                  const JsonLimits& limits = {}) {
    error = JsonFileError{};
    auto text = readFileBounded(path, limits.maxBytes, error.file, limits.followSymlinks);
    if (!text) {
        out = BasicJson();
        return false;
    }
    return parseJson(*text, out, error.json, limits.maxDepth);
}

// A JSON file under the content folder (`path` relative to it) within the default limits; false
// with the reason ("no such file", "line 2, column 5: ...").
bool readContentJson(const std::string& path, nlohmann::json& out, std::string& error);

}  // namespace zen
