// Names of an enum's values in scene data and dumps, declared once, right after the enum in its
// header, so every file that sees the enum sees its names too:
//
//   enum class SpriteDrawMode { Simple = 0, Sliced = 1 };
//   ZEN_ENUM_NAMES(SpriteDrawMode, {"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced})
//
// Use it in the enum's own namespace (for an enum inside a class, put `friend` before it).
// An enum without names reads and writes as its number.
#pragma once
#include <span>
#include <utility>

#define ZEN_ENUM_NAMES(E, ...)                                                           \
    [[maybe_unused]] inline std::span<const std::pair<const char*, E>> zenEnumNames(E) { \
        static constexpr std::pair<const char*, E> names[] = {__VA_ARGS__};              \
        return names;                                                                    \
    }
