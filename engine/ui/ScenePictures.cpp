/*
 * Builds a scene's objects, draws them into a throwaway list and returns the textures that list
 * gathered. World renderers, UI graphics and extra pictures named by components all feed the same
 * list, which holds its own entries, so the objects can be destroyed before the result is filled.
 */
#include "engine/ui/ScenePictures.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIGraphic.h"

namespace zen {

namespace {

void collect(GameObject& g, std::vector<GameObject*>& out) {
    // An inactive object hides its whole subtree, so the walk stops here.
    if (!g.activeSelf()) return;
    out.push_back(&g);
    for (Transform* c : g.transform().children()) collect(c->gameObject(), out);
}

}  // namespace

std::vector<DrawTexture> scenePictures(int buildIndex) {
    Runtime& rt = Runtime::get();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(rt.buildList.size())) return {};
    const BuildEntry& entry = rt.buildList[static_cast<size_t>(buildIndex)];
    if (entry.reserved || entry.file.empty()) return {};
    SceneFile::Result loaded = SceneFile::load(entry.file, true);
    if (!loaded.ok) return {};

    std::vector<GameObject*> objects;
    for (GameObject* root : loaded.roots) collect(*root, objects);
    const Camera* camera = nullptr;
    for (GameObject* g : objects)
        if (const Camera* c = g->getComponent<Camera>(); c && c->enabled()) {
            // The first enabled camera is a fallback; a later one tagged MainCamera replaces it
            // and ends the search.
            if (!camera || g->tag == "MainCamera") camera = c;
            if (g->tag == "MainCamera") break;
        }

    DrawList list;
    // With no usable camera the world renderers are skipped, but UI and extra pictures are still
    // listed.
    if (camera && camera->orthographicSize > 0) {
        RenderView view = RenderSystem::viewOf(*camera);
        view.cull = false;
        for (GameObject* g : objects)
            for (const Renderer* r : g->getComponents<Renderer>()) r->draw(list, view);
    }
    const float height = static_cast<float>(Screen::height());
    for (GameObject* g : objects)
        for (const UIGraphic* ui : g->getComponents<UIGraphic>()) {
            UILayout layout = ui->layout();
            if (layout.valid) ui->draw(list, layout, height);
        }
    std::vector<DrawTexture> overlays;
    for (GameObject* g : objects)
        for (const Component* c : g->components()) c->screenPictures(overlays);
    for (const DrawTexture& t : overlays)
        if (!t.path.empty()) list.textureIndex(t.path, t.rasterScale);

    // From here on, objects and camera point at destroyed things and must not be used.
    for (GameObject* root : loaded.roots) rt.destroyImmediate(root);
    std::vector<DrawTexture> pictures;
    for (DrawTexture& t : list.textures)
        if (!t.path.empty()) pictures.push_back(std::move(t));
    return pictures;
}

}  // namespace zen
