/*
 * Supplies the non-template half of JSON reading: error positions, a bracket-depth scan, trimmed
 * library messages and the entry point for content files. The parse templates in the header call
 * the json_detail functions when a parse fails, and setError turns the byte offset they pass into
 * a line and column.
 */
#include "engine/core/JsonRead.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/SafePath.h"

namespace zen {

// Only '\n' starts a new line, so a '\r' before it takes up a column.
std::pair<size_t, size_t> lineColumn(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    const size_t end = std::min(offset, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

namespace {

// `stopWhenTooDeep`: return at the first bracket deeper than the limit (deepest is then partial).
JsonNesting scanNesting(std::string_view text, size_t limit, bool stopWhenTooDeep) {
    JsonNesting r;
    size_t depth = 0;
    // Escapes matter only within strings: in "\"[" the backslash keeps the string open, so the
    // bracket is not counted.
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth rises before it is compared, so the outermost container is level 1.
            r.deepest = std::max(r.deepest, ++depth);
            if (depth > limit && r.tooDeepAt == std::string::npos) {
                r.tooDeepAt = i;
                if (stopWhenTooDeep) return r;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return r;
}

}  // namespace

JsonNesting jsonNesting(std::string_view text, size_t limit) {
    return scanNesting(text, limit, false);
}

std::string JsonError::message() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

namespace json_detail {

// Stores the offset as given, while line and column are clamped to the text.
void setError(JsonError& e, JsonError::Kind kind, std::string_view text, size_t offset, std::string what) {
    e.kind = kind;
    e.offset = offset;
    auto [line, column] = lineColumn(text, offset);
    e.line = line;
    e.column = column;
    e.what = std::move(what);
}

// "[json.exception.parse_error.101] parse error at line 2, column 16: syntax error ..." and
// "[json.exception.out_of_range.406] number overflow parsing '1e400'": the part after the prefix
// and the library's own position.
std::string libraryReason(const std::string& what) {
    std::string s = what;
    // Text without these prefixes passes through whole, so other exceptions keep their wording.
    if (s.starts_with("[json.exception.")) {
        const size_t end = s.find("] ");
        if (end != std::string::npos) s.erase(0, end + 2);
    }
    if (s.starts_with("parse error")) {
        const size_t colon = s.find(": ");
        if (colon != std::string::npos) s.erase(0, colon + 2);
    }
    return s;
}

// Stops at the first bracket past the limit, as the rest of the text cannot change the answer.
size_t firstTooDeep(std::string_view text, size_t limit) {
    return scanNesting(text, limit, true).tooDeepAt;
}

}  // namespace json_detail

bool readContentJson(const std::string& path, nlohmann::json& out, std::string& error) {
    if (!isSafeRelativePath(path)) {
        error = "asset path must be relative to the content folder";
        return false;
    }
    JsonFileError e;
    // Uses the default JsonLimits: 16 MiB, kMaxJsonDepth levels, symbolic links followed.
    if (readJsonFile(Assets::fullPath(path), out, e)) return true;
    error = e.message();
    return false;
}

}  // namespace zen
