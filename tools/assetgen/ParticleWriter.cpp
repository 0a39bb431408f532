/*
 * Writes a particle emitter property list from a manifest entry. writeParticle fills a map with
 * the defaults, lays the entry's attributes over it, then writes the keys in the order of the
 * defaults list. That list is also the set of accepted keys, beside textureFileName, blend and the
 * colour shorthands, so a new emitter key has to be added there. The entry is checked in full
 * before the file is opened.
 */
#include "tools/assetgen/ParticleWriter.h"

#include <fstream>
#include <map>
#include <stdexcept>

#include "tools/assetgen/Colour.h"
#include "tools/assetgen/Plist.h"

namespace assetgen {
namespace {

constexpr long kSrcAlpha = 770;          // GL_SRC_ALPHA
constexpr long kOneMinusSrcAlpha = 771;  // GL_ONE_MINUS_SRC_ALPHA
constexpr long kOne = 1;                 // GL_ONE: additive, for glowing sparks

// Every emitter key with its default: a quiet gravity emitter of white particles.
const std::vector<std::pair<std::string, double>>& defaults() {
    static const std::vector<std::pair<std::string, double>> kDefaults = {
        {"emitterType", 0},
        {"maxParticles", 50},
        {"duration", -1},
        {"particleLifespan", 1},
        {"particleLifespanVariance", 0},
        {"startParticleSize", 20},
        {"startParticleSizeVariance", 0},
        {"finishParticleSize", 10},
        {"finishParticleSizeVariance", 0},
        {"speed", 100},
        {"speedVariance", 0},
        {"angle", 90},
        {"angleVariance", 0},
        {"gravityx", 0},
        {"gravityy", 0},
        {"sourcePositionx", 0},
        {"sourcePositiony", 0},
        {"sourcePositionVariancex", 0},
        {"sourcePositionVariancey", 0},
        {"radialAcceleration", 0},
        {"radialAccelVariance", 0},
        {"tangentialAcceleration", 0},
        {"tangentialAccelVariance", 0},
        {"maxRadius", 100},
        {"maxRadiusVariance", 0},
        {"minRadius", 0},
        {"minRadiusVariance", 0},
        {"rotatePerSecond", 0},
        {"rotatePerSecondVariance", 0},
        {"rotationStart", 0},
        {"rotationStartVariance", 0},
        {"rotationEnd", 0},
        {"rotationEndVariance", 0},
        {"startColorRed", 1},
        {"startColorGreen", 1},
        {"startColorBlue", 1},
        {"startColorAlpha", 1},
        {"startColorVarianceRed", 0},
        {"startColorVarianceGreen", 0},
        {"startColorVarianceBlue", 0},
        {"startColorVarianceAlpha", 0},
        {"finishColorRed", 1},
        {"finishColorGreen", 1},
        {"finishColorBlue", 1},
        {"finishColorAlpha", 0},
        {"finishColorVarianceRed", 0},
        {"finishColorVarianceGreen", 0},
        {"finishColorVarianceBlue", 0},
        {"finishColorVarianceAlpha", 0},
        {"blendFuncSource", kSrcAlpha},
        {"blendFuncDestination", kOneMinusSrcAlpha},
    };
    return kDefaults;
}

// These keys are written as integers and the rest as reals; a fraction is cut, so
// maxParticles=50.9 becomes 50.
bool isIntegerKey(const std::string& key) {
    return key == "emitterType" || key == "maxParticles" || key == "blendFuncSource" ||
           key == "blendFuncDestination";
}

// Each name stands for four keys: finishColor sets finishColorRed, finishColorGreen,
// finishColorBlue and finishColorAlpha.
const char* const kColourKeys[] = {"startColor", "startColorVariance", "finishColor",
                                   "finishColorVariance"};

[[noreturn]] void fail(const ManifestEntry& entry, const std::string& what) {
    throw std::runtime_error("manifest line " + std::to_string(entry.line) + " (" + entry.path +
                             "): " + what);
}

}  // namespace

void writeParticle(const ManifestEntry& entry, const std::string& file) {
    std::map<std::string, double> values(defaults().begin(), defaults().end());
    // attrs is sorted by key, so a shorthand comes before the longer keys it sets: startColor is
    // applied first and startColorAlpha=0.5 then overrides its alpha. In the same way
    // blendFuncDestination overrides blend.
    for (const auto& [key, text] : entry.attrs) {
        if (key == "textureFileName")
            continue;
        try {
            if (key == "blend") {
                if (text != "additive" && text != "normal")
                    fail(entry, "blend is additive or normal");
                // Only the destination factor changes, to 1 for additive or 771 for normal; the
                // source factor keeps its default of 770 or the entry's own value.
                values["blendFuncDestination"] = text == "additive" ? kOne : kOneMinusSrcAlpha;
                continue;
            }
            // A flag is needed because continue in the inner loop moves on only to the next
            // prefix.
            bool colourKey = false;
            for (const char* prefix : kColourKeys) {
                if (key != prefix)
                    continue;
                Colour c = Colour::parse(text);
                values[key + "Red"] = c.r;
                values[key + "Green"] = c.g;
                values[key + "Blue"] = c.b;
                values[key + "Alpha"] = c.a;
                colourKey = true;
            }
            if (colourKey)
                continue;
            // Checked before the assignment, as operator[] would otherwise add the unknown key
            // silently.
            if (values.count(key) == 0)
                fail(entry, "unknown emitter key " + key);
            values[key] = std::stod(text);
        } catch (const std::invalid_argument&) {
            // speed=fast ends here, because std::stod finds no number. The runtime_error thrown by
            // fail inside the try is not an invalid_argument and passes through.
            fail(entry, "bad value for " + key + ": " + text);
        }
    }
    if (entry.attr("textureFileName").empty())
        fail(entry, "a particle file needs textureFileName");
    std::vector<PlistEntry> dict;
    for (const auto& [key, fallback] : defaults()) {
        double v = values[key];
        dict.push_back({key, isIntegerKey(key) ? PlistValue::ofInteger(static_cast<long>(v))
                                               : PlistValue::ofReal(v)});
    }
    dict.push_back({"textureFileName", PlistValue::ofString(entry.attr("textureFileName"))});
    std::ofstream out(file, std::ios::binary);
    out << plistDocument(PlistValue::ofDict(dict));
    // A file that could not be opened leaves the stream failed, so this one test covers it after
    // the write.
    if (!out)
        fail(entry, "cannot write " + file);
}

}  // namespace assetgen
