/*
 * Converts promoted entries from and to JSON. Reading is strict about unknown names and non-text
 * values, and changes the target only on full success.
 */
#include "game/monetisation/Links.h"

bool zen::FieldCodec<Links>::read(const json& j, Links& v, FieldReader& r) {
    if (!j.is_object()) {
        r.error("expected {\"name\", \"TextUrl\", \"statusUrl\", \"ImageUrl\", \"Link\"}");
        return false;
    }
    Links out;
    // Absent keys are accepted: those members keep the defaults of a new Links, not the values v
    // held before.
    for (auto& [k, x] : j.items()) {
        // A pointer to the chosen member lets one type check and one assignment serve all five
        // keys.
        std::string* field = k == "name"        ? &out.name
                             : k == "TextUrl"   ? &out.TextUrl
                             : k == "statusUrl" ? &out.statusUrl
                             : k == "ImageUrl"  ? &out.ImageUrl
                             : k == "Link"      ? &out.Link
                                                : nullptr;
        if (!field) {
            r.error("unknown field \"" + k + "\" of a promoted entry");
            return false;
        }
        if (!x.is_string()) {
            r.error("\"" + k + "\" must be a text");
            return false;
        }
        *field = x.get<std::string>();
    }
    v = std::move(out);
    return true;
}

zen::json zen::FieldCodec<Links>::write(const Links& v, FieldWriter&) {
    // The picture is written as its size only, [64, 32] for a 64 by 32 texture, or null without
    // one. Like shouldShow it is output only: read refuses both names as unknown.
    json picture = nullptr;
    if (v.CpTexture) picture = json::array({v.CpTexture->width, v.CpTexture->height});
    return {{"name", v.name},         {"TextUrl", v.TextUrl}, {"statusUrl", v.statusUrl},
            {"ImageUrl", v.ImageUrl}, {"Link", v.Link},       {"shouldShow", v.shouldShow},
            {"CpTexture", picture}};
}
