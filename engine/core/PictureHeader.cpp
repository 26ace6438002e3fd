/*
 * Recognises a picture by its signature and reads the declared size from the raw bytes without
 * decoding pixels. probePictureHeader tries the signatures in turn, reads PNG and BMP sizes
 * directly and passes GIF, JPEG and SVG to their own probes. The format is stored before the size
 * is read, so it survives a failure. The integer readers do no bounds checks: callers test the
 * length first.
 */
#include "engine/core/PictureHeader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zen {

namespace {
// Each byte goes through uint8_t because char may be signed, and a byte such as 0xFF would
// otherwise smear ones over the higher bits.
uint32_t be32(std::string_view b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
uint32_t le16(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8);
}
// Signed, since a BMP height may be negative: FF FF FF FF reads as -1.
int32_t le32(std::string_view b, size_t at) {
    return static_cast<int32_t>(le16(b, at) | (le16(b, at + 2) << 16));
}
bool startsWith(std::string_view b, std::string_view prefix) {
    return b.size() >= prefix.size() && b.compare(0, prefix.size(), prefix) == 0;
}

bool fail(std::string& error, const char* why) {
    error = why;
    return false;
}

// The decoder allocates the logical screen and each frame at the frame's own size, which may be
// larger: the declared size is the largest of them. Stops at the trailer or where the bytes end.
bool probeGif(std::string_view b, PictureHeader& out, std::string& error) {
    if (b.size() < 13) return fail(error, "truncated GIF header");
    long w = le16(b, 6), h = le16(b, 8);
    size_t i = 13;
    // The low three bits N stand for 2^(N+1) colours of three bytes each, so N = 7 skips 3 << 8 =
    // 768 bytes.
    if (uint8_t(b[10]) & 0x80) i += 3u << ((uint8_t(b[10]) & 7) + 1);  // global colour table
    auto skipSubBlocks = [&] {
        while (i < b.size()) {
            const size_t n = uint8_t(b[i]);
            // Advances before testing for zero, so on success i stands just past the empty block
            // that ends the chain. A length running past the data ends the loop and returns false.
            i += 1 + n;
            if (n == 0) return true;
        }
        return false;
    };
    while (i < b.size()) {
        const uint8_t kind = uint8_t(b[i]);
        if (kind == 0x3B) break;  // trailer
        if (kind == 0x21) {       // extension: label, then sub-blocks
            i += 2;
            if (!skipSubBlocks()) break;
        } else if (kind == 0x2C) {  // image descriptor
            // The descriptor takes ten bytes with its introducer; this check covers the reads up
            // to i + 9.
            if (i + 10 > b.size()) break;
            w = std::max<long>(w, le16(b, i + 5));
            h = std::max<long>(h, le16(b, i + 7));
            const uint8_t packed = uint8_t(b[i + 9]);
            i += 10;
            if (packed & 0x80) i += 3u << ((packed & 7) + 1);  // local colour table
            i += 1;                                            // LZW code size
            if (!skipSubBlocks()) break;
        } else {
            break;  // not GIF any more; the decoder stops here too
        }
    }
    out.width = w;
    out.height = h;
    return true;
}

bool probeJpeg(std::string_view b, PictureHeader& out, std::string& error) {
    // Walk the segments to the first start-of-frame marker.
    size_t i = 2;
    // Starts after the two-byte start marker. The condition keeps the reads up to i + 8 inside the
    // data.
    while (i + 9 < b.size()) {
        if (uint8_t(b[i]) != 0xFF) break;
        uint8_t m = uint8_t(b[i + 1]);
        // A marker may be preceded by extra FF fill bytes; stepping by one finds the last of them.
        if (m == 0xFF) {
            ++i;
            continue;
        }
        size_t len = (size_t(uint8_t(b[i + 2])) << 8) | uint8_t(b[i + 3]);
        // C4, C8 and CC lie in the same range but are not frame headers: Huffman tables, a
        // reserved code and arithmetic coding conditioning.
        bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (sof) {
            // Marker, length and sample precision take the first five bytes, and height is stored
            // before width.
            out.height = (long(uint8_t(b[i + 5])) << 8) | uint8_t(b[i + 6]);
            out.width = (long(uint8_t(b[i + 7])) << 8) | uint8_t(b[i + 8]);
            return true;
        }
        // The length counts its own two bytes, so a smaller value is malformed. A segment at 2
        // with length 16 leads to the next marker at 20.
        if (len < 2) break;
        i += 2 + len;
    }
    return fail(error, "JPEG without a readable frame header");
}

// A length attribute of the root <svg>: "120", "120px", "12.5". Percentages and other units
// fall back to the viewBox.
bool svgLength(const std::string& tag, const char* attr, float& out) {
    // The leading separator keeps " width=" from matching inside "stroke-width=". A line break
    // serves as separator in the second search.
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
    // For "100%" strtof stops at the percent sign, which leaves a unit other than px, so the
    // attribute counts as unusable.
    if (!unit.empty() && unit != "px") return false;
    out = f;
    return f > 0 && std::isfinite(f);
}

// The lower bound is 0.5 because callers round by adding 0.5 and truncating, so an accepted side
// is at least 1. NaN fails both comparisons.
bool svgSideInRange(float side) {
    return side >= 0.5f && side <= kMaxSvgSide;
}

bool probeSvg(std::string_view b, size_t start, PictureHeader& out, std::string& error) {
    size_t e = b.find('>', start);
    if (e == std::string_view::npos) return fail(error, "unterminated <svg> element");
    std::string tag(b.substr(start, e - start));
    // Tabs and carriage returns become spaces so that svgLength has only spaces and newlines to
    // look for.
    for (char& c : tag)
        if (c == '\t' || c == '\r') c = ' ';
    float fw = 0, fh = 0;
    // Both attributes must be usable, or the viewBox decides. A usable pair that is out of range
    // fails at once, without trying the viewBox.
    if (svgLength(tag, "width", fw) && svgLength(tag, "height", fh)) {
        if (!svgSideInRange(fw) || !svgSideInRange(fh)) return fail(error, "SVG size out of range");
        out.width = static_cast<long>(fw + 0.5f);
        out.height = static_cast<long>(fh + 0.5f);
        return true;
    }
    size_t vb = tag.find("viewBox=");
    if (vb != std::string::npos && vb + 9 < tag.size()) {
        float v[4];
        // Nine characters are "viewBox=" and its opening quote. From "0 0 24 24.6" the last two
        // numbers give 24 by 25.
        const char* c = tag.c_str() + vb + 9;
        for (float& x : v) {
            char* end;
            // When no number is found, strtof returns 0 and leaves the position unchanged, so a
            // short list ends in zeros and fails the size test below.
            x = std::strtof(c, &end);
            c = end;
            while (*c == ' ' || *c == ',') ++c;
        }
        if (v[2] > 0 && v[3] > 0) {
            if (!svgSideInRange(v[2]) || !svgSideInRange(v[3])) return fail(error, "SVG size out of range");
            out.width = static_cast<long>(v[2] + 0.5f);
            out.height = static_cast<long>(v[3] + 0.5f);
            return true;
        }
    }
    return fail(error, "SVG has no usable width/height or viewBox");
}
}  // namespace

const char* pictureFormatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::PNG:
            return "PNG";
        case PictureFormat::JPEG:
            return "JPEG";
        case PictureFormat::GIF:
            return "GIF";
        case PictureFormat::BMP:
            return "BMP";
        case PictureFormat::SVG:
            return "SVG";
        case PictureFormat::Unknown:
            break;
    }
    return "";
}

bool probePictureHeader(std::string_view b, PictureHeader& out, std::string& error) {
    // Clears what an earlier call left behind; error, in contrast, is written only on failure.
    out = PictureHeader{};
    if (startsWith(b, std::string_view("\x89PNG\r\n\x1a\n", 8))) {
        out.format = PictureFormat::PNG;
        // The signature takes 8 bytes and the chunk length 4, so the chunk name is at 12 and the
        // two sizes at 16 and 20.
        if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return fail(error, "PNG without its IHDR header");
        out.width = be32(b, 16);
        out.height = be32(b, 20);
        return true;
    }
    if (startsWith(b, "GIF87a") || startsWith(b, "GIF89a")) {
        out.format = PictureFormat::GIF;
        return probeGif(b, out, error);
    }
    // The length is part of the recognition: shorter input beginning with "BM" goes on to the
    // tests below and is not reported as BMP.
    if (startsWith(b, "BM") && b.size() >= 26) {
        out.format = PictureFormat::BMP;
        out.width = le32(b, 18);
        out.height = std::labs(static_cast<long>(le32(b, 22)));  // negative: rows top first
        return true;
    }
    if (b.size() >= 4 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8) {
        out.format = PictureFormat::JPEG;
        return probeJpeg(b, out, error);
    }
    // Tried last because it matches anywhere, which allows an XML prolog or comments before the
    // root, while a binary picture that merely contains "<svg" has already been recognised.
    if (size_t svg = b.find("<svg"); svg != std::string_view::npos) {
        out.format = PictureFormat::SVG;
        return probeSvg(b, svg, out, error);
    }
    return fail(error, "not a PNG, JPEG, GIF, BMP or SVG picture");
}

}  // namespace zen
