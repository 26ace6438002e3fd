/*
 * Resolves paths under a settable content root and loads sprites and audio clips as descriptions
 * only: sizes, lengths and settings, not pixels or samples. Both loaders run inside
 * Assets::cached, refuse an unsafe path before touching the disk, and return null with a reason in
 * `err` when a step fails. Changing the root also moves the cache epoch on.
 */
#include "engine/core/Assets.h"

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/JsonRead.h"
#include "engine/core/PictureHeader.h"
#include "engine/core/SafePath.h"

namespace zen {

namespace {
// A static inside a function is built on first call, so code running during static initialisation
// can use the root too.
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

// The first maxBytes of a regular file.
bool readAll(const std::string& file, std::vector<uint8_t>& out, size_t maxBytes) {
    // The reason for a failure is dropped here, and `out` is changed only on success.
    FileError error;
    auto head = readFileHead(file, maxBytes, error);
    if (!head) return false;
    out.assign(head->begin(), head->end());
    return true;
}

}  // namespace

void Assets::setContentRoot(const std::string& dir) {
    root() = dir;
    // The same relative path may name another file under the new root.
    clearCache();
}
const std::string& Assets::contentRoot() {
    return root();
}
std::string Assets::fullPath(const std::string& rel) {
    // Checks nothing itself: joining an absolute `rel` would replace the root altogether, so
    // callers test isSafeRelativePath() first.
    return (std::filesystem::path(root()) / rel).string();
}
bool Assets::exists(const std::string& rel) {
    std::error_code ec;
    // An unsafe path stops at the first test and never reaches the disk. With `ec`, a file system
    // error reads as false instead of throwing.
    return isSafeRelativePath(rel) && std::filesystem::is_regular_file(fullPath(rel), ec);
}
void Assets::clearCache() {
    // Frees nothing here: a holder that compares cacheEpoch() with the value it saw before can
    // tell that its entries are out of date.
    ++epochRef();
}
int Assets::cacheEpoch() {
    return epochRef();
}

// `seconds`, `freq` and `channels` are written only on success, `error` only on failure.
bool readAudioInfo(const std::string& file, double& seconds, int& freq, int& channels, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {  // a folder or a FIFO would open, or hang
        error = "cannot read file";
        return false;
    }
    // Must start zeroed: libsndfile wants `format` to be 0 when opening a file for reading.
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) {
        // No handle exists after a failed open; a null one asks for the error of that last open.
        error = std::string("not a readable WAV or OGG Vorbis file: ") + sf_strerror(nullptr);
        return false;
    }
    // What the sound device plays, nothing else libsndfile reads.
    const int type = info.format & SF_FORMAT_TYPEMASK, sub = info.format & SF_FORMAT_SUBMASK;
    // WAV passes with any sample encoding, but OGG only with Vorbis inside, so Opus in an OGG file
    // is refused.
    if (type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX &&
        !(type == SF_FORMAT_OGG && sub == SF_FORMAT_VORBIS)) {
        sf_close(f);
        error = "not a WAV or OGG Vorbis file";
        return false;
    }
    // The rate is a divisor below and the channel count sizes the buffer, so neither may be zero.
    if (info.samplerate <= 0 || info.channels <= 0) {
        sf_close(f);
        error = "sound with a zero sample rate or no channels";
        return false;
    }
    // A stream cut short has no length in its headers: count what decodes (an hour at most).
    if (info.frames < 0 || info.frames == SF_COUNT_MAX) {
        // At 44100 Hz this is 158,760,000 frames. It is tested before each read, so the count can
        // pass it by less than one block of 4096.
        const sf_count_t limit = static_cast<sf_count_t>(info.samplerate) * 3600;
        // Samples are interleaved: 4096 stereo frames need 8192 floats.
        std::vector<float> buf(4096 * static_cast<size_t>(info.channels));
        info.frames = 0;
        for (sf_count_t got; info.frames < limit && (got = sf_readf_float(f, buf.data(), 4096)) > 0;)
            info.frames += got;
    }
    sf_close(f);
    // A frame holds one sample for every channel, so channels don't enter: 66150 frames at 44100
    // Hz last 1.5 seconds.
    seconds = static_cast<double>(info.frames) / info.samplerate;
    freq = info.samplerate;
    channels = info.channels;
    return true;
}

namespace {
// Sprites are PNG or SVG (by their extension); the size comes from the header alone.
bool readPictureSize(const std::string& file, bool svg, Sprite& s, std::string& error) {
    std::vector<uint8_t> b;
    // 64 bytes are plenty for a PNG, whose width and height sit in bytes 16 to 23. An SVG's root
    // element can start much later, hence its own limit.
    if (!readAll(file, b, svg ? kSvgProbeBytes : 64)) {
        error = "cannot read file";
        return false;
    }
    PictureHeader h;
    std::string why;
    const bool ok =
        probePictureHeader(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), h, why);
    if (svg) {
        // Tested before `ok`, so a file of another kind is named as such and a faulty SVG gets the
        // probe's own reason.
        if (h.format != PictureFormat::SVG) {
            error = "not an SVG file";
            return false;
        }
        if (!ok) {
            error = why;
            return false;
        }
    } else {
        if (!ok || h.format != PictureFormat::PNG) {
            error = "not a PNG file";
            return false;
        }
        // Keeps the casts to int below in range; 16384 itself still passes.
        if (h.width <= 0 || h.height <= 0 || h.width > 16384 || h.height > 16384) {
            error = "PNG size out of range";
            return false;
        }
    }
    s.pixelWidth = static_cast<int>(h.width);
    s.pixelHeight = static_cast<int>(h.height);
    return true;
}

// Empty until setDecodeCheck() is called, and Sprite::load then skips the decoding step.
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
            if (!isSafeRelativePath(p)) {
                err = "asset path must be relative to the content folder";
                return nullptr;
            }
            std::string full = Assets::fullPath(p);
            auto s = std::make_shared<Sprite>();
            s->path = p;
            s->name = baseName(p);
            // The extension is compared exactly, so "a.SVG" is read as a PNG.
            if (!readPictureSize(full, std::filesystem::path(p).extension() == ".svg", *s, err))
                return nullptr;
            // Runs after the header check, so a file already refused there is never decoded.
            if (decodeCheck() && !decodeCheck()(full, err)) {
                err = "cannot decode the picture: " + err;
                return nullptr;
            }
            // Optional settings beside the picture: absent is fine, anything else unreadable is not.
            nlohmann::json j;
            JsonFileError metaError;
            // The suffix goes after the full name: "ship.png" has its settings in "ship.png.json",
            // apart from those of "ship.svg".
            if (!readJsonFile(full + ".json", j, metaError) &&
                metaError.file.kind != FileError::Kind::Missing) {
                err = "picture settings " + p + ".json: " + metaError.message();
                return nullptr;
            }
            // An error still set here can only mean a missing file, and the sprite keeps its
            // default settings.
            if (!metaError) {
                if (!j.is_object()) {
                    err = "picture settings " + p + ".json are not a JSON object";
                    return nullptr;
                }
                // A wrong type throws, and so does a short array: with "pivot": [0.5], element 1
                // is read as null, which is not a number.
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
                // Written as a negation so that NaN would fail too, along with zero and negatives.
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
            if (!isSafeRelativePath(p)) {
                err = "asset path must be relative to the content folder";
                return nullptr;
            }
            auto c = std::make_shared<AudioClip>();
            c->path = p;
            c->name = baseName(p);
            // Fills the clip's fields directly; on failure the half-filled clip is simply dropped.
            if (!readAudioInfo(Assets::fullPath(p), c->length, c->frequency, c->channels, err))
                return nullptr;
            return c;
        });
}

}  // namespace zen
