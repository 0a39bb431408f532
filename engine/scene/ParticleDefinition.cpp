/*
 * Turns the XML property list of a particle effect into a ParticleDefinition.
 * loadParticleDefinition fetches the text and hands it to parseParticleDefinition, which walks the
 * keys of the top dictionary and passes each one, with the element after it, to a Reader. The
 * Reader treats a few keys itself and looks up the rest in a table that maps a key to a float
 * field and a range. It writes into a definition that starts with its defaults, so a rejected
 * value leaves its field as it was, while an unusable document gives no definition at all.
 */
#include "engine/scene/ParticleDefinition.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

using Def = ParticleDefinition;

// Beyond this, positions and speeds are damage, not design: they would overflow while
// the particles move.
constexpr float kMagnitudeLimit = 1e6F;

// One plain number in the file: its key, a way to reach the float it fills, and the inclusive
// range it is clamped to. The field is a function rather than a member pointer because some
// targets lie inside a Vec2 or Color4F, which a single pointer to a float member of Def cannot
// name.
struct NumberKey {
    std::string name;
    std::function<float&(Def&)> field;
    float lo = -kMagnitudeLimit;
    float hi = kMagnitudeLimit;
};

// This helper and the three below return accessors that yield a reference, so the caller assigns
// straight into the definition it passes. They capture only member pointers, never a definition,
// which lets one table serve every parse.
std::function<float&(Def&)> member(float Def::*field) {
    return [field](Def& d) -> float& { return d.*field; };
}
std::function<float&(Def&)> vecX(Vec2 Def::*field) {
    return [field](Def& d) -> float& { return (d.*field).x; };
}
std::function<float&(Def&)> vecY(Vec2 Def::*field) {
    return [field](Def& d) -> float& { return (d.*field).y; };
}
std::function<float&(Def&)> channel(Color4F Def::*colour, float Color4F::*part) {
    return [colour, part](Def& d) -> float& { return (d.*colour).*part; };
}

// The radial and tangential variances each have two spellings that lead to the same field, so the
// one later in the file wins. Lifespan and start size may not go below 0; finish size may go down
// to -1 so that kSameAsStart gets through.
std::vector<NumberKey> numberKeys() {
    std::vector<NumberKey> keys = {
        {"particleLifespan", member(&Def::lifespan), 0},
        {"particleLifespanVariance", member(&Def::lifespanVariance)},
        {"startParticleSize", member(&Def::startSize), 0},
        {"startParticleSizeVariance", member(&Def::startSizeVariance)},
        {"finishParticleSize", member(&Def::finishSize), -1},
        {"finishParticleSizeVariance", member(&Def::finishSizeVariance)},
        {"angle", member(&Def::angle)},
        {"angleVariance", member(&Def::angleVariance)},
        {"rotationStart", member(&Def::rotationStart)},
        {"rotationStartVariance", member(&Def::rotationStartVariance)},
        {"rotationEnd", member(&Def::rotationEnd)},
        {"rotationEndVariance", member(&Def::rotationEndVariance)},
        {"sourcePositionx", vecX(&Def::sourcePosition)},
        {"sourcePositiony", vecY(&Def::sourcePosition)},
        {"sourcePositionVariancex", vecX(&Def::sourcePositionVariance)},
        {"sourcePositionVariancey", vecY(&Def::sourcePositionVariance)},
        {"gravityx", vecX(&Def::gravity)},
        {"gravityy", vecY(&Def::gravity)},
        {"speed", member(&Def::speed)},
        {"speedVariance", member(&Def::speedVariance)},
        {"radialAcceleration", member(&Def::radialAcceleration)},
        {"radialAccelVariance", member(&Def::radialAccelerationVariance)},
        {"radialAccelerationVariance", member(&Def::radialAccelerationVariance)},
        {"tangentialAcceleration", member(&Def::tangentialAcceleration)},
        {"tangentialAccelVariance", member(&Def::tangentialAccelerationVariance)},
        {"tangentialAccelerationVariance", member(&Def::tangentialAccelerationVariance)},
        {"maxRadius", member(&Def::maxRadius)},
        {"maxRadiusVariance", member(&Def::maxRadiusVariance)},
        {"minRadius", member(&Def::minRadius)},
        {"minRadiusVariance", member(&Def::minRadiusVariance)},
        {"rotatePerSecond", member(&Def::rotatePerSecond)},
        {"rotatePerSecondVariance", member(&Def::rotatePerSecondVariance)},
    };
    const std::pair<const char*, Color4F Def::*> colours[] = {
        {"startColor", &Def::startColor},
        {"startColorVariance", &Def::startColorVariance},
        {"finishColor", &Def::finishColor},
        {"finishColorVariance", &Def::finishColorVariance},
    };
    const std::pair<const char*, float Color4F::*> channels[] = {{"Red", &Color4F::r},
                                                                 {"Green", &Color4F::g},
                                                                 {"Blue", &Color4F::b},
                                                                 {"Alpha", &Color4F::a}};
    // Adds a key for each pairing of colour and channel, such as startColorRed or
    // finishColorVarianceAlpha, with the range 0 to 1.
    for (const auto& [prefix, colour] : colours) {
        for (const auto& [suffix, part] : channels) {
            keys.push_back({std::string(prefix) + suffix, channel(colour, part), 0, 1});
        }
    }
    return keys;
}

bool isBlendFactor(int value) {
    // GL_ZERO, GL_ONE and GL_SRC_COLOR .. GL_SRC_ALPHA_SATURATE.
    return value == Def::kBlendZero || value == Def::kBlendOne ||
           (value >= 0x0300 && value <= 0x0308);
}

// Accepts a number held in a real, integer or string element, so a string holding " 0.5 " reads as
// 0.5. Another element kind, text that is no number, an infinity or a NaN gives nullopt, so
// callers can compare and clamp the result without checking for NaN.
std::optional<double> numberOf(const pugi::xml_node& value) {
    const std::string_view kind = value.name();
    if (kind != "real" && kind != "integer" && kind != "string") {
        return std::nullopt;
    }
    std::string_view text = value.child_value();
    // The cast is needed because isspace is undefined for negative values other than EOF, and
    // bytes above 0x7F are negative where char is signed.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    const std::optional<double> number = doubleFromText(text);
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    return number;
}

// Applies one key at a time to a definition and logs the values it turns down. Its only state is
// the source name for those log lines, so no key depends on another having been read first.
class Reader {
  public:
    explicit Reader(std::string_view sourceName) : source_(sourceName) {}

    void read(std::string_view key, const pugi::xml_node& value, Def& def) {
        if (key == "textureFileName") {
            if (std::string_view(value.name()) != "string") {
                bad(key, "is not a string");
                return;
            }
            def.textureFileName = value.child_value();
            return;
        }
        // Neither key is stored. They return here without a log line, just as an unknown key does
        // after the table search.
        if (key == "textureImageData" || key == "configName") {
            return;
        }
        if (key == "maxParticles") {
            if (auto count = readClampedInt(key, value, 0, Def::kMaxParticlesLimit)) {
                def.maxParticles = *count;
            }
            return;
        }
        if (key == "duration") {
            // Lengths of -0.5 and -7 both become kForever. A positive one is capped at 1e9 seconds
            // before it is narrowed to float, and the cap is not logged.
            if (auto number = numberOf(value)) {
                // Every negative duration reads as "for ever", as editors mean it.
                def.duration = *number < 0 ? Def::kForever
                                           : static_cast<float>(std::min<double>(*number, 1e9));
            } else {
                bad(key, "is not a number");
            }
            return;
        }
        if (key == "emitterType") {
            auto number = numberOf(value);
            // Compared exactly before the cast, so 0.5 is reported instead of being cut down to 0
            // and taken for Gravity.
            if (number && (*number == 0 || *number == 1)) {
                def.emitterType = static_cast<Def::EmitterType>(static_cast<int>(*number));
            } else {
                bad(key, "is neither 0 (gravity) nor 1 (radius)");
            }
            return;
        }
        if (key == "blendFuncSource" || key == "blendFuncDestination") {
            readBlend(key, value,
                      key == "blendFuncSource" ? def.blendSource : def.blendDestination);
            return;
        }
        // Built by the first call that gets this far and shared by every Reader after that.
        static const std::vector<NumberKey> keys = numberKeys();
        const auto it = std::find_if(keys.begin(), keys.end(),
                                     [key](const NumberKey& k) { return key == k.name; });
        if (it == keys.end()) {
            return;
        }
        auto number = numberOf(value);
        if (!number) {
            bad(key, "is not a number");
            return;
        }
        // Clamping is done in double, before the narrowing, so 1e300 becomes the upper bound
        // instead of overflowing a float. The clamped value is still stored: a startColorRed of
        // 1.5 is logged and gives 1.
        const double clamped = std::clamp<double>(*number, it->lo, it->hi);
        if (clamped != *number) {
            bad(key, "is out of range and was clamped");
        }
        it->field(def) = static_cast<float>(clamped);
    }

  private:
    // Out of range is logged but still gives a value: 12000 for maxParticles becomes 10000. A
    // fraction inside the range is cut towards zero without a report, so 12.7 gives 12. The clamp
    // must come before the cast, since converting a double beyond the range of int is undefined.
    std::optional<int> readClampedInt(std::string_view key, const pugi::xml_node& value, int lo,
                                      int hi) {
        auto number = numberOf(value);
        if (!number) {
            bad(key, "is not a number");
            return std::nullopt;
        }
        if (*number < lo || *number > hi) {
            bad(key, "is out of range and was clamped");
        }
        return static_cast<int>(std::clamp<double>(*number, lo, hi));
    }

    // The magnitude is tested before the cast so that the conversion to int cannot overflow; the
    // tests stop at the first that fails. 770 is 0x0302 and is accepted, 770.5 is not, and a
    // refused value leaves `out` untouched.
    void readBlend(std::string_view key, const pugi::xml_node& value, int& out) {
        auto number = numberOf(value);
        if (!number || *number != std::floor(*number) || std::abs(*number) > 0xFFFF ||
            !isBlendFactor(static_cast<int>(*number))) {
            bad(key, "is not a blend factor");
            return;
        }
        out = static_cast<int>(*number);
    }

    void bad(std::string_view key, std::string_view problem) {
        logEvent("particle.bad_member",
                 source_ + ": \"" + std::string(key) + "\" " + std::string(problem));
    }

    std::string source_;
};

}  // namespace

// 100 particles with a lifespan of 4 give 25 births per second, which keeps a full pool level as
// old particles die. A lifespan of 0 gives a rate of 0 instead of a division by zero, and the
// emitter then produces nothing.
float ParticleDefinition::emissionRate() const {
    return lifespan > 0 ? static_cast<float>(maxParticles) / lifespan : 0;
}

std::optional<ParticleDefinition> parseParticleDefinition(std::string_view xml,
                                                          std::string_view sourceName) {
    pugi::xml_document doc;
    // The length is passed along, so the view need not end in a zero byte. pugixml parses a copy
    // of its own here, so the caller's text is not changed.
    const auto result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        logEvent("particle.bad_file",
                 std::string(sourceName) + ": not XML (" + result.description() + ")");
        return std::nullopt;
    }
    // A missing child comes back as an empty node that can itself be asked for children, so one
    // test covers both levels.
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        logEvent("particle.bad_file",
                 std::string(sourceName) + ": not a property list with a dictionary");
        return std::nullopt;
    }
    ParticleDefinition def;
    Reader reader(sourceName);
    // In a property list a key and its value are siblings. Stepping from key to key means that a
    // key without a value costs only itself, and the walk goes on with the next one.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        // Without this test, a key directly followed by another key would take that key's element
        // as its value.
        if (!value || std::string_view(value.name()) == "key") {
            logEvent("particle.bad_member",
                     std::string(sourceName) + ": \"" + key.child_value() + "\" has no value");
            continue;
        }
        reader.read(key.child_value(), value, def);
    }
    return def;
}

std::optional<ParticleDefinition> loadParticleDefinition(std::string_view file) {
    const auto text = FileUtils::getInstance().getStringFromFile(file);
    if (!text) {
        logEvent("particle.bad_file", std::string(file) + ": missing or unreadable");
        return std::nullopt;
    }
    return parseParticleDefinition(*text, file);
}

}  // namespace engine
