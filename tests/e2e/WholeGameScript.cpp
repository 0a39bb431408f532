#include "WholeGameScript.h"

#include <cstdio>

namespace e2e {
namespace {

struct Point {
    double x;
    double y;
};

// Writes the script scene by scene. Times are given from the start of the scene being
// played; a press that leaves it starts the next scene 0.25 s later, at the next frame.
class ChainWriter {
  public:
    explicit ChainWriter(std::filesystem::path shots) : shots_(std::move(shots)) {}

    // From the main menu on, a scene point (x, y) shows at (x, y * squeeze) on the screen.
    void squeezeBelow(int bannerHeight) { squeeze_ = 1.0 - bannerHeight / 640.0; }
    void sceneStartsAt(double seconds) { start_ = seconds; }

    void tap(double at, Point p) { line(at, "tap %.1f %.1f", p.x, p.y * squeeze_); }
    void drag(double at, Point from, Point to, double seconds) {
        line(at, "drag %.1f %.1f %.1f %.1f %.2f", from.x, from.y * squeeze_, to.x, to.y * squeeze_,
             seconds);
    }
    void screenshot(double at, const char* name) {
        if (!shots_.empty()) {
            text_ += std::to_string(start_ + at) + " screenshot " + (shots_ / name).string() + "\n";
        }
    }
    // A button that changes the scene.
    void leave(double at, Point button) {
        tap(at, button);
        start_ += at + kLeaveDelay + kFrame;
    }
    void quit(double at) { line(at, "quit"); }

    const std::string& text() const { return text_; }

  private:
    static constexpr double kLeaveDelay = 0.25;
    static constexpr double kFrame = 1.0 / 30;

    template <class... Args>
    void line(double at, const char* format, Args... args) {
        char command[128];
        std::snprintf(command, sizeof command, format, args...);
        char timed[160];
        std::snprintf(timed, sizeof timed, "%.3f %s\n", start_ + at, command);
        text_ += timed;
    }

    std::filesystem::path shots_;
    std::string text_;
    double start_ = 0;
    double squeeze_ = 1;
};

// Every activity holds its buttons under the loading screen for its first 6.2 s; the
// first tap of each comes after that.

void birthdayCard(ChainWriter& play) {
    play.screenshot(5.4, "1-card-start.png");
    play.tap(5.5, {97, 185.5});  // the card in the box
    play.tap(9.0, {108, 439});   // the ringing phone
    play.screenshot(11.0, "1-card-call.png");
    play.screenshot(16.0, "1-card.png");
    play.leave(17.0, {170, 560});
}

void cakeMixing(ChainWriter& play) {
    play.screenshot(6.2, "2-mixing-start.png");
    play.tap(6.3, {60, 548.5});    // bowl
    play.tap(6.9, {61.5, 437.5});  // egg
    play.tap(7.8, {60, 319});      // sugar
    play.tap(9.9, {61.5, 212.5});  // juice
    play.tap(12.0, {61.5, 95.5});  // milk
    play.screenshot(13.0, "2-mixing-milk.png");
    play.tap(15.1, {60, 319});   // the oven, risen into the tray
    play.tap(17.0, {614, 183});  // the oven's start button
    play.screenshot(21.5, "2-mixing.png");
    play.leave(22.0, {872, 80});
}

// The picker's thumbnails, once its panel rests at (900, 320): the first page, top down.
constexpr Point kSecondThumbnail{903, 340};

void cakeLayering(ChainWriter& play) {
    play.screenshot(6.4, "3-layering-start.png");
    play.tap(6.5, {73.5, 539.5});  // plate
    play.tap(7.5, {72, 419.5});    // the cake picker
    play.tap(8.5, kSecondThumbnail);
    play.tap(9.5, {72, 296.5});                   // cream
    play.drag(10.5, {72, 175}, {420, 300}, 0.5);  // the piping tube onto the cake
    play.screenshot(15.0, "3-layering-piping.png");
    play.drag(21.0, {70.5, 64}, {268, 325}, 0.5);  // the strawberry on top
    play.screenshot(25.0, "3-layering.png");
    play.leave(25.5, {705, 560});
}

void secondTier(ChainWriter& play) {
    play.screenshot(6.4, "4-tier-start.png");
    play.tap(6.5, {73.5, 539.5});  // the base
    play.tap(7.8, {72, 419.5});    // the layer picker
    play.tap(8.8, kSecondThumbnail);
    play.tap(9.8, {72, 296.5});                   // cream
    play.drag(11.2, {72, 175}, {453, 202}, 0.5);  // the decoration tube onto the cake
    play.screenshot(16.0, "4-tier-piping.png");
    play.tap(21.5, {72, 59.5});  // the white ring
    play.tap(24.0, {70.5, 60});  // chocolate, risen into the tray
    play.tap(26.0, {70.5, 60});  // the topper in the last slot
    play.screenshot(30.0, "4-tier.png");
    play.leave(30.5, {215, 440});
}

void cakeDecoration(ChainWriter& play) {
    play.screenshot(6.4, "5-decoration-start.png");
    play.tap(6.5, {69, 536.5});  // the first tray of decorations
    const Point decorations[] = {{900, 484}, {897, 393}, {895.5, 329}, {915, 226.5},
                                 {897, 114}, {897, 373}, {900, 137}};
    double at = 8.2;
    for (Point decoration : decorations) {
        play.tap(at, decoration);
        at += 0.6;
    }
    play.screenshot(at, "5-decoration-first-tray.png");
    play.tap(at, {69, 416.5});       // the second tray
    play.tap(at + 0.9, {897, 373});  // top candles
    play.tap(at + 1.5, {930, 237});  // the bunting
    play.screenshot(at + 5.5, "5-decoration.png");
    play.leave(at + 6.0, {200, 400});
}

void balloonPump(ChainWriter& play) {
    play.screenshot(6.4, "6-balloons-start.png");
    play.screenshot(13.0, "6-balloons-pumping.png");
    for (double at : {6.5, 9.5, 12.0, 14.5}) {
        play.tap(at, {435, 167});
    }
    play.screenshot(22.5, "6-balloons.png");
    play.leave(23.0, {870, 560});
}

void cakeDelivery(ChainWriter& play) {
    play.screenshot(6.4, "7-delivery-start.png");
    play.tap(6.5, {60, 414});  // the ringing phone
    play.screenshot(9.0, "7-delivery-call.png");
    play.tap(12.5, {660, 298.5});  // the cake in the delivery man's hands
    play.screenshot(14.5, "7-delivery.png");
    play.leave(15.0, {525, 540});
}

constexpr Point kKnife{519, 70};

void partyTable(ChainWriter& play, bool lastLoop) {
    play.screenshot(6.4, "8-party-start.png");
    double at = 6.5;
    for (Point button : {Point{58, 70}, Point{178, 70}, Point{292, 70}, Point{414, 70}, kKnife}) {
        play.tap(at, button);
        at += 0.3;
    }
    play.screenshot(at + 1.5, "8-party-cutting.png");
    play.drag(at + 3.5, {468, 204}, {140, 470}, 0.5);  // slice 1 to the first child
    play.drag(at + 4.5, {608, 202}, {210, 460}, 0.5);  // slice 2 to the second child
    play.screenshot(at + 6.0, "8-party-end.png");
    if (!lastLoop) {
        play.leave(at + 6.5, {740, 540});  // refresh: the card again
        return;
    }
    play.leave(at + 6.5, {700, 420});  // the camera; the capture waits for one frame
}

void snapshot(ChainWriter& play) {
    play.screenshot(1.5, "9-snapshot.png");
    play.tap(2.0, {344, 110});  // save
    play.quit(4.0);
}

}  // namespace

std::string wholeGameScript(const WholeGameOptions& options) {
    ChainWriter play(options.screenshots);
    play.tap(10, {834, 145});  // play: the selection comes 1 s later
    play.squeezeBelow(options.bannerHeight);
    play.sceneStartsAt(14.5);
    play.tap(-0.5, {880, 60});  // next without a choice starts the birthday card
    for (int loop = 1; loop <= options.loops; ++loop) {
        birthdayCard(play);
        cakeMixing(play);
        cakeLayering(play);
        secondTier(play);
        cakeDecoration(play);
        balloonPump(play);
        cakeDelivery(play);
        partyTable(play, loop == options.loops);
    }
    snapshot(play);
    return play.text();
}

}  // namespace e2e
