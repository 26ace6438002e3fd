// The draw order of a landed object from its world height: lower on the screen is drawn in
// front, one order step per 0.01 world units below the top of the background
// (MainScript.maxHeightFromCenter). Interactable, the farm plots and the scene saver all sort
// with these two functions so that a restored or planted object lands in the same order as a
// dropped one.
#pragma once

namespace zen {
class GameObject;
}

struct HeightSorting {
    // |trunc(maxHeightFromCenter × 100) − trunc(worldY × 100)|, both truncated toward zero;
    // saturates instead of overflowing for heights beyond any scene.
    static int orderAt(float worldY);

    // Every sprite renderer of `object` and its descendants (inactive ones included, hierarchy
    // order) goes to the sorting layer "Default"; the first one gets orderAt(object's world y)
    // and the others keep their offsets from it. Nothing happens to an object without sprites.
    static void applyFromFirst(zen::GameObject& object);
};
