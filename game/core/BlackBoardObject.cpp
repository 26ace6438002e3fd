/*
 * Slides notepads over a board with the pointer. start() looks up the camera, measures the board's
 * sprite and, if getAutoChilds is set, replaces the notepad list with the board's children.
 * update() gives each frame's input to dispatchPointerPhase, which works through Press, Move and
 * Release. Press chooses a notepad and stores how far it lies from the pointer, Move places it
 * from that offset, and Release clears the choice. CameraController::stop is shared with the
 * camera's panning code.
 */
#include "game/core/BlackBoardObject.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/core/CameraController.h"
#include "game/core/PointerPhase.h"

using namespace zen;

ZEN_DEFINE_CLASS(BlackBoardObject) {
    b.field("getAutoChilds", &BlackBoardObject::getAutoChilds);
    b.field("arrayOfNotepads", &BlackBoardObject::arrayOfNotepads);
    b.state("movementArea", &BlackBoardObject::movementArea);
    b.state("height", &BlackBoardObject::height);
    b.state("width", &BlackBoardObject::width);
    b.state("myCamera", &BlackBoardObject::myCamera);
    b.state("location", &BlackBoardObject::location);
    b.state("selectedItem", &BlackBoardObject::selectedItem);
    b.state("stop", &BlackBoardObject::stop);
    b.state("previousPosition", &BlackBoardObject::previousPosition);
    b.state("offset", &BlackBoardObject::offset);
    b.state("curScreenPoint", &BlackBoardObject::curScreenPoint);
    b.state("curPosition", &BlackBoardObject::curPosition);
}

void BlackBoardObject::start() {
    myCamera = Camera::main();
    movementArea = getComponent<SpriteRenderer>();
    if (SpriteRenderer* sr = movementArea.get()) {
        Vec3 size = sr->bounds().size();
        // Half sizes let Move measure its limits from the board's position: a sprite 8 wide gives
        // width 4, so x may go 4 to either side.
        width = size.x / 2;
        height = size.y / 2;
    }
    if (getAutoChilds) {
        arrayOfNotepads.clear();
        for (Transform* c : transform().children()) arrayOfNotepads.emplace_back(&c->gameObject());
    }
}

void BlackBoardObject::update() {
    dispatchPointerPhase(*this, Runtime::get().input());
}

void BlackBoardObject::Press() {
    Camera* cam = myCamera.get();
    if (!cam) return;
    Vec3 pointer = Runtime::get().input().mousePosition();
    location = cam->screenToWorldPoint(pointer);
    // contains3D also compares depth, so the point is moved to the z = 0 plane before the test.
    location.z = 0;
    for (const Ref<GameObject>& pad : arrayOfNotepads) {
        GameObject* g = pad.get();
        SpriteRenderer* sr = g ? g->getComponent<SpriteRenderer>() : nullptr;
        if (!sr || !sr->bounds().contains3D(location)) continue;
        CameraController::stop = true;
        stop = true;
        selectedItem = g;
        // Keeps the grabbed spot under the pointer instead of making the pivot jump to it. The
        // conversion uses z 0 exactly as Move does, so the camera's depth cancels out and the
        // notepad keeps its own z.
        offset = g->transform().position() - cam->screenToWorldPoint({pointer.x, pointer.y, 0});
        return;
    }
}

void BlackBoardObject::Move() {
    GameObject* pad = selectedItem.get();
    Camera* cam = myCamera.get();
    if (!pad || !cam) return;
    Vec3 pointer = Runtime::get().input().mousePosition();
    curScreenPoint = {pointer.x, pointer.y, 0};
    curPosition = cam->screenToWorldPoint(curScreenPoint) + offset;
    // Lower bound first: a board lower than its margin still gives a defined place.
    Vec3 board = transform().position();
    curPosition.x = clampLowFirst(curPosition.x, board.x - width, board.x + width);
    // With height 3 and the 0.6 margin, y runs from 2.4 below the board's position to 3 above it.
    curPosition.y = clampLowFirst(curPosition.y, board.y - (height - kBottomMargin), board.y + height);
    pad->transform().setPosition(curPosition);
}

void BlackBoardObject::Release() {
    // `stop` too: a notepad destroyed mid-move must not leave the camera frozen.
    if (!selectedItem.get() && !stop) return;
    CameraController::stop = false;
    selectedItem = nullptr;
    stop = false;
}
