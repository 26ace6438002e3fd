#include "game/flow/LoadingScene.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "game/flow/GameManager.h"
#include "game/flow/NextSceneCalling.h"
#include "game/monetisation/KavoAdHandler.h"

using namespace zen;

ZEN_DEFINE_CLASS(LoadingScene) {
    b.field("fillBar", &LoadingScene::fillBar);
    b.field("loading", &LoadingScene::loading);
    b.field("loadingAd", &LoadingScene::loadingAd);
    b.method("FillBarFilling", &LoadingScene::FillBarFilling);
    b.method("ComplateLoading", &LoadingScene::ComplateLoading);
}

// Every other scene leads on to the loading scene: its pictures are made ready while the child
// plays, so opening it costs no rasterising.
ZEN_ON_RUN_START(prepareTheLoadingScene) {
    static const bool added = [] {
        Runtime::get().sceneLoaded.push_back([](const Scene& s) {
            if (s.buildIndex != NextSceneCalling::kLoadingScene)
                RenderSystem::get().prepareScene(NextSceneCalling::kLoadingScene);
        });
        return true;
    }();
    (void)added;
}

void LoadingScene::start() {
    GameManager& gm = GameManager::Instance();
    // Four seconds to make the next scene's pictures ready before it opens.
    RenderSystem::get().prepareScene(gm.sceneNumber);
    // The run's first loading scene still has the banner the ad start-up requested at home.
    if (gm.banner_Bool)
        KavoAdHandler::showBanner();
    else
        gm.banner_Bool = true;
    KavoAdHandler::showMREC();
    if (Platform::internetReachability() != NetworkReachability::NotReachable) {
        if (loadingAd) loadingAd->setEnabled(true);
        if (loading) loading->setEnabled(false);
    }
    FillBarFilling();
}

float LoadingScene::fill() const {
    return fillBar ? fillBar->fillAmount : 0.0f;
}

void LoadingScene::setFill(float v) {
    if (fillBar) fillBar->fillAmount = v;
}

void LoadingScene::FillBarFilling() {
    setFill(0);
    // The tween belongs to this behaviour, so it dies with the scene (and does not outlive a
    // missing bar: the timing of the scene change stays the same without one).
    Tweens::to<float>(
        this, [this] { return fill(); }, [this](float v) { setFill(v); }, 0.5f, 2.0f)
        .ease(Ease::Linear)
        .onComplete([this] {
            ComplateLoading();
            GameManager& gm = GameManager::Instance();
            if (gm.Ad)
                KavoAdHandler::showSuccessInterstitial();
            else
                gm.Ad = true;
        });
}

void LoadingScene::ComplateLoading() {
    Tweens::to<float>(
        this, [this] { return fill(); }, [this](float v) { setFill(v); }, 1.0f, 2.0f)
        .ease(Ease::Linear)
        .onComplete([] {
            KavoAdHandler::hideBanner();
            KavoAdHandler::hideMREC();
            int n = GameManager::Instance().sceneNumber;
            Log::info(std::to_string(n) + "SceneNumber");
            // A target that cannot load (a reserved slot, an index past the list) would leave the
            // child on a full bar for good: go home instead.
            if (!runtime().loadScene(n) && n != 0) {
                Log::error("LoadingScene: build index " + std::to_string(n) +
                           " cannot be loaded; going home");
                runtime().loadScene(0);
            }
        });
}
