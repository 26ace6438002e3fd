/*
 * Draws lines on a pad from the movement of a pen tip. update() gives the input to
 * dispatchPointerPhase, which works through Press, Move and Release. Move checks the tip against
 * the pad, begins a line with StartLine and sends later positions to AppendPoint. currentDot,
 * currentLine and dotGenerated describe the line in progress, and Release clears them so that the
 * next press can begin another. Pencils reach penColor through the static instance, which is set
 * in start().
 */
#include "game/core/DotManager.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/core/PointerPhase.h"

using namespace zen;

DotManager* DotManager::instance = nullptr;

ZEN_DEFINE_CLASS(DotManager) {
    b.field("dot", &DotManager::dot);
    b.state("currentDot", &DotManager::currentDot);
    b.state("currentLine", &DotManager::currentLine);
    b.state("dotGenerated", &DotManager::dotGenerated);
    b.state("dotStartingPosition", &DotManager::dotStartingPosition);
    b.field("stickypad", &DotManager::stickypad);
    b.field("pointerToPoint", &DotManager::pointerToPoint);
    b.field("currentSortingOrder", &DotManager::currentSortingOrder);
    b.state("location", &DotManager::location);
    b.state("myCamera", &DotManager::myCamera);
    b.state("selectedItem", &DotManager::selectedItem);
    b.state("stop", &DotManager::stop);
    b.state("previousPosition", &DotManager::previousPosition);
    b.field("penColor", &DotManager::penColor);
}

ZEN_ON_RESET(DotManager_statics) {
    DotManager::instance = nullptr;
}

void DotManager::start() {
    myCamera = Camera::main();
    instance = this;
}

void DotManager::onDestroy() {
    // Another DotManager may have started since and taken over the pointer, which must then stay.
    if (instance == this) instance = nullptr;
}

void DotManager::update() {
    dispatchPointerPhase(*this, Runtime::get().input());
}

void DotManager::Press() {
    Camera* cam = myCamera.get();
    if (!cam) return;
    location = cam->screenToWorldPoint(Runtime::get().input().mousePosition());
    location.z = 0;
}

void DotManager::Move() {
    Camera* cam = myCamera.get();
    if (!cam) return;
    location = cam->screenToWorldPoint(Runtime::get().input().mousePosition());
    location.z = 0;
    Transform* tip = pointerToPoint.get();
    Collider2D* pad = stickypad.get();
    if (!tip || !pad) return;
    Vec3 tipWorld = tip->position();
    // The test uses the collider's bounding box, depth included, not its exact outline.
    if (pad->bounds().contains3D(tipWorld)) {
        if (!dotGenerated) {
            StartLine();
            // StartLine has already used this tip position for the first vertex, so nothing is
            // appended in this step.
            return;
        }
    } else if (!currentDot.get()) {
        return;
    }
    AppendPoint(tipWorld);
}

void DotManager::StartLine() {
    const Template* t = dot.get();
    Transform* tip = pointerToPoint.get();
    Collider2D* pad = stickypad.get();
    if (!t || !tip || !pad) return;
    // Set before the copy is made, so a failed copy is not tried again until Release. A missing
    // template, tip or pad returns earlier and is tried again on the next Move.
    dotGenerated = true;
    // Makes room before adding, so the list never passes 64 entries. Lines destroyed elsewhere
    // still count until they reach the front.
    while (static_cast<int>(lines_.size()) >= kMaxLines) {
        if (GameObject* old = lines_.front().get()) Runtime::get().destroy(old);
        lines_.pop_front();
    }
    GameObject* copy = instantiate(*t, &pad->transform());
    if (!copy) return;
    copy->transform().setLocalPosition({0, 0, 0});
    lines_.emplace_back(copy);
    currentDot = copy;
    if (Renderer* r = copy->getComponent<Renderer>()) {
        if (auto* line = dynamic_cast<LineRenderer*>(r)) line->materialColor = penColor;
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) sprite->color = penColor;
    }
    currentLine = copy->getComponent<LineRenderer>();
    LineRenderer* line = currentLine.get();
    if (!line) return;
    // Vertex 0 must exist before it is set; a template line that already has points keeps the
    // others.
    if (line->positionCount() < 1) line->setPositionCount(1);
    // The first vertex is the tip's local position, the later ones world positions.
    line->setPosition(0, tip->localPosition());
    // Stored as a world position because AppendPoint compares it with world positions.
    lastTip_ = tip->position();
    line->sortingOrder = currentSortingOrder;
    currentSortingOrder = currentSortingOrder + 1;
}

void DotManager::AppendPoint(Vec3 world) {
    LineRenderer* line = currentLine.get();
    if (!line) return;
    // A finger held still adds nothing.
    if (world == lastTip_) return;
    lastTip_ = world;
    // Dropping a block keeps the costly shift rare: a full line goes from 16384 points to 15360,
    // so the next drop comes 1024 points later.
    if (line->positionCount() >= kMaxPointsPerLine)
        line->positions.erase(line->positions.begin(), line->positions.begin() + kDropPoints);
    line->positions.push_back(world);
}

void DotManager::Release() {
    stop = false;
    currentDot = nullptr;
    currentLine = nullptr;
    dotGenerated = false;
}
