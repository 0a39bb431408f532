/*
 * Puts an emitter into the node tree: create builds a system from a particle file and its texture,
 * update feeds the emitter the current origin, and draw turns the living particles into one batch
 * of quads. currentOrigin ties the last two together: it gives birth points in a space chosen by
 * the position type, and draw compares them with the present origin in that same space. Corners
 * are worked out in node space and handed to the renderer in world space.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0F;

// Particle files name their texture relative to their own folder; many packs also keep
// textures in a shared folder, so the search folders are the second place to look.
std::shared_ptr<Texture> textureBeside(std::string_view plistFile, const std::string& name) {
    if (name.empty()) {
        logEvent("particle.no_texture",
                 std::string(plistFile) + ": no textureFileName; particles draw as squares");
        return nullptr;
    }
    const std::string folder = std::filesystem::path(plistFile).parent_path().string();
    // For fx/fire.plist naming spark.png, fx/spark.png is tried first. A plist path without a
    // folder part goes straight to the plain name.
    if (!folder.empty()) {
        const std::string beside = folder + "/" + name;
        // Checked before loading, so that a texture missing beside the file falls through to the
        // search folders.
        if (!FileUtils::getInstance().fullPathForFilename(beside).empty()) {
            return TextureCache::getInstance().addImage(beside);
        }
    }
    return TextureCache::getInstance().addImage(name);
}

// The clamp comes first because a value outside 0 to 1, even by a rounding error from ageing,
// would not fit the byte. 0.5 gives 128.
std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0F, 1.0F) * 255.0F));
}

}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystem::create(std::string_view plistFile) {
    auto definition = loadParticleDefinition(plistFile);
    if (!definition) {
        // An unreadable file still gives a node, so the caller need not handle a null result for
        // it. With a pool of 0 the emission rate is 0 and nothing is drawn.
        ParticleDefinition silent;
        silent.maxParticles = 0;
        return createWithDefinition(silent, nullptr);
    }
    auto system =
        createWithDefinition(*definition, textureBeside(plistFile, definition->textureFileName));
    // Only this path applies the file's source position; createWithDefinition leaves placing the
    // node to its caller.
    system->setPosition(definition->sourcePosition);
    return system;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithDefinition(
    const ParticleDefinition& definition, std::shared_ptr<Texture> texture) {
    return createWithDefinition(definition, std::move(texture), Random::getInstance());
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithDefinition(
    const ParticleDefinition& definition, std::shared_ptr<Texture> texture, Random& random) {
    return makeNode<ParticleSystem>(definition, std::move(texture), random);
}

ParticleSystem::ParticleSystem(const ParticleDefinition& definition,
                               std::shared_ptr<Texture> texture, Random& random)
    : emitter_(definition, random),
      texture_(std::move(texture)),
      blend_(blendModeFromGl(static_cast<std::uint32_t>(definition.blendSource),
                             static_cast<std::uint32_t>(definition.blendDestination))) {}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Free gives the node's origin in world space and Relative its position within the parent. Grouped
// gives a constant zero, so particles move along with the node.
Vec2 ParticleSystem::currentOrigin() const {
    switch (positionType_) {
        case PositionType::Free:
            return getNodeToWorldTransform().apply(Vec2());
        case PositionType::Relative:
            return getPosition();
        case PositionType::Grouped:
            break;
    }
    return {};
}

void ParticleSystem::update(float dt) {
    emitter_.update(dt, currentOrigin());
}

void ParticleSystem::stopSystem() {
    emitter_.stop();
}

void ParticleSystem::resetSystem() {
    emitter_.reset();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const auto& particles = emitter_.particles();
    if (particles.empty()) {
        return;
    }
    // Each particle's centre in node space: its offset from where it was born, moved by
    // how far the birth point is from where the node is now.
    const Vec2 now = currentOrigin();
    const AffineTransform worldToNode = nodeToWorld.inverted();
    const float opacity = static_cast<float>(getOpacity()) / 255.0F;

    // The buffers are members that are cleared rather than created anew, so their memory can be
    // reused by the next draw.
    vertices_.clear();
    indices_.clear();
    vertices_.reserve(particles.size() * 4);
    indices_.reserve(particles.size() * 6);
    for (const auto& p : particles) {
        Vec2 centre = p.position;
        // In Free mode, a particle born with the node at world (10, 0) is shifted by (-20, 0) once
        // an unrotated, unscaled node has reached (30, 0), so it stays put in the world.
        // Subtracting two transformed points cancels the translation and keeps only rotation and
        // scale. Grouped needs no shift.
        if (positionType_ == PositionType::Free) {
            centre += worldToNode.apply(p.birthOrigin) - worldToNode.apply(now);
        } else if (positionType_ == PositionType::Relative) {
            centre += p.birthOrigin - now;
        }
        const Color4B colour{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                             toByte(p.color.a * opacity)};
        const float half = p.size / 2;
        // Clockwise degrees, as node rotation.
        const float c = std::cos(-p.rotation * kRadiansPerDegree);
        const float s = std::sin(-p.rotation * kRadiansPerDegree);
        // Turns a corner about the particle's centre, then takes it to world space. v runs against
        // y, so the corners at -half in y get v = 1.
        auto corner = [&](float x, float y, float u, float v) {
            const Vec2 local(centre.x + x * c - y * s, centre.y + x * s + y * c);
            vertices_.push_back({nodeToWorld.apply(local), colour, {u, v}});
        };
        // Must be read before the four corners are added. The second particle starts at 4 and
        // gives the triangles 4, 5, 6 and 6, 5, 7, which share the edge from 5 to 6.
        const int first = static_cast<int>(vertices_.size());
        corner(-half, -half, 0, 1);
        corner(half, -half, 1, 1);
        corner(-half, half, 0, 0);
        corner(half, half, 1, 0);
        indices_.insert(indices_.end(),
                        {first, first + 1, first + 2, first + 2, first + 1, first + 3});
    }
    // The whole system goes out in one call with one texture and blend mode. The texture pointer
    // may be null, as it is when the file names none.
    renderer.drawTriangles(texture_.get(), vertices_, indices_, blend_, getGlobalZOrder());
}

}  // namespace engine
