// Writes each shipped place as drawn after its 4 s run into a Godot 3 project, for comparing our
// GL frame with Godot's on the same picture (`make bench-godot`, bench/godot/compare.py).
//
//   godot_export OUT_DIR
//
// OUT_DIR gets project.godot and main.gd (copied from bench/godot/), pictures/*.png and one
// scene file per place and case: scenes/<index>-idle.json and scenes/<index>-drag.json, and our
// own drawing of each exported frame in ours/ to compare Godot's shots with. A scene
// is the frame's draw list in drawing order: sprites (a quad of one colour with an axis-aligned
// picture region: its picture rasterised at the size it is drawn, centre, size, angle, mirroring,
// tint), meshes (any other triangles, with their picture at the renderer's raster), and texts. In
// the drag case the items that moved with the held toy are marked, and the finger's circle is
// written so that Godot moves them as our benchmark's finger does.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/PlaceDrive.h"
#include "bench/ShippedProject.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/backend/TextureCache.h"
#include "engine/render/RenderSystem.h"

using namespace zen;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A picture source: the file or run-time image behind a draw list texture.
struct Source {
    bool svg = false;
    std::string svgData;
    int svgW = 0, svgH = 0;
    SDL_Surface* bitmap = nullptr;  // RGBA32; PNGs and run-time images
};

SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

class Exporter {
  public:
    explicit Exporter(fs::path out) : out_(std::move(out)) { fs::create_directories(out_ / "pictures"); }
    ~Exporter() {
        for (auto& [k, s] : sources_)
            if (s.bitmap) SDL_FreeSurface(s.bitmap);
    }

    // The list as a scene; `moved[v]` marks vertices that moved with the held toy.
    json scene(const DrawList& list, const std::vector<bool>& moved) {
        json items = json::array();
        for (const DrawItem& item : list.items) {
            if (item.kind == DrawItem::Kind::Text) {
                items.push_back(text(list.texts[item.first]));
                continue;
            }
            const DrawTexture* tex = item.texture >= 0 ? &list.textures[size_t(item.texture)] : nullptr;
            uint32_t end = std::min<uint32_t>(item.first + item.count, uint32_t(list.vertices.size()));
            json mesh;  // consecutive triangles that are not sprites
            auto flush = [&] {
                if (!mesh.is_null()) items.push_back(std::move(mesh));
                mesh = json();
            };
            for (uint32_t i = item.first; i + 3 <= end;) {
                const DrawVertex* v = &list.vertices[i];
                if (i + 6 <= end && isSprite(v)) {
                    flush();
                    items.push_back(sprite(tex, v, moved[i]));
                    i += 6;
                    continue;
                }
                if (mesh.is_null()) {
                    mesh = {{"kind", "mesh"},
                            {"picture", tex ? rasterPicture(*tex) : ""},
                            {"dragged", bool(moved[i])},
                            {"v", json::array()}};
                }
                for (int k = 0; k < 3; ++k)
                    mesh["v"].insert(mesh["v"].end(),
                                     {v[k].x, v[k].y, v[k].u, v[k].v, v[k].r, v[k].g, v[k].b, v[k].a});
                i += 3;
            }
            flush();
        }
        Color c = list.clearColor;
        return {{"width", list.width},
                {"height", list.height},
                {"clear", {colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a)}},
                {"items", std::move(items)}};
    }

    int pictures() const { return int(written_.size()); }

  private:
    // Two triangles tl,tr,br / tl,br,bl of one colour whose corners make a rectangle (at any
    // angle) and whose picture coordinates an axis-aligned region: what DrawList::quad writes.
    static bool isSprite(const DrawVertex* v) {
        auto samePos = [](const DrawVertex& a, const DrawVertex& b) {
            return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v;
        };
        auto sameColor = [](const DrawVertex& a, const DrawVertex& b) {
            return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
        };
        const DrawVertex &tl = v[0], &tr = v[1], &br = v[2], &bl = v[5];
        if (!samePos(v[3], tl) || !samePos(v[4], br)) return false;
        for (int k = 1; k < 6; ++k)
            if (!sameColor(v[k], v[0])) return false;
        if (tl.v != tr.v || tr.u != br.u || br.v != bl.v || bl.u != tl.u) return false;
        Vec2 a{tr.x - tl.x, tr.y - tl.y}, b{bl.x - tl.x, bl.y - tl.y};
        float la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
        if (la < 1e-3f || lb < 1e-3f) return false;
        // A rectangle: opposite corners meet and the sides are square to each other.
        if (std::abs(tl.x + br.x - tr.x - bl.x) > 0.05f || std::abs(tl.y + br.y - tr.y - bl.y) > 0.05f)
            return false;
        return std::abs(a.x * b.x + a.y * b.y) / (la * lb) < 1e-3f && a.x * b.y - a.y * b.x > 0;
    }

    json sprite(const DrawTexture* tex, const DrawVertex* v, bool dragged) {
        const DrawVertex &tl = v[0], &tr = v[1], &bl = v[5];
        float w = std::hypot(tr.x - tl.x, tr.y - tl.y), h = std::hypot(bl.x - tl.x, bl.y - tl.y);
        float u0 = std::min(tl.u, tr.u), u1 = std::max(tl.u, tr.u);
        float v0 = std::min(tl.v, bl.v), v1 = std::max(tl.v, bl.v);
        return {{"kind", "sprite"},
                {"picture", tex ? drawnPicture(*tex, u0, v0, u1, v1, w, h) : ""},
                {"cx", (tl.x + v[2].x) * 0.5f},
                {"cy", (tl.y + v[2].y) * 0.5f},
                {"w", w},
                {"h", h},
                {"angle", std::atan2(tr.y - tl.y, tr.x - tl.x)},
                {"flip_h", tl.u > tr.u},
                {"flip_v", tl.v > bl.v},
                {"color", {tl.r, tl.g, tl.b, tl.a}},
                {"dragged", dragged}};
    }

    json text(const DrawText& t) {
        std::string font = t.font;
        if (!font.empty()) {
            fs::path from = fs::path(benchproject::contentRoot()) / font;
            std::string name = fs::path(font).filename().string();
            std::error_code ec;
            fs::copy_file(from, out_ / "pictures" / name, fs::copy_options::skip_existing, ec);
            font = ec ? "" : name;
        }
        return {{"kind", "text"},
                {"text", t.text},
                {"font", font},
                {"size", t.size},
                {"color",
                 {colorByte(t.color.r), colorByte(t.color.g), colorByte(t.color.b), colorByte(t.color.a)}},
                {"rect", {t.rect.x, t.rect.y, t.rect.w, t.rect.h}},
                {"align", t.align}};
    }

    Source* source(const DrawTexture& t) {
        std::string key =
            t.image ? "image:" + std::to_string(reinterpret_cast<uintptr_t>(t.image.get())) : t.path;
        auto [it, fresh] = sources_.try_emplace(key);
        Source& s = it->second;
        if (!fresh) return s.svg || s.bitmap ? &s : nullptr;
        if (t.image) {
            const Image& im = *t.image;
            SDL_Surface* b =
                SDL_CreateRGBSurfaceWithFormat(0, im.width, im.height, 32, SDL_PIXELFORMAT_RGBA32);
            if (b)
                for (int y = 0; y < im.height; ++y)
                    std::memcpy(static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                                im.rgba.data() + size_t(y) * im.width * 4, size_t(im.width) * 4);
            s.bitmap = b;
        } else if (t.path.size() > 4 && t.path.substr(t.path.size() - 4) == ".svg") {
            std::ifstream in(fs::path(benchproject::contentRoot()) / t.path, std::ios::binary);
            s.svgData.assign(std::istreambuf_iterator<char>(in), {});
            SDL_RWops* rw = SDL_RWFromConstMem(s.svgData.data(), int(s.svgData.size()));
            SDL_Surface* own = rw ? IMG_LoadSVG_RW(rw) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (own) {
                s.svg = true;
                s.svgW = own->w;
                s.svgH = own->h;
                SDL_FreeSurface(own);
            }
        } else {
            s.bitmap = toRgba(IMG_Load((fs::path(benchproject::contentRoot()) / t.path).c_str()));
        }
        if (!s.svg && !s.bitmap) std::fprintf(stderr, "godot_export: cannot read %s\n", key.c_str());
        return s.svg || s.bitmap ? &s : nullptr;
    }

    // The source's pixels over its whole area at `w` x `h`: an SVG rasterised at that size (the
    // rasteriser keeps the SVG's proportions: one drawn squeezed is rasterised at the larger
    // scale and then squeezed), a bitmap resampled.
    static SDL_Surface* whole(const Source& s, int w, int h) {
        SDL_Surface* from = s.bitmap;
        SDL_Surface* made = nullptr;
        if (s.svg) {
            float scale = std::max(float(w) / float(s.svgW), float(h) / float(s.svgH));
            int rw = std::max(1, int(std::lround(s.svgW * scale))),
                rh = std::max(1, int(std::lround(s.svgH * scale)));
            SDL_RWops* rwops = SDL_RWFromConstMem(s.svgData.data(), int(s.svgData.size()));
            made = rwops ? toRgba(IMG_LoadSizedSVG_RW(rwops, rw, rh)) : nullptr;
            if (rwops) SDL_RWclose(rwops);
            if (!made || (made->w == w && made->h == h)) return made;
            from = made;
        }
        SDL_Surface* r = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        int failed = r ? SDL_SoftStretchLinear(from, nullptr, r, nullptr) : 0;
        if (made) SDL_FreeSurface(made);
        if (r && failed != 0) {
            SDL_FreeSurface(r);
            return nullptr;
        }
        return r;
    }

    std::string save(const std::string& name, SDL_Surface* s) {
        if (!s) return "";
        if (!written_.count(name)) {
            if (IMG_SavePNG(s, (out_ / "pictures" / name).c_str()) != 0)
                std::fprintf(stderr, "godot_export: cannot write %s: %s\n", name.c_str(), IMG_GetError());
            written_[name] = true;
        }
        SDL_FreeSurface(s);
        return name;
    }

    std::string baseName(const DrawTexture& t) {
        std::string base =
            t.image
                ? "image" + std::to_string(images_.try_emplace(t.image.get(), images_.size()).first->second)
                : t.path;
        for (char& c : base)
            if (c == '/' || c == '.') c = '_';
        return base;
    }

    // The picture's region [u0,u1]x[v0,v1] as it is drawn at w x h window pixels.
    std::string drawnPicture(const DrawTexture& t, float u0, float v0, float u1, float v1, float w, float h) {
        Source* s = source(t);
        if (!s) return "";
        int dw = std::max(1, int(std::lround(w))), dh = std::max(1, int(std::lround(h)));
        char name[160];
        std::snprintf(name, sizeof name, "%s-%dx%d-%.4f-%.4f-%.4f-%.4f.png", baseName(t).c_str(), dw, dh, u0,
                      v0, u1, v1);
        if (written_.count(name)) return name;
        // The whole picture at the scale this region is drawn at, then the region cut out.
        float du = std::max(u1 - u0, 1e-4f), dv = std::max(v1 - v0, 1e-4f);
        int fw = std::clamp(int(std::lround(dw / du)), 1, 8192),
            fh = std::clamp(int(std::lround(dh / dv)), 1, 8192);
        SDL_Surface* full = whole(*s, fw, fh);
        if (!full) return "";
        SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect from{int(std::lround(u0 * fw)), int(std::lround(v0 * fh)), dw, dh};
        SDL_SetSurfaceBlendMode(full, SDL_BLENDMODE_NONE);
        if (cut) SDL_BlitSurface(full, &from, cut, nullptr);
        SDL_FreeSurface(full);
        return save(name, cut);
    }

    // The picture whole at the renderer's raster for it (meshes sample it anywhere).
    std::string rasterPicture(const DrawTexture& t) {
        Source* s = source(t);
        if (!s) return "";
        int w = s->svg ? s->svgW : s->bitmap->w, h = s->svg ? s->svgH : s->bitmap->h;
        if (s->svg) {
            float scale = TextureCache::quantiseScale(t.rasterScale);
            w = std::clamp(int(std::lround(w * scale)), 1, 8192);
            h = std::clamp(int(std::lround(h * scale)), 1, 8192);
        }
        char name[160];
        std::snprintf(name, sizeof name, "%s-%dx%d.png", baseName(t).c_str(), w, h);
        if (written_.count(name)) return name;
        return save(name, whole(*s, w, h));
    }

    fs::path out_;
    std::map<std::string, Source> sources_;
    std::map<const Image*, size_t> images_;
    std::map<std::string, bool> written_;
};

bool writeJson(const fs::path& path, const json& j) {
    std::ofstream f(path);
    f << j.dump();
    return bool(f);
}

// Vertices that moved between two frames by the held toy's own movement on screen (`toyMoved`
// with y up, as the camera and the input count it; the list's y is down).
std::vector<bool> movedWith(const DrawList& before, const DrawList& after, Vec2 toyMoved) {
    std::vector<bool> moved(after.vertices.size(), false);
    for (size_t i = 0; i < after.vertices.size(); ++i) {
        Vec2 d{after.vertices[i].x - before.vertices[i].x, after.vertices[i].y - before.vertices[i].y};
        moved[i] = std::hypot(d.x - toyMoved.x, d.y + toyMoved.y) < 0.5f;
    }
    return moved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: godot_export OUT_DIR\n");
        return 2;
    }
    fs::path out = argv[1];
    std::error_code ec;
    fs::create_directories(out / "scenes", ec);
    for (const char* f : {"project.godot", "main.gd", "main.tscn"})
        fs::copy_file(fs::path(ZEN_SOURCE_DIR) / "bench/godot" / f, out / f,
                      fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "godot_export: cannot write into %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    std::ofstream(out / "pictures" / ".gdignore");
    Exporter exporter(out);
    json index = json::array();
    for (int place = 2; place <= 7; ++place) {
        if (!benchproject::freshRun("zen_godot_export"))
            return std::fprintf(stderr, "godot_export: no project\n"), 1;
        Runtime& rt = Runtime::get();
        auto target =
            OffscreenRenderer::create(benchproject::kW, benchproject::kH, benchproject::contentRoot());
        if (!target || !rt.loadSceneNow(place))
            return std::fprintf(stderr, "godot_export: place %d\n", place), 1;
        DrawList list, before;
        auto frame = [&] {
            rt.step();
            RenderSystem::get().build(list);
            target->render(list);
        };
        for (int i = 0; i < 240; ++i) frame();
        std::string name = rt.activeScene().name;
        fs::create_directories(out / "ours", ec);
        target->savePng((out / "ours" / (std::to_string(place) + "-idle.png")).string());
        writeJson(out / "scenes" / (std::to_string(place) + "-idle.json"),
                  exporter.scene(list, std::vector<bool>(list.vertices.size(), false)));
        json entry = {{"index", place}, {"name", name}, {"idle", std::to_string(place) + "-idle.json"}};

        Vec2 at;
        Interactable* toy = benchproject::pickToy(rt, frame, at);
        if (toy) {
            // As the benchmark drags: the finger's circle from frame 0, the frame after the tenth
            // written with what moved from the tenth to it.
            Camera* cam = Camera::main();
            const long n = 10;
            Vec2 toyBefore;
            for (long f = 0; f <= n; ++f) {
                rt.input().fingerMove(0, benchproject::dragFinger(at, f));
                before = list;
                toyBefore = cam->worldToScreenPoint(toy->transform().position()).xy();
                frame();
            }
            Vec2 toyNow = cam->worldToScreenPoint(toy->transform().position()).xy();
            json scene = exporter.scene(list, movedWith(before, list, toyNow - toyBefore));
            target->savePng((out / "ours" / (std::to_string(place) + "-drag.png")).string());
            // Godot moves the marked items by finger(frame) - finger(n): where our finger goes,
            // in window pixels (y down).
            scene["drag"] = {
                {"x", at.x}, {"y", benchproject::kH - at.y}, {"frame", n}, {"radius", 120}, {"step", 0.1}};
            writeJson(out / "scenes" / (std::to_string(place) + "-drag.json"), scene);
            entry["drag"] = std::to_string(place) + "-drag.json";
            rt.input().fingerUp(0, at);
        }
        index.push_back(entry);
        std::printf("%d %s: exported\n", place, name.c_str());
    }
    writeJson(out / "scenes" / "index.json", index);
    std::printf("%d pictures in %s\n", exporter.pictures(), (out / "pictures").c_str());
    return 0;
}
