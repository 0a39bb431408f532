/*
 * Wraps a plain move or scaling in an elastic ease, which overshoots on the way but finishes on
 * the target.
 */
#include "game/activities/EasedMotion.h"

#include "engine/actions/Actions.h"

using namespace engine;

std::unique_ptr<Action> elasticMove(float seconds, Vec2 target) {
    return EaseElasticInOut::create(MoveTo::create(seconds, target));
}

std::unique_ptr<Action> elasticScale(float seconds, float scale) {
    return EaseElasticInOut::create(ScaleTo::create(seconds, scale));
}
