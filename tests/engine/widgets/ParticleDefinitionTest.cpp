/*
 * Checks how particle settings are read from property list text into a ParticleDefinition. The
 * tests build documents with plistText() and real(), parse them, and compare fields with expected
 * values while a LogRecorder counts reports. Two levels of failure are kept apart: a bad member
 * leaves a usable definition and logs particle.bad_member, while a document of the wrong shape
 * gives no definition and logs particle.bad_file. Each recorder is created just before the parsing
 * it watches, so its count belongs to that step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PlistText.h"
#include "engine/scene/ParticleDefinition.h"
#include "support/RenderTestKit.h"

namespace engine::test {
namespace {

using Def = ParticleDefinition;

// One document carries many keys at once, with values that differ from one another where possible,
// so that a key stored in the wrong field shows up. Keys with no field to fill, such as
// someEditorKey, must pass without a report.
TEST(ParticleDefinition, ReadsTheUsualEmitterKeys) {
    const std::string xml = plistText({
        {"maxParticles", "<integer>40</integer>"},
        {"duration", real(-1)},
        {"particleLifespan", real(2.5)},
        {"particleLifespanVariance", real(0.5)},
        {"startParticleSize", real(30)},
        {"startParticleSizeVariance", real(4)},
        {"finishParticleSize", real(-1)},
        {"speed", real(120)},
        {"angle", real(270)},
        {"gravityx", real(5)},
        {"gravityy", real(-300)},
        {"sourcePositionx", real(480)},
        {"sourcePositionVariancey", real(12)},
        {"emitterType", "<integer>1</integer>"},
        {"maxRadius", real(90)},
        {"minRadius", real(10)},
        {"rotatePerSecond", real(45)},
        {"radialAcceleration", real(-20)},
        {"tangentialAccelVariance", real(3)},
        {"startColorRed", real(0.25)},
        {"finishColorAlpha", real(0.5)},
        {"startColorVarianceBlue", real(0.1)},
        {"rotationEnd", real(360)},
        {"blendFuncSource", "<integer>1</integer>"},
        {"blendFuncDestination", "<integer>1</integer>"},
        {"textureFileName", "<string>heart.png</string>"},
        {"textureImageData", "<string>H4sIAAAA</string>"},
        {"someEditorKey", "<true/>"},
    });
    rendertest::LogRecorder log;
    const auto def = parseParticleDefinition(xml, "test.plist");
    ASSERT_TRUE(def);
    // Zero reports also means that the two -1 values are accepted as special markers: a duration
    // of -1 reads as kForever and a finish size of -1 as kSameAsStart.
    EXPECT_EQ(log.count("particle.bad_member"), 0);

    // The getter returns float for every row, so integers and enums are cast and share one
    // comparison with the real fields. The key is just the label printed on failure.
    struct Expect {
        const char* key;
        std::function<float(const Def&)> get;
        float value;
    };
    // The last row has no entry in the document: startColorGreen is left out, so the field must
    // keep its default of 1.
    const std::vector<Expect> expected = {
        {"maxParticles", [](const Def& d) { return static_cast<float>(d.maxParticles); }, 40},
        {"duration", [](const Def& d) { return d.duration; }, Def::kForever},
        {"particleLifespan", [](const Def& d) { return d.lifespan; }, 2.5F},
        {"particleLifespanVariance", [](const Def& d) { return d.lifespanVariance; }, 0.5F},
        {"startParticleSize", [](const Def& d) { return d.startSize; }, 30},
        {"startParticleSizeVariance", [](const Def& d) { return d.startSizeVariance; }, 4},
        {"finishParticleSize", [](const Def& d) { return d.finishSize; }, Def::kSameAsStart},
        {"speed", [](const Def& d) { return d.speed; }, 120},
        {"angle", [](const Def& d) { return d.angle; }, 270},
        {"gravityx", [](const Def& d) { return d.gravity.x; }, 5},
        {"gravityy", [](const Def& d) { return d.gravity.y; }, -300},
        {"sourcePositionx", [](const Def& d) { return d.sourcePosition.x; }, 480},
        {"sourcePositionVariancey", [](const Def& d) { return d.sourcePositionVariance.y; }, 12},
        {"emitterType", [](const Def& d) { return static_cast<float>(d.emitterType); }, 1},
        {"maxRadius", [](const Def& d) { return d.maxRadius; }, 90},
        {"minRadius", [](const Def& d) { return d.minRadius; }, 10},
        {"rotatePerSecond", [](const Def& d) { return d.rotatePerSecond; }, 45},
        {"radialAcceleration", [](const Def& d) { return d.radialAcceleration; }, -20},
        {"tangentialAccelVariance", [](const Def& d) { return d.tangentialAccelerationVariance; },
         3},
        {"startColorRed", [](const Def& d) { return d.startColor.r; }, 0.25F},
        {"finishColorAlpha", [](const Def& d) { return d.finishColor.a; }, 0.5F},
        {"startColorVarianceBlue", [](const Def& d) { return d.startColorVariance.b; }, 0.1F},
        {"rotationEnd", [](const Def& d) { return d.rotationEnd; }, 360},
        {"blendFuncSource", [](const Def& d) { return static_cast<float>(d.blendSource); }, 1},
        {"blendFuncDestination",
         [](const Def& d) { return static_cast<float>(d.blendDestination); }, 1},
        {"startColorGreen (default)", [](const Def& d) { return d.startColor.g; }, 1},
    };
    for (const auto& e : expected) {
        EXPECT_FLOAT_EQ(e.get(*def), e.value) << e.key;
    }
    EXPECT_EQ(def->textureFileName, "heart.png");
    // The rate is derived from two fields: 40 particles over a life of 2.5 s make 16 births a
    // second.
    EXPECT_FLOAT_EQ(def->emissionRate(), 16);
}

// Each document has a single faulty entry and must still parse. Values of the wrong kind, or
// naming something that does not exist, fall back, while numbers outside a range are clamped: a
// life of -3 becomes 0 and a colour of 7 becomes 1. Either way exactly one report is expected.
TEST(ParticleDefinition, BadValuesKeepTheirDefaultsOrAreClampedAndAreReported) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
        std::function<bool(const Def&)> holds;
    };
    // The lambdas below hold a reference to this object, so it must be declared before the table
    // and outlive it. Comparing with it keeps the cases valid if a default changes.
    const Def defaults;
    // Three rows need care. The empty value makes plistText() write a key directly followed by the
    // closing dict tag. The value 12abc starts with a valid number, so a parser that stops at the
    // first bad character would wrongly accept 12. The value 1e400 is well formed but beyond the
    // range of a double, and must end as 0 instead of infinity.
    const std::vector<Case> cases = {
        {"text for a number",
         {{"speed", "<string>fast</string>"}},
         [&](const Def& d) { return d.speed == defaults.speed; }},
        {"a number that does not end",
         {{"angle", "<real>12abc</real>"}},
         [&](const Def& d) { return d.angle == defaults.angle; }},
        {"a dictionary for a number",
         {{"particleLifespan", "<dict/>"}},
         [&](const Def& d) { return d.lifespan == defaults.lifespan; }},
        {"a number for the texture",
         {{"textureFileName", "<integer>3</integer>"}},
         [](const Def& d) { return d.textureFileName.empty(); }},
        {"a key without a value",
         {{"speed", ""}},
         [&](const Def& d) { return d.speed == defaults.speed; }},
        {"an emitter type that does not exist",
         {{"emitterType", "<integer>7</integer>"}},
         [](const Def& d) { return d.emitterType == Def::EmitterType::Gravity; }},
        {"a blend factor that does not exist",
         {{"blendFuncSource", "<integer>12345</integer>"}},
         [&](const Def& d) { return d.blendSource == defaults.blendSource; }},
        {"a billion particles",
         {{"maxParticles", "<integer>1000000000</integer>"}},
         [](const Def& d) { return d.maxParticles == Def::kMaxParticlesLimit; }},
        {"a negative life",
         {{"particleLifespan", real(-3)}},
         [](const Def& d) { return d.lifespan == 0; }},
        {"a colour above 1",
         {{"startColorRed", real(7)}},
         [](const Def& d) { return d.startColor.r == 1; }},
        {"an infinite gravity",
         {{"gravityy", "<real>1e400</real>"}},
         [](const Def& d) { return d.gravity.y == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rendertest::LogRecorder log;
        const auto def = parseParticleDefinition(plistText(c.entries), "bad.plist");
        ASSERT_TRUE(def);
        EXPECT_TRUE(c.holds(*def));
        EXPECT_EQ(log.count("particle.bad_member"), 1);
    }
}

TEST(ParticleDefinition, DocumentsThatAreNotEmitterListsGiveNothing) {
    // The documents fail at different depths: no text, no XML, a list root that is an array, a
    // dictionary without the plist element around it, and XML that breaks off before its closing
    // tags.
    const std::vector<std::string> documents = {
        "",
        "not xml at all",
        "<plist><array/></plist>",
        "<dict><key>speed</key><real>1</real></dict>",
        "<plist><dict><key>speed</key>",
    };
    for (const auto& text : documents) {
        SCOPED_TRACE(text);
        rendertest::LogRecorder log;
        EXPECT_FALSE(parseParticleDefinition(text, "junk.plist"));
        EXPECT_EQ(log.count("particle.bad_file"), 1);
    }
    // A new recorder, since those in the loop are gone. A file that cannot be opened is reported
    // under the same name as one that cannot be parsed.
    rendertest::LogRecorder log;
    EXPECT_FALSE(loadParticleDefinition("/no/such/file.plist"));
    EXPECT_EQ(log.count("particle.bad_file"), 1);
}

}  // namespace
}  // namespace engine::test
