// Settings values come back from a file any program can edit, and are read as whatever
// type the caller asks for. Any value must convert without undefined behaviour, a value
// written as text must read back as the same value, and a store must return what it was
// given.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/storage/SettingValue.h"
#include "engine/storage/SettingsStore.h"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The first byte picks the kind; numbers take their bits from the bytes that follow.
template <typename Number>
Number numberFrom(std::string_view bytes) {
    Number number{};
    std::memcpy(&number, bytes.data(), std::min(sizeof number, bytes.size()));
    return number;
}

engine::SettingValue valueFrom(std::uint8_t kind, std::string_view bytes) {
    switch (kind % 5) {
        case 0:
            return !bytes.empty() && (bytes.front() & 1) != 0;
        case 1:
            return numberFrom<int>(bytes);
        case 2:
            return numberFrom<float>(bytes);
        case 3:
            return numberFrom<double>(bytes);
        default:
            return std::string(bytes);
    }
}

template <typename Number>
bool sameNumber(Number a, Number b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool isNaN(const engine::SettingValue& value) {
    if (const auto* f = std::get_if<float>(&value)) {
        return std::isnan(*f);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return std::isnan(*d);
    }
    return false;
}

// Two different fallbacks tell a converted value from a refused one.
void checkTextReadsBack(const engine::SettingValue& value) {
    const engine::SettingValue text = engine::settingAsText(value);
    if (const auto* b = std::get_if<bool>(&value)) {
        require(engine::settingAsBool(text, false) == *b &&
                engine::settingAsBool(text, true) == *b);
    } else if (const auto* i = std::get_if<int>(&value)) {
        require(engine::settingAsInt(text, 0) == *i && engine::settingAsInt(text, 1) == *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        require(sameNumber(engine::settingAsFloat(text, 0.0F), *f) &&
                sameNumber(engine::settingAsFloat(text, 1.0F), *f));
    } else if (const auto* d = std::get_if<double>(&value)) {
        require(sameNumber(engine::settingAsDouble(text, 0.0), *d) &&
                sameNumber(engine::settingAsDouble(text, 1.0), *d));
    } else {
        require(std::get<std::string>(text) == std::get<std::string>(value));
    }
}

// Text that reads as a whole number reads as the same number when asked for a double.
void checkTextAsNumbers(const std::string& text) {
    const int asInt = engine::settingAsInt(text, 0);
    if (asInt == engine::settingAsInt(text, 1)) {
        require(engine::settingAsDouble(text, 0.5) == asInt);
        checkTextReadsBack(asInt);
    }
    const double asDouble = engine::settingAsDouble(text, 0.0);
    if (sameNumber(asDouble, engine::settingAsDouble(text, 1.0))) {
        checkTextReadsBack(asDouble);
    }
    const float asFloat = engine::settingAsFloat(text, 0.0F);
    if (sameNumber(asFloat, engine::settingAsFloat(text, 1.0F))) {
        checkTextReadsBack(asFloat);
    }
    engine::settingAsBool(text, false);
}

void checkConversions(const engine::SettingValue& value) {
    engine::settingAsBool(value, false);
    engine::settingAsInt(value, 0);
    engine::settingAsFloat(value, 0.0F);
    engine::settingAsDouble(value, 0.0);
    checkTextReadsBack(value);
    if (const auto* text = std::get_if<std::string>(&value)) {
        checkTextAsNumbers(*text);
    }
}

// One store for many inputs, since opening one costs more than the rest of a run; it
// starts afresh now and then so that the keys do not pile up. SQLite stores NaN as NULL,
// so a NaN is not expected to come back.
void checkStoreRoundTrip(std::string_view key, const engine::SettingValue& value) {
    constexpr unsigned kRunsPerStore = 4096;
    static engine::SettingsStore store;
    static unsigned runs = 0;
    if (runs++ % kRunsPerStore == 0) {
        store.openInMemory();
    }
    store.set(key, value);
    const auto stored = store.get(key);
    require(stored.has_value());
    if (!isNaN(value)) {
        require(*stored == value);
        require(store.getStringForKey(key) == engine::settingAsText(value));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

// Layout: kind byte, key length byte, key, value bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t keyLength = std::min<std::size_t>(data[1], rest.size());
    const auto key = rest.substr(0, keyLength);
    const auto value = valueFrom(data[0], rest.substr(keyLength));
    checkConversions(value);
    checkStoreRoundTrip(key, value);
    return 0;
}
