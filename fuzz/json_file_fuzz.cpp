// The bounded JSON parse every reader uses (engine/core/JsonRead.h). Beyond "no crash, no
// sanitizer report, no stack overflow": within the nesting bound it accepts exactly what the
// JSON library accepts (the library ends a text at a NUL byte; we refuse one), an accepted
// document reads back the same after being written, and a refusal names a place inside the text
// with a reason free of the library's own prefix.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/JsonRead.h"

namespace {
constexpr size_t kDepth = 16;

void check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    zen::JsonError error;
    const bool ok = zen::parseJson(text, doc, error, kDepth);
    const bool shallow = zen::jsonNesting(text).deepest <= kDepth;
    if (ok) {
        check(!error && shallow);
        nlohmann::json again;
        zen::JsonError e2;
        check(zen::parseJson(doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), again, e2,
                             kDepth));
        // Invalid UTF-8 is refused by the parse, so the dump needed no replacement.
        check(again == doc);
    } else {
        check(bool(error) && doc.is_null());
        check(error.line >= 1 && error.column >= 1 && error.offset <= size);
        check(!error.what.empty() &&
              !error.what.starts_with("[json.exception"));  // the reason may quote the input
        check(error.kind != zen::JsonError::Kind::TooDeep || !shallow);
    }
    if (shallow && text.find('\0') == std::string_view::npos) {  // the library stops at a NUL
        const bool library = !nlohmann::json::parse(text, nullptr, false).is_discarded();
        check(library == ok);
    }
    return 0;
}
