/*
 * Turns what the engine reports into trace lines. Installing gives each engine service a lambda
 * that builds a TraceEvent and hands it to the one Trace; removing replaces those lambdas with
 * empty observers and takes the log sink out by its id. Captures take one more step: a file named
 * through ignoreCaptureInTrace is remembered until its capture is reported, and that report is
 * dropped.
 */
#include "game/desktop/TraceHooks.h"

#include <set>
#include <string>
#include <variant>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/net/Network.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingValue.h"
#include "engine/storage/SettingsStore.h"
#include "game/desktop/Trace.h"

namespace desktop {
namespace {

// The id addLogSink returned, needed to remove the sink; 0 while none is installed.
int logSinkId = 0;
// Files whose next capture report is to be skipped. Being a set, it holds a name once however
// often it is added, so two requests before a report hide only one.
std::set<std::string> runnerCaptures;

// Gives a new reference, which TraceEvent::json takes over. A string that is not valid UTF-8
// yields a null pointer here, and json writes that as a JSON null.
json_t* settingToJson(const engine::SettingValue& value) {
    return std::visit(
        [&](const auto& v) -> json_t* {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return json_boolean(v);
            } else if constexpr (std::is_same_v<T, int>) {
                return json_integer(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return json_stringn(v.data(), v.size());
            } else {
                // The shortest text that reads back as the stored number ("0.1", not
                // 0.10000000149011612 for a float).
                std::string text = engine::settingAsText(value);
                json_error_t error;
                // A bare number is neither an object nor an array, so the parser refuses it
                // without JSON_DECODE_ANY. Text that is not valid JSON ends as null instead of
                // losing the event.
                json_t* number = json_loads(text.c_str(), JSON_DECODE_ANY, &error);
                return number ? number : json_null();
            }
        },
        value);
}

}  // namespace

void installTraceHooks() {
    // The lambdas can keep this reference after the function returns, because the instance is a
    // static that lives until the program exits.
    Trace& trace = Trace::instance();

    engine::Director::getInstance()->setSceneObserver([&trace](engine::Scene* scene) {
        trace.write(TraceEvent("scene").str("name", scene->getName()));
    });

    logSinkId = engine::addLogSink([&trace](const engine::LogRecord& record) {
        TraceEvent event("log");
        event.str("text", record.text);
        // Records without a code get no "code" field at all, rather than an empty one.
        if (!record.code.empty()) {
            event.str("code", record.code);
        }
        trace.write(event);
    });

    engine::SettingsStore::getInstance().setObserver(
        [&trace](std::string_view key, const engine::SettingValue& value) {
            trace.write(TraceEvent("set").str("key", key).json("value", settingToJson(value)));
        });

    engine::AudioEngine::getInstance().setObserver([&trace](const engine::SoundStarted& sound) {
        // Only effects carry "loop"; a music line has just its path.
        if (sound.kind == engine::SoundStarted::Kind::Music) {
            trace.write(TraceEvent("music").str("path", sound.path));
        } else {
            trace.write(TraceEvent("effect").str("path", sound.path).boolean("loop", sound.loop));
        }
    });

    engine::UrlOpener::getInstance().setObserver(
        [&trace](const std::string& url) { trace.write(TraceEvent("url").str("url", url)); });

    engine::NetworkObserver network;
    network.httpStarted = [&trace](const std::string& url, const std::string& tag) {
        trace.write(TraceEvent("http").str("url", url).str("tag", tag));
    };
    network.httpFinished = [&trace](const std::string& url, int status) {
        trace.write(TraceEvent("http_done").str("url", url).integer("status", status));
    };
    network.downloadStarted = [&trace](const std::string& url, const std::string& file) {
        trace.write(TraceEvent("download").str("url", url).str("file", file));
    };
    network.downloadFinished = [&trace](const std::string& url, bool ok) {
        trace.write(TraceEvent("download_done").str("url", url).boolean("ok", ok));
    };
    engine::Network::setObserver(std::move(network));

    engine::ScreenCapture::getInstance().setObserver([&trace](const std::string& file, bool ok) {
        // Erasing is both the test and the clean-up: the entry is used up by one report,
        // successful or not, and a later capture to the same file is traced again. The file must
        // be registered under the same text the report uses.
        if (runnerCaptures.erase(file) > 0) {
            return;
        }
        trace.write(TraceEvent("capture").str("file", file).boolean("ok", ok));
    });
}

void ignoreCaptureInTrace(const std::string& file) {
    runnerCaptures.insert(file);
}

void removeTraceHooks() {
    engine::Director::getInstance()->setSceneObserver(nullptr);
    // Resetting the id lets this run twice, or without an install before it, and not remove a sink
    // that is no longer there.
    if (logSinkId) {
        engine::removeLogSink(logSinkId);
        logSinkId = 0;
    }
    engine::SettingsStore::getInstance().setObserver(nullptr);
    engine::AudioEngine::getInstance().setObserver(nullptr);
    engine::UrlOpener::getInstance().setObserver(nullptr);
    // An observer with four empty functions replaces the whole set at once.
    engine::Network::setObserver({});
    engine::ScreenCapture::getInstance().setObserver(nullptr);
}

}  // namespace desktop
