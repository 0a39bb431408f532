#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The promotion server's two text documents and the one way they are cut apart. The feed
// and both panels parse the stored copies with these functions, so all three read a
// document alike.
namespace promotion {

// Cuts `text` at every `marker`, left to right: the pieces before each marker, then what is
// left after the last one. Always at least one element; a text without the marker is its
// own remainder.
std::vector<std::string_view> cutAtMarker(std::string_view text, std::string_view marker);

// The part after the last `marker`, or the whole text when there is none.
std::string_view afterLast(std::string_view text, std::string_view marker);

inline constexpr std::size_t kTokenCount = 9;
inline constexpr std::size_t kAppIdCount = 4;

// "<ids>a,b,c,d</ids><img>URL</img>", with any text around it.
struct ExitRules {
    std::array<std::string, kTokenCount> exitTokens;
    std::array<std::string, kAppIdCount> exitAppIds;
    std::string exitImageUrl;
};

// Parses `document` over `previous`: the image URL stays as it was when the document has no
// "</img>". A document cut into more than nine tokens keeps the first nine.
ExitRules parseExitRules(std::string_view document, ExitRules previous);

// Nine "name=value" fields separated by "|".
struct ConfigDocument {
    std::array<std::string, kTokenCount> configFields;
    bool configSwitch1 = false;
    bool configSwitch2 = false;
    // Empty when the field is not a decimal integer: the stored value is kept then.
    std::optional<int> useCase;
    std::optional<int> load;
    std::optional<int> show;
    std::array<std::string, kAppIdCount> promoList;
    std::string thumbImageUrl;
    std::string configField7;
    std::string adImageUrl;
};

// Parses `document` over `previous`: without a "," in field 5, promoList slots 0 to 2 stay
// as they were. Fields after the ninth are ignored.
ConfigDocument parseConfig(std::string_view document, ConfigDocument previous);

// A whole decimal integer that fits an int, else nothing.
std::optional<int> parseDecimal(std::string_view text);

}  // namespace promotion
