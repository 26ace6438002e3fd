// One promoted app: where its link text, its show status and its picture are fetched from
// (scene data), and what has been fetched so far.
#pragma once
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/scene/FieldCodecs.h"

struct Links {
    std::string name;       // a label for the people who set up the scene
    std::string TextUrl;    // plain text whose body is the app's link
    std::string statusUrl;  // plain text holding the show status
    std::string ImageUrl;   // the app's picture
    std::string Link;       // empty until fetched, unless set in the scene
    std::string shouldShow;
    std::shared_ptr<const zen::Image> CpTexture;
};

// Scene data: {"name", "TextUrl", "statusUrl", "ImageUrl", "Link"?}; dumps add what was fetched.
template <>
struct zen::FieldCodec<Links> {
    static std::string type() { return "promoted entry"; }
    static bool read(const json& j, Links& v, FieldReader& r);
    static json write(const Links& v, FieldWriter&);
    static void copy(const Links& a, Links& b, FieldRemap&) { b = a; }
};
