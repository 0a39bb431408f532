/*
 * Builds the shared motions as engine actions: three functions only return an action for the
 * caller to run, while startEyeLoop starts its own loop on the scene and uses flicker within it.
 */
#include "game/activities/CharacterMotion.h"

#include "engine/actions/Actions.h"
#include "game/base/Animations.h"

using namespace engine;

std::unique_ptr<Action> walkIn(Vec2 target) {
    // The ease covers all 1.25 s, pause included: the slide begins at eased progress 0.2, about
    // 0.46 s in, and ends at 1.25 s.
    return EaseCubicActionInOut::create(
        Sequence::create(DelayTime::create(0.25f), MoveTo::create(1, target)));
}

std::unique_ptr<Action> headRocking() {
    return RepeatForever::create(Sequence::create(RotateBy::create(1, -2), RotateBy::create(1, 2),
                                                  RotateBy::create(1, 2), RotateBy::create(1, -2),
                                                  DelayTime::create(1)));
}

std::unique_ptr<Action> flicker(float shown, float hidden) {
    return RepeatForever::create(Sequence::create(FadeIn::create(0.2f), DelayTime::create(shown),
                                                  FadeOut::create(0.2f),
                                                  DelayTime::create(hidden)));
}

// The loop runs on the scene, so the eye's own stopAllActions ends a flutter without ending the
// loop. Both callbacks hold references, so the eye must live as long as the loop.
void startEyeLoop(Animations& scene, Node& eye) {
    auto flutter = CallFunc::create([&eye] {
        eye.stopAllActions();
        eye.setVisible(true);
        eye.runAction(flicker(0.1f, 0.1f));
    });
    auto blink = CallFunc::create([&scene, &eye] {
        eye.stopAllActions();
        scene.eyeBlink(&eye, 0.07f);
    });
    scene.runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(3), std::move(flutter), DelayTime::create(3), std::move(blink))));
}
