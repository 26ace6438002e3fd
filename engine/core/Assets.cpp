#include "engine/core/Assets.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/JsonFile.h"

namespace zen {

namespace {
std::string& root() {
    static std::string r = "content";
    return r;
}
int& epochRef() {
    static int e = 0;
    return e;
}

std::string baseName(const std::string& path) {
    std::string n = std::filesystem::path(path).stem().string();
    return n;
}

// The first maxBytes of a regular file (a directory opens as a stream too, and reads nothing).
bool readAll(const std::string& file, std::vector<uint8_t>& out, size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return false;
    std::ifstream f(file, std::ios::binary);
    if (!f) return false;
    out.resize(static_cast<size_t>(std::min<uintmax_t>(size, maxBytes)));
    f.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (f.bad()) return false;
    out.resize(static_cast<size_t>(f.gcount()));  // a file that shrank meanwhile leaves no zero tail
    return true;
}

uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t be32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// A length attribute of the root <svg>: "120", "120px", "12.5". Percentages and other units
// fall back to the viewBox.
bool svgLength(const std::string& tag, const char* attr, float& out) {
    std::string key = std::string(" ") + attr + "=";
    size_t p = tag.find(key);
    if (p == std::string::npos) {
        key = std::string("\n") + attr + "=";
        p = tag.find(key);
        if (p == std::string::npos) return false;
    }
    p += key.size();
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return false;
    char q = tag[p++];
    size_t e = tag.find(q, p);
    if (e == std::string::npos) return false;
    std::string v = tag.substr(p, e - p);
    char* end = nullptr;
    float f = std::strtof(v.c_str(), &end);
    if (end == v.c_str()) return false;
    std::string unit(end);
    if (!unit.empty() && unit != "px") return false;
    out = f;
    return f > 0 && std::isfinite(f);
}

// Pictures beyond this on a side are refused: rasterising one would take gigabytes.
constexpr float kMaxPictureSide = 16384;

bool svgSideInRange(float side) {
    return side >= 0.5f && side <= kMaxPictureSide;
}
}  // namespace

void Assets::setContentRoot(const std::string& dir) {
    root() = dir;
    clearCache();
}
const std::string& Assets::contentRoot() {
    return root();
}
std::string Assets::fullPath(const std::string& rel) {
    return (std::filesystem::path(root()) / rel).string();
}
bool Assets::isSafeRelativePath(const std::string& rel) {
    // A NUL cuts the name the system sees short; a backslash climbs out on some systems and is
    // part of a name on others. Content names use '/'.
    if (rel.empty() || rel.find('\0') != std::string::npos || rel.find('\\') != std::string::npos)
        return false;
    std::filesystem::path p(rel);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
bool Assets::exists(const std::string& rel) {
    std::error_code ec;
    return isSafeRelativePath(rel) && std::filesystem::is_regular_file(fullPath(rel), ec);
}
void Assets::clearCache() {
    ++epochRef();
}
int Assets::cacheEpoch() {
    return epochRef();
}

bool readPngSize(const std::string& file, int& w, int& h, std::string& error) {
    std::vector<uint8_t> b;
    if (!readAll(file, b, 64)) {
        error = "cannot read file";
        return false;
    }
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 24 || std::memcmp(b.data(), sig, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
        error = "not a PNG file";
        return false;
    }
    uint32_t pw = be32(b.data() + 16), ph = be32(b.data() + 20);
    if (pw == 0 || ph == 0 || pw > 16384 || ph > 16384) {
        error = "PNG size out of range";
        return false;
    }
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

bool readSvgSize(const std::string& file, int& w, int& h, std::string& error) {
    std::vector<uint8_t> b;
    if (!readAll(file, b, 1 << 20)) {
        error = "cannot read file";
        return false;
    }
    std::string s(b.begin(), b.end());
    size_t p = s.find("<svg");
    if (p == std::string::npos) {
        error = "not an SVG file";
        return false;
    }
    size_t e = s.find('>', p);
    if (e == std::string::npos) {
        error = "unterminated <svg> element";
        return false;
    }
    std::string tag = s.substr(p, e - p);
    for (char& c : tag)
        if (c == '\t' || c == '\r') c = ' ';
    float fw = 0, fh = 0;
    if (svgLength(tag, "width", fw) && svgLength(tag, "height", fh)) {
        if (!svgSideInRange(fw) || !svgSideInRange(fh)) {
            error = "SVG size out of range";
            return false;
        }
        w = static_cast<int>(fw + 0.5f);
        h = static_cast<int>(fh + 0.5f);
        return true;
    }
    size_t vb = tag.find("viewBox=");
    if (vb != std::string::npos && vb + 9 < tag.size()) {
        float v[4];
        const char* c = tag.c_str() + vb + 9;
        for (float& x : v) {
            char* end;
            x = std::strtof(c, &end);
            c = end;
            while (*c == ' ' || *c == ',') ++c;
        }
        if (v[2] > 0 && v[3] > 0) {
            if (!svgSideInRange(v[2]) || !svgSideInRange(v[3])) {
                error = "SVG size out of range";
                return false;
            }
            w = static_cast<int>(v[2] + 0.5f);
            h = static_cast<int>(v[3] + 0.5f);
            return true;
        }
    }
    error = "SVG has no usable width/height or viewBox";
    return false;
}

bool readAudioInfo(const std::string& file, double& seconds, int& freq, int& channels, std::string& error) {
    std::vector<uint8_t> b;
    if (!readAll(file, b, 64u << 20)) {
        error = "cannot read file";
        return false;
    }
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 &&
        std::memcmp(b.data() + 8, "WAVE", 4) == 0) {
        size_t p = 12;
        uint32_t byteRate = 0;
        while (p + 8 <= b.size()) {
            uint32_t len = le32(b.data() + p + 4);
            if (std::memcmp(b.data() + p, "fmt ", 4) == 0 && p + 8 + 16 <= b.size()) {
                channels = le16(b.data() + p + 10);
                freq = static_cast<int>(le32(b.data() + p + 12));
                byteRate = le32(b.data() + p + 16);
            } else if (std::memcmp(b.data() + p, "data", 4) == 0) {
                if (byteRate == 0) {
                    error = "WAV file with a zero byte rate (or its data before its format)";
                    return false;
                }
                uint64_t avail = b.size() - (p + 8);
                seconds = static_cast<double>(std::min<uint64_t>(len, avail)) / byteRate;
                return true;
            }
            p += 8 + static_cast<size_t>(len) + (len & 1);
        }
        error = "WAV file without fmt/data chunks";
        return false;
    }
    if (b.size() >= 58 && std::memcmp(b.data(), "OggS", 4) == 0) {
        const uint8_t* id = b.data() + 28;  // first packet after a one-segment page header
        if (std::memcmp(id, "\x01vorbis", 7) != 0) {
            error = "OGG stream is not Vorbis";
            return false;
        }
        channels = id[11];
        freq = static_cast<int>(le32(id + 12));
        if (freq <= 0) {
            error = "OGG Vorbis with a zero sample rate";
            return false;
        }
        for (size_t p = b.size() - 27; p-- > 0;) {  // last page carries the total granule count
            if (std::memcmp(b.data() + p, "OggS", 4) == 0) {
                uint64_t g = le32(b.data() + p + 6) | (static_cast<uint64_t>(le32(b.data() + p + 10)) << 32);
                // All ones means "no packet ends on this page": look further back.
                if (g == ~uint64_t(0)) continue;
                seconds = static_cast<double>(g) / freq;
                return true;
            }
        }
        error = "OGG stream without pages";
        return false;
    }
    error = "not a WAV or OGG Vorbis file";
    return false;
}

namespace {
Sprite::Decoder& decodeCheck() {
    static Sprite::Decoder d;
    return d;
}
}  // namespace

void Sprite::setDecodeCheck(Decoder decode) {
    decodeCheck() = std::move(decode);
}

std::shared_ptr<const Sprite> Sprite::load(const std::string& path, std::string& error) {
    return Assets::cached<Sprite>(
        path, error, [](const std::string& p, std::string& err) -> std::shared_ptr<const Sprite> {
            if (!Assets::isSafeRelativePath(p)) {
                err = "asset path must be relative to the content folder";
                return nullptr;
            }
            std::string full = Assets::fullPath(p);
            auto s = std::make_shared<Sprite>();
            s->path = p;
            s->name = baseName(p);
            std::string ext = std::filesystem::path(p).extension().string();
            bool ok = ext == ".svg" ? readSvgSize(full, s->pixelWidth, s->pixelHeight, err)
                                    : readPngSize(full, s->pixelWidth, s->pixelHeight, err);
            if (!ok) return nullptr;
            if (decodeCheck() && !decodeCheck()(full, err)) {
                err = "cannot decode the picture: " + err;
                return nullptr;
            }
            // Optional settings beside the picture: absent is fine, anything else unreadable is not.
            nlohmann::json j;
            JsonFileError metaError;
            if (!readJsonFile(full + ".json", j, metaError) &&
                metaError.file.kind != FileError::Kind::Missing) {
                err = "picture settings " + p + ".json: " + metaError.message();
                return nullptr;
            }
            if (!metaError) {
                if (!j.is_object()) {
                    err = "picture settings " + p + ".json are not a JSON object";
                    return nullptr;
                }
                try {
                    s->pixelsPerUnit = j.value("pixelsPerUnit", 100.0f);
                    if (j.contains("pivot"))
                        s->pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
                    if (j.contains("border"))
                        for (int i = 0; i < 4; ++i) s->border[i] = j["border"][i].get<float>();
                } catch (const std::exception& e) {
                    err = std::string("picture settings: ") + e.what();
                    return nullptr;
                }
                if (!(s->pixelsPerUnit > 0)) {
                    err = "pixelsPerUnit must be positive";
                    return nullptr;
                }
            }
            return s;
        });
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& path, std::string& error) {
    return Assets::cached<AudioClip>(
        path, error, [](const std::string& p, std::string& err) -> std::shared_ptr<const AudioClip> {
            if (!Assets::isSafeRelativePath(p)) {
                err = "asset path must be relative to the content folder";
                return nullptr;
            }
            auto c = std::make_shared<AudioClip>();
            c->path = p;
            c->name = baseName(p);
            if (!readAudioInfo(Assets::fullPath(p), c->length, c->frequency, c->channels, err))
                return nullptr;
            return c;
        });
}

}  // namespace zen
