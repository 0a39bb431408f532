#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/BlendMode.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleEmitter.h"

namespace engine {

class Random;
class Texture;

// A node that emits and draws particles: one texture, one blend mode, all particles
// in one draw. The simulation runs while the node is in the running scene.
class ParticleSystem : public Node {
  public:
    // Where living particles stay when the node moves.
    enum class PositionType {
        Free,      // in the world: a moving emitter leaves a trail
        Relative,  // follow the node's parent, not the node's own moves
        Grouped,   // move with the node
    };

    // From a particle-definition property list; the texture is looked for beside the
    // file, then through the search folders. A missing or broken file gives a system
    // that emits nothing (logged), so a scene never has to check.
    static std::shared_ptr<ParticleSystem> create(std::string_view plistFile);
    // Random choices come from the game's shared source, or from `random`, which must
    // outlive the system. A null texture draws plain squares.
    static std::shared_ptr<ParticleSystem> createWithDefinition(
        const ParticleDefinition& definition, std::shared_ptr<Texture> texture);
    static std::shared_ptr<ParticleSystem> createWithDefinition(
        const ParticleDefinition& definition, std::shared_ptr<Texture> texture, Random& random);

    ParticleSystem(const ParticleDefinition& definition, std::shared_ptr<Texture> texture,
                   Random& random);

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Stops emitting; particles already out live their life.
    void stopSystem();
    // Clears all particles and emits again from the start of the duration.
    void resetSystem();
    bool isActive() const { return emitter_.isActive(); }
    std::size_t getParticleCount() const { return emitter_.particleCount(); }
    const std::vector<Particle>& getParticles() const { return emitter_.particles(); }

    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    Texture* getTexture() const { return texture_.get(); }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }

    // Settings that apply to particles born from now on.
    void setStartSize(float points) { def().startSize = points; }
    float getStartSize() const { return emitter_.definition().startSize; }
    void setStartSizeVar(float points) { def().startSizeVariance = points; }
    float getStartSizeVar() const { return emitter_.definition().startSizeVariance; }
    // ParticleDefinition::kSameAsStart keeps each particle at its start size.
    void setEndSize(float points) { def().finishSize = points; }
    float getEndSize() const { return emitter_.definition().finishSize; }
    void setEndSizeVar(float points) { def().finishSizeVariance = points; }
    // Seconds of emission; ParticleDefinition::kForever emits until stopped.
    void setDuration(float seconds) { def().duration = seconds; }
    float getDuration() const { return emitter_.definition().duration; }
    void setLife(float seconds) { def().lifespan = seconds; }
    float getLife() const { return emitter_.definition().lifespan; }
    void setLifeVar(float seconds) { def().lifespanVariance = seconds; }
    void setPosVar(Vec2 points) { def().sourcePositionVariance = points; }
    Vec2 getPosVar() const { return emitter_.definition().sourcePositionVariance; }
    void setTotalParticles(int count) { emitter_.setMaxParticles(count); }
    int getTotalParticles() const { return emitter_.definition().maxParticles; }
    // Every other emitter setting.
    ParticleDefinition& definition() { return def(); }
    const ParticleDefinition& definition() const { return emitter_.definition(); }

  private:
    ParticleDefinition& def() { return emitter_.definition(); }
    // Where particles born now start, in the space their position type keeps them in.
    Vec2 currentOrigin() const;

    ParticleEmitter emitter_;
    std::shared_ptr<Texture> texture_;
    BlendMode blend_;
    PositionType positionType_ = PositionType::Free;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
