// Driving a shipped place as a player would, shared by the place benchmark and the Godot export:
// a toy on screen picked up by a finger.
#pragma once
#include <cmath>
#include <functional>

#include "bench/ShippedProject.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"

namespace benchproject {

// A toy on screen that the finger can pick up, held after this (the finger stays down at `at`);
// null if none answers.
inline Interactable* pickToy(zen::Runtime& rt, const std::function<void()>& frame, zen::Vec2& at) {
    zen::Camera* cam = zen::Camera::main();
    if (!cam) return nullptr;
    for (Interactable* toy : rt.findObjectsOfType<Interactable>()) {
        if (!toy->isAllowToDrag) continue;
        zen::Vec3 s = cam->worldToScreenPoint(toy->transform().position());
        if (s.x < 100 || s.x > kW - 100 || s.y < 100 || s.y > kH - 100) continue;
        rt.input().fingerDown(0, s.xy());
        frame();
        if (ItemMover::selectedItem.get() == &toy->gameObject()) {
            at = s.xy();
            return toy;
        }
        rt.input().fingerUp(0, s.xy());
        for (int i = 0; i < 10; ++i) frame();
    }
    return nullptr;
}

// Where the dragging finger is on frame `n` of a drag that picked its toy up at `at`: circles of
// 120 px.
inline zen::Vec2 dragFinger(zen::Vec2 at, long n) {
    float a = static_cast<float>(n) * 0.1f;
    return at + zen::Vec2{std::cos(a), std::sin(a)} * 120.0f;
}

}  // namespace benchproject
