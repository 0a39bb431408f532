// Full-screen backgrounds: a room (wall, skirting, floor) or the open air (sky and hills),
// with one kind of decoration, and the hall whose open door shows the street behind it.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Fill.h"
#include "tools/assetgen/Path.h"
#include "tools/assetgen/Shapes.h"
#include "tools/assetgen/ShapesParty.h"
#include "tools/assetgen/Style.h"

namespace assetgen {
namespace {

const Colour kWhite = Colour::rgb(0xffffff);
// Used for the small views: through the window, in the hall's picture and on the street's trees.
// The big hills take their green from the caller's look instead.
const Colour kGrass = Colour::rgb(0x7ccc5a);

// The wall meets the floor at 72 % of the height: the scenes stand people and tables there.
constexpr double kFloorAt = 0.72;

// Scenes work this out once from the whole picture and hand it down, so a small window or shelf is
// drawn with the same line weight as its surroundings.
double weight(const Rect& r) {
    return style::outlineWidth(r) * 0.8;
}

Path segment(Point a, Point b) {
    return Path().moveTo(a).lineTo(b);
}

// A fluffy cloud: overlapping puffs, one outline round them all, shaded pale underneath.
void cloud(Canvas& c, Point at, double size, double ol) {
    // Each row is x offset, y offset and radius in units of size. With size 100 the third puff
    // sits 30 right and 25 up with radius 80, so it reaches 105 above the centre; the whole cloud
    // spans from 140 left to 145 right.
    const double puffs[5][3] = {{-0.9, 0.15, 0.5},
                                {-0.35, -0.15, 0.7},
                                {0.3, -0.25, 0.8},
                                {0.9, 0.05, 0.55},
                                {0.0, 0.2, 0.6}};
    // All strokes come before all fills. The fills then cover the inner half of each doubled
    // stroke and the arcs that cross neighbouring puffs, which leaves about ol showing round the
    // outside. Stroking and filling puff by puff would leave lines inside the cloud.
    for (const auto& p : puffs) {
        c.stroke(Path::circle({at.x + p[0] * size, at.y + p[1] * size}, p[2] * size), ol * 2,
                 Colour::rgb(0x8ab8d8, 0.7f));
    }
    // One gradient in the cloud's own coordinates serves all five puffs, so their overlaps show no
    // seams. It ends at 0.8 of size, the lowest point of the lowest puff (0.2 + 0.6).
    Fill fill = Fill::linear({at.x, at.y - size}, {at.x, at.y + size * 0.8},
                             {{0.0, kWhite}, {0.6, kWhite}, {1.0, Colour::rgb(0xdcecf8)}});
    for (const auto& p : puffs)
        c.fill(Path::circle({at.x + p[0] * size, at.y + p[1] * size}, p[2] * size), fill);
}

// ---- rooms -------------------------------------------------------------------------------

enum class Paper { Plain, Stripes, Dots };

// Adds only the print, so the wall must already be filled; Plain draws nothing. It sets no clip of
// its own, and dots can fall past the edges of the rectangle, so a caller with a hole in its wall
// has to clip first.
void wallpaper(Canvas& c, const Rect& wallRect, const Colour& colour, Paper paper) {
    const Colour print = colour.darker(0.08f).withAlpha(0.35f);
    if (paper == Paper::Stripes) {
        // The wall is cut into 24 columns and the even ones are printed: a wall 1920 wide gets
        // twelve stripes of 80, the first flush with the left edge and the last column bare.
        const double step = wallRect.w / 24;
        for (int i = 0; i < 24; i += 2)
            c.fill(Path::rect({wallRect.x + i * step, wallRect.y, step, wallRect.h}), print);
    }
    if (paper == Paper::Dots) {
        // The spacing comes from the height and is used both ways, so the pattern stays even
        // whatever the width. A wall 720 high gives a step of 72 and ten rows, from y = 36 to y =
        // 684.
        const double step = wallRect.h / 10;
        int row = 0;
        for (double y = wallRect.y + step / 2; y < wallRect.y + wallRect.h; y += step, ++row) {
            // Odd rows start half a step in, which sets the dots diagonally. The loop runs up to
            // one step past the right edge, so neither kind of row stops short there.
            for (double x = wallRect.x + (row % 2 ? step / 2 : 0);
                 x < wallRect.x + wallRect.w + step; x += step)
                c.fill(Path::circle({x, y}, step * 0.09), print);
        }
    }
}

void wall(Canvas& c, const Rect& wallRect, const Colour& colour, Paper paper) {
    c.fill(Path::rect(wallRect), Fill::linear({0, wallRect.y}, {0, wallRect.y + wallRect.h},
                                              colour.lighter(0.35f), colour));
    wallpaper(c, wallRect, colour, paper);
}

// Takes the whole scene, not the wall. The board runs from 0.708 to 0.738 of the height and so
// straddles the line at 0.72; it must be drawn after both wall and floor to cover their join.
void skirting(Canvas& c, const Rect& r, const Colour& floor) {
    Rect board = r.sub(0, kFloorAt - 0.012, 1, 0.03);
    c.fill(Path::rect(board), Fill::linear({0, board.y}, {0, board.y + board.h},
                                           kWhite.mix(floor, 0.2f), kWhite.mix(floor, 0.45f)));
    c.stroke(segment({r.x, board.y}, {r.x + r.w, board.y}), 2, style::outlineColour(floor));
    c.stroke(segment({r.x, board.y + board.h}, {r.x + r.w, board.y + board.h}), 2,
             style::outlineColour(floor).withAlpha(0.6f));
}

// Wooden boards running across, their joints staggered from row to row.
void woodFloor(Canvas& c, const Rect& floor, const Colour& colour) {
    c.fill(Path::rect(floor), Fill::linear({0, floor.y}, {0, floor.y + floor.h},
                                           colour.darker(0.08f), colour.lighter(0.06f)));
    const int rows = 5;
    // The seed is fixed, so the same floor comes out on each run. The rows share one dice, and the
    // number of draws in a row depends on where its joints fall, so a change to one row also moves
    // the joints of those below it.
    Dice dice(21);
    for (int row = 0; row < rows; ++row) {
        double y0 = floor.py(static_cast<double>(row) / rows);
        double y1 = floor.py(static_cast<double>(row + 1) / rows);
        c.stroke(segment({floor.x, y1}, {floor.x + floor.w, y1}), 2, colour.darker(0.2f));
        // The first joint lies within the first fifth of the width and the next ones follow 22 to
        // 34 % further on. On a floor 1000 wide that is a start between 0 and 200, then boards 220
        // to 340 long.
        double x = floor.x + dice.between(0, floor.w * 0.2);
        while (x < floor.x + floor.w) {
            c.stroke(segment({x, y0 + 2}, {x, y1 - 2}), 2, colour.darker(0.16f));
            x += floor.w * dice.between(0.22, 0.34);
        }
        // A faint sheen over the top 30 % of the row, laid after the joints so that it passes over
        // them too.
        c.fill(Path::rect({floor.x, y0 + 2, floor.w, (y1 - y0) * 0.3}), kWhite.withAlpha(0.07f));
    }
}

// The skirting goes last because it overlaps both the wall above and the floor below.
void room(Canvas& c, const Rect& r, const Look& look, Paper paper) {
    wall(c, r.sub(0, 0, 1, kFloorAt), look.colour, paper);
    woodFloor(c, r.sub(0, kFloorAt, 1, 1 - kFloorAt), look.colour2);
    skirting(c, r, look.colour2);
}

// Two garlands from the top corners meeting high in the middle, kept in the top eighth so
// the scenes' own bunting and signs hang clear of them.
void buntingRow(Canvas& c, const Rect& r) {
    std::vector<Colour> colours;
    for (int i = 0; i < 6; ++i)
        colours.push_back(partyColour(i));
    const double top = r.py(0.012);
    // The outer ends lie 1 % beyond the picture's sides, so the garlands seem to come in from
    // outside it.
    garland(c, {r.px(-0.01), top}, {r.px(0.5), top}, r.h * 0.04, r.h * 0.07, colours);
    // Turns the order 0 1 2 3 4 5 into 3 4 5 0 1 2, so the second garland does not simply repeat
    // the first. The rotation needs at least three colours in the list.
    std::rotate(colours.begin(), colours.begin() + 3, colours.end());
    garland(c, {r.px(0.5), top}, {r.px(1.01), top}, r.h * 0.04, r.h * 0.07, colours);
    // Drawn last, to cover the point where the two garlands meet.
    style::body(c, Path::circle({r.px(0.5), top}, r.h * 0.012), Colour::rgb(0xffd84a), 2);
}

// The rectangle is the frame only; sill, curtains and rail reach outside it. In the room scene the
// frame spans 0.12 to 0.52 of the height, the rail starts near 0.084 and the sill ends at 0.54,
// still clear of the skirting. Keep that room free when moving the window.
void window(Canvas& c, const Rect& r, double ol) {
    Rect frame = r;
    Rect glass = r.inset(r.w * 0.06);
    style::raised(c, Path::roundRect(frame, r.w * 0.04), kWhite, ol);
    c.fill(Path::rect(glass), Fill::linear({0, glass.y}, {0, glass.y + glass.h},
                                           Colour::rgb(0x6cbcf8), Colour::rgb(0xd8f0ff)));
    // The hill is an ellipse centred just below the glass and wider than it, so without the clip
    // it would spill over the frame. The clip is popped before the glass outline and the bars,
    // which belong on top of the view.
    c.pushClip(Path::rect(glass));
    Point sun{glass.px(0.8), glass.py(0.22)};
    c.fill(Path::circle(sun, glass.w * 0.2),
           Fill::radial(sun, glass.w * 0.2, glass.w * 0.2,
                        {{0.0, Colour::rgb(0xfff6a0, 0.9f)}, {1.0, Colour::rgb(0xfff6a0, 0.0f)}}));
    style::body(c, Path::circle(sun, glass.w * 0.09), Colour::rgb(0xffd84a), ol * 0.8);
    cloud(c, {glass.px(0.3), glass.py(0.36)}, glass.w * 0.1, ol * 0.6);
    c.fill(Path::ellipse({glass.px(0.5), glass.py(1.05)}, glass.w * 0.7, glass.h * 0.2), kGrass);
    c.popClip();
    c.stroke(Path::rect(glass), ol, style::outlineColour(kWhite.darker(0.2f)));
    // Both bars take their thickness from the width, 5 % of it, so they match even when the window
    // is not square.
    style::body(c, Path::rect({r.px(0.5) - r.w * 0.025, glass.y, r.w * 0.05, glass.h}), kWhite,
                ol * 0.7);
    style::body(c, Path::rect({glass.x, r.py(0.5) - r.w * 0.025, glass.w, r.w * 0.05}), kWhite,
                ol * 0.7);
    Rect sill = {r.x - r.w * 0.08, r.y + r.h - r.h * 0.02, r.w * 1.16, r.h * 0.07};
    style::raised(c, Path::roundRect(sill, sill.h * 0.3), kWhite.darker(0.04f), ol);
    // Curtains gathered at the sides, tied back.
    const Colour curtain = Colour::rgb(0xff8fb0);
    // The side factor mirrors one set of numbers: positive offsets point away from the window. For
    // a window 100 wide with its left edge at 0, the left curtain's top runs from x = 12 to x =
    // -16 and its hem from -20 to -4.
    for (int side : {-1, 1}) {
        double edge = side < 0 ? r.x : r.x + r.w;
        Path drape;
        drape.moveTo({edge - side * r.w * 0.12, r.y - r.h * 0.06});
        drape.lineTo({edge + side * r.w * 0.16, r.y - r.h * 0.06});
        drape.quadTo({edge + side * r.w * 0.1, r.py(0.6)}, {edge + side * r.w * 0.2, r.py(1.0)});
        drape.lineTo({edge + side * r.w * 0.04, r.py(1.0)});
        drape.quadTo({edge + side * r.w * 0.02, r.py(0.6)},
                     {edge - side * r.w * 0.12, r.y + r.h * 0.3});
        drape.close();
        style::body(c, drape, curtain, ol);
        style::body(c,
                    Path::roundRect(
                        {edge + side * r.w * 0.06 - r.w * 0.05, r.py(0.56), r.w * 0.1, r.h * 0.05},
                        r.h * 0.02),
                    Colour::rgb(0xffd84a), ol * 0.7);
    }
    // Drawn after the curtains because its lower edge, 5.5 % of the height above the frame, just
    // covers their tops at 6 %.
    Rect rail{r.x - r.w * 0.18, r.y - r.h * 0.09, r.w * 1.36, r.h * 0.035};
    style::body(c, Path::roundRect(rail, rail.h / 2), Colour::rgb(0xc8905a), ol * 0.8);
}

// A kitchen: tiles behind the worktop, the worktop's edge and cupboards below. The wall
// above stays plain: the ingredients come and go there.
void kitchen(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    wall(c, r.sub(0, 0, 1, kFloorAt), look.colour, Paper::Plain);
    Rect tilesRect = r.sub(0, 0.36, 1, kFloorAt - 0.36);
    // A tile is a sixteenth of the picture height, so the band of 0.36 holds 5.76 rows. The sixth
    // row overshoots to 0.735, and the worktop, drawn last from 0.71 to 0.755, hides the excess.
    // Changing the tile size or the worktop means checking this overlap again.
    const double size = r.h * 0.0625;
    int row = 0;
    // Stopping one unit early keeps rounding from adding a further row for a sliver of leftover
    // height.
    for (double y = tilesRect.y; y < tilesRect.y + tilesRect.h - 1; y += size, ++row) {
        int column = 0;
        for (double x = tilesRect.x; x < tilesRect.x + tilesRect.w; x += size, ++column) {
            // Each tile is drawn 1.5 smaller on every side, so the wall colour shows through as
            // joints 3 wide.
            Rect tile{x + 1.5, y + 1.5, size - 3, size - 3};
            Colour colour =
                (row + column) % 2 ? look.colour.darker(0.05f) : look.colour.lighter(0.3f);
            c.fill(Path::roundRect(tile, size * 0.1), colour);
            c.fill(Path::roundRect(tile.sub(0.1, 0.08, 0.35, 0.14), size * 0.04),
                   kWhite.withAlpha(0.5f));
        }
    }
    c.fill(Path::rect(tilesRect),
           Fill::linear({0, tilesRect.y}, {0, tilesRect.y + tilesRect.h},
                        Colour::rgb(0x2a1a2a, 0.0f), Colour::rgb(0x2a1a2a, 0.08f)));
    Rect top = r.sub(0, kFloorAt - 0.01, 1, 0.045);
    // Starts at 0.755, exactly where the worktop ends; the two offsets have to change together.
    Rect doors = r.sub(0, kFloorAt + 0.035, 1, 1 - kFloorAt - 0.035);
    c.fill(Path::rect(doors), style::shade(look.colour2, doors));
    for (int i = 0; i < 6; ++i) {
        Rect door = doors.sub(i / 6.0 + 0.008, 0.08, 1 / 6.0 - 0.016, 0.84);
        style::body(c, Path::roundRect(door, r.h * 0.015), look.colour2.lighter(0.08f), ol);
        // Even doors carry the knob on the right and odd ones on the left, so doors 0 and 1, 2 and
        // 3, 4 and 5 read as pairs that open from the middle.
        double kx = i % 2 ? door.px(0.14) : door.px(0.86);
        style::body(c, Path::circle({kx, door.py(0.25)}, r.h * 0.01), Colour::rgb(0xf0e0c0),
                    ol * 0.6);
    }
    style::raised(c, Path::rect(top), look.colour2.lighter(0.3f), ol);
}

// Shelves of jars and pots (one or two), the jars filled with sweets.
void shelves(Canvas& c, const Rect& r, int rows, double ol) {
    const Colour wood = Colour::rgb(0xc8905a);
    for (int s = 0; s < rows; ++s) {
        // Boards lie at 0.3 and 0.65 of the area. The tallest jar with its lid takes just under
        // 0.2 of the height, so it fits in the 0.35 between boards. A third board would lie on the
        // area's bottom edge.
        double y = r.py(0.3 + s * 0.35);
        Rect board{r.x, y, r.w, r.h * 0.035};
        for (double fx : {0.08, 0.92}) {
            Path bracket = Path::polygon({{r.px(fx) - r.w * 0.012, y},
                                          {r.px(fx) + r.w * 0.012, y},
                                          {r.px(fx) + r.w * 0.004, y + r.h * 0.09},
                                          {r.px(fx) - r.w * 0.004, y + r.h * 0.09}});
            style::body(c, bracket, wood.darker(0.15f), ol);
        }
        for (int j = 0; j < 5; ++j) {
            double x = r.px(0.1 + j * 0.18);
            const Colour sweets = partyColour(j + s * 2);
            double h = r.h * (0.15 + ((j + s) % 3) * 0.02);
            Rect jar{x, y - h, r.w * 0.07, h};
            style::groundShadow(c, jar.px(0.5), y, jar.w * 0.6, r.h * 0.01);
            // Adding the shelf number shifts the pattern from board to board: the upper shelf has
            // its pot at place 2, the next one at places 1 and 4, so pots do not line up one above
            // the other.
            if ((j + s) % 3 == 2) {
                // A round pot with a lid instead of a jar.
                Rect pot{x - r.w * 0.005, y - h * 0.7, r.w * 0.08, h * 0.7};
                style::body(c, Path::roundRect(pot, pot.w * 0.3), sweets.lighter(0.15f), ol);
                style::body(c, Path::ellipse({pot.px(0.5), pot.y}, pot.w * 0.55, pot.h * 0.12),
                            sweets, ol);
                style::body(c, Path::circle({pot.px(0.5), pot.y - pot.h * 0.12}, pot.w * 0.1),
                            sweets.darker(0.1f), ol);
                continue;
            }
            Path glass = Path::roundRect(jar, jar.w * 0.25);
            c.fill(glass, Colour::rgb(0xeaf6ff, 0.75f));
            c.pushClip(glass);
            // The seed depends on place and shelf, so neighbouring jars differ yet each looks the
            // same on every run.
            Dice dice(static_cast<unsigned>(j * 7 + s));
            for (int k = 0; k < 14; ++k) {
                // Centres stay below the top third, which leaves the jar looking part empty. Near
                // the sides a sweet is wider than the space left to it, so the clip cuts it at the
                // glass.
                Point at{jar.px(dice.between(0.1, 0.9)), jar.py(dice.between(0.35, 0.95))};
                c.fill(Path::circle(at, jar.w * 0.14), partyColour(k + j).lighter(0.1f));
            }
            c.popClip();
            c.stroke(glass, ol, Colour::rgb(0x6a8aa8));
            c.fill(Path::roundRect(jar.sub(0.15, 0.12, 0.14, 0.7), jar.w * 0.05),
                   kWhite.withAlpha(0.55f));
            style::body(c,
                        Path::roundRect(
                            {jar.x - jar.w * 0.06, jar.y - r.h * 0.025, jar.w * 1.12, r.h * 0.035},
                            r.h * 0.01),
                        sweets, ol);
        }
        // The board comes after its brackets and jars, so it covers the bracket tops and gives the
        // jars a clean edge to stand on.
        style::raised(c, Path::roundRect(board, board.h * 0.3), wood, ol);
    }
}

// ---- the open air ------------------------------------------------------------------------

void sky(Canvas& c, const Rect& r, const Colour& top, const Colour& horizon) {
    // The fill goes 5 % below the horizon while the gradient ends on it. The strip beneath is
    // there for whatever is drawn over the horizon, so no gap opens under an uneven ridge.
    c.fill(Path::rect(r.sub(0, 0, 1, kFloorAt + 0.05)),
           Fill::linear({0, r.y}, {0, r.py(kFloorAt)}, top, horizon));
}

// Rolling hills from the horizon down, the far one paler.
void hills(Canvas& c, const Rect& r, const Colour& grass, double ol) {
    // One bump per 320 of width but at least three: 1920 gives six, 640 would give two and is
    // raised to three.
    const int bumps = std::max(3, static_cast<int>(r.w / 320));
    for (int layer = 0; layer < 2; ++layer) {
        double base = r.py(kFloorAt + layer * 0.06);
        double lift = r.h * (layer ? 0.03 : 0.05);
        std::vector<Point> ridge;
        // Points lie half a bump apart, valley on even i and crest on odd. The run starts at -1
        // and ends one past the last so that the ridge leaves the picture on both sides; -1 % 2 is
        // -1 in C++, which still counts as a crest.
        for (int i = -1; i <= bumps * 2 + 1; ++i) {
            // The near hill is moved a quarter of a bump sideways, so its crests do not sit right
            // under those of the far one.
            double x = r.px(static_cast<double>(i) / (bumps * 2)) + (layer ? r.w / (bumps * 4) : 0);
            ridge.push_back({x, base - (i % 2 ? lift : 0)});
        }
        Path hill = Path::smooth(ridge, false);
        hill.lineTo({r.x + r.w + r.w / bumps, r.y + r.h});
        hill.lineTo({r.x - r.w / bumps, r.y + r.h});
        hill.close();
        Colour colour = layer ? grass : grass.lighter(0.18f);
        c.fill(hill, Fill::linear({0, base - lift}, {0, r.y + r.h}, colour.lighter(0.1f),
                                  colour.darker(0.12f)));
        // Only the ridge is stroked, not the closed hill, whose sides and base would otherwise be
        // outlined as well.
        c.stroke(Path::smooth(ridge, false), ol, style::outlineColour(colour).withAlpha(0.6f));
    }
    Dice dice(8);
    const int flowers = static_cast<int>(r.w / 40);
    for (int i = 0; i < flowers; ++i) {
        // Flowers start at 0.82 of the height, below the near ridge's valleys at 0.78, so they
        // stand on grass. The braces matter: they fix left to right evaluation, so x always takes
        // the first draw and y the second.
        Point at{r.px(dice.next()), r.py(dice.between(kFloorAt + 0.1, 0.97))};
        const double s = r.h * dice.between(0.006, 0.01);
        for (int k = 0; k < 5; ++k) {
            // Five petals 72 degrees apart. At distance s with radius 0.75 s neighbours overlap,
            // and the yellow centre drawn afterwards closes the hollow between them.
            double a = k * 2 * 3.14159265358979 / 5;
            c.fill(Path::circle({at.x + s * std::cos(a), at.y + s * std::sin(a)}, s * 0.75),
                   i % 2 ? kWhite : partyColour(i).lighter(0.3f));
        }
        c.fill(Path::circle(at, s * 0.6), Colour::rgb(0xffd84a));
    }
}

void cloudySky(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    sky(c, r, look.colour.darker(0.08f), look.colour.lighter(0.55f));
    Dice dice(9);
    // One cloud per 220 of width, each in its own equal slot. At 1920 that is 8 slots of 240, and
    // the shift of up to 40 either way keeps them spread out. Below 220 the count is zero, the
    // loop is skipped and nothing divides by it.
    int count = static_cast<int>(r.w / 220);
    for (int i = 0; i < count; ++i) {
        double x = r.px((i + 0.5) / count) + dice.between(-40, 40);
        double y = r.py(dice.between(0.1, 0.3));
        cloud(c, {x, y}, r.h * dice.between(0.045, 0.06), ol);
    }
    hills(c, r, look.colour2, ol);
}

void starrySky(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    sky(c, r, look.colour.darker(0.18f), look.colour.lighter(0.3f));
    Dice dice(4);
    for (int i = 0; i < 40; ++i) {
        Point at{r.px(dice.next()), r.py(dice.between(0.03, 0.62))};
        // Star sizes are in canvas units and do not grow with the picture. The lowest centre is at
        // 0.62 of the height, above the far crests at 0.67.
        double outer = dice.between(6, 14);
        double turn = dice.between(0, 70);
        // Every fourth star gets a glow, painted first so that the star lies on top of it.
        if (i % 4 == 0) {
            c.fill(Path::circle(at, outer * 2.2),
                   Fill::radial(
                       at, outer * 2.2, outer * 2.2,
                       {{0.0, Colour::rgb(0xffffff, 0.5f)}, {1.0, Colour::rgb(0xffffff, 0.0f)}}));
        }
        Colour colour = i % 3 ? Colour::rgb(0xfff6c0) : Colour::rgb(0xffffff);
        style::body(c, Path::star(at, outer, outer * 0.48, 5, turn), colour, i % 2 ? ol * 0.5 : 0);
    }
    hills(c, r, look.colour2, ol);
}

// A row of little houses behind the pavement and the road: seen through the hall's door.
void street(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    sky(c, r, look.colour.darker(0.05f), look.colour.lighter(0.5f));
    cloud(c, {r.px(0.62), r.py(0.1)}, r.h * 0.04, ol);
    cloud(c, {r.px(0.86), r.py(0.16)}, r.h * 0.035, ol);
    for (int i = 0; i < 5; ++i) {
        // Odd houses start 0.04 lower and are 0.04 shorter, so all five stand on the line at 0.72:
        // 0.32 + 0.40 and 0.36 + 0.36.
        Rect house = r.sub(0.02 + i * 0.2, 0.32 + (i % 2) * 0.04, 0.16, 0.4 - (i % 2) * 0.04);
        Colour wallColour = partyColour(i).lighter(0.45f);
        Colour roof = partyColour(i + 3).darker(0.05f);
        Rect chimney{house.px(0.7), house.y - house.h * 0.3, house.w * 0.1, house.h * 0.2};
        // The chimney goes before the roof, which then covers its foot.
        style::body(c, Path::rect(chimney), Colour::rgb(0xc8705a), ol);
        style::body(c, Path::rect(house), wallColour, ol);
        Path roofPath;
        roofPath.moveTo({house.x - house.w * 0.08, house.y + 2});
        roofPath.quadTo({house.px(0.25), house.y - house.h * 0.12},
                        {house.px(0.5), house.y - house.h * 0.32});
        roofPath.quadTo({house.px(0.75), house.y - house.h * 0.12},
                        {house.x + house.w * 1.08, house.y + 2});
        roofPath.close();
        style::body(c, roofPath, roof, ol);
        for (double fx : {0.1, 0.58}) {
            Rect pane = house.sub(fx, 0.14, 0.32, 0.26);
            style::body(c, Path::roundRect(pane, pane.w * 0.1), Colour::rgb(0xfff6c0), ol);
            style::inkLine(c, segment({pane.px(0.5), pane.y}, {pane.px(0.5), pane.y + pane.h}),
                           Colour::rgb(0xfff6c0), ol * 0.7);
            style::inkLine(c, segment({pane.x, pane.py(0.5)}, {pane.x + pane.w, pane.py(0.5)}),
                           Colour::rgb(0xfff6c0), ol * 0.7);
        }
        Rect door = house.sub(0.36, 0.58, 0.28, 0.42);
        style::body(c, Path::roundRect(door, door.w * 0.4), roof.darker(0.1f), ol);
        c.fill(Path::circle({door.px(0.75), door.py(0.55)}, door.w * 0.08), Colour::rgb(0xffd84a));
        // A round tree between two houses.
        Point crown{r.px(0.2 + i * 0.2) - r.w * 0.02, r.py(0.6)};
        style::body(
            c, Path::rect({crown.x - r.w * 0.006, crown.y, r.w * 0.012, r.py(kFloorAt) - crown.y}),
            Colour::rgb(0x9a6a3a), ol);
        style::body(c, Path::circle(crown, r.w * 0.028), kGrass.darker(0.05f), ol);
    }
    // Pavement, kerb and road are stacked without gaps: 0.72 to 0.79, to 0.805, then to the
    // bottom. Each start repeats the heights above it, so a change to one strip has to be carried
    // into the next.
    Rect pavement = r.sub(0, kFloorAt, 1, 0.07);
    c.fill(Path::rect(pavement), style::shade(Colour::rgb(0xd8d4cc), pavement));
    for (int i = 0; i < 24; ++i) {
        double x = pavement.px(i / 24.0);
        c.stroke(segment({x, pavement.y}, {x, pavement.y + pavement.h}), 1.5,
                 Colour::rgb(0xb0aaa0));
    }
    Rect kerb = r.sub(0, kFloorAt + 0.07, 1, 0.015);
    c.fill(Path::rect(kerb), Colour::rgb(0xa09a90));
    Rect road = r.sub(0, kFloorAt + 0.085, 1, 1 - kFloorAt - 0.085);
    c.fill(Path::rect(road), style::shade(look.colour2, road));
    for (int i = 0; i < 8; ++i) {
        Rect dash = road.sub(i / 8.0 + 0.02, 0.45, 0.08, 0.06);
        c.fill(Path::roundRect(dash, dash.h / 2), kWhite.withAlpha(0.85f));
    }
}

// The look's first colour is the wall or sky, the second the floor, hills, cupboards or road. An
// unknown decor word is not an error: it gives the striped room with nothing in it.
void background(Canvas& c, const Rect& r, const Look& look) {
    const std::string& decor = look.word("decor");
    double ol = weight(r);
    if (decor == "clouds") {
        cloudySky(c, r, look);
    } else if (decor == "stars") {
        starrySky(c, r, look);
    } else if (decor == "street") {
        street(c, r, look);
    } else if (decor == "tiles") {
        kitchen(c, r, look);
    } else {
        room(c, r, look, decor == "window" ? Paper::Dots : Paper::Stripes);
        if (decor == "bunting")
            buntingRow(c, r);
        if (decor == "window")
            window(c, r.sub(0.36, 0.12, 0.26, 0.4), ol);
        // The shelf count is text. std::stoi throws if it does not begin with a number, and
        // nothing here catches that. Two shelves in this area land at 0.15 and 0.29 of the picture
        // height.
        if (decor == "shelves")
            shelves(c, r.sub(0.2, 0.03, 0.6, 0.4), std::stoi(look.word("shelves", "2")), ol);
    }
}

// The hall: a wall and a floor with an open door, through which the picture behind it
// (the street) shows; the door itself stands open against the wall on the right.
void doorway(Canvas& c, const Rect& r, const Look& look) {
    double ol = weight(r);
    // Reaches from 0.06 to 0.86 of the height, below the floor line at 0.72, so the hole has to be
    // cut from the wall and the floor separately. Nothing may be painted across it, or the picture
    // behind would be covered.
    Rect opening = r.sub(0.54, 0.06, 0.4, 0.8);
    Path hole = Path::rect(opening);
    Path wallPath = Path::rect(r.sub(0, 0, 1, kFloorAt));
    wallPath.moveTo({opening.x, opening.y})
        .lineTo({opening.x + opening.w, opening.y})
        .lineTo({opening.x + opening.w, r.py(kFloorAt)})
        .lineTo({opening.x, r.py(kFloorAt)})
        .close();
    // Under the even-odd rule the inner outline counts as outside whichever way it runs, so the
    // one path serves both as the wall's fill and as a clip.
    wallPath.evenOdd();
    Rect wallRect = r.sub(0, 0, 1, kFloorAt);
    c.fill(wallPath, Fill::linear({0, wallRect.y}, {0, wallRect.y + wallRect.h},
                                  look.colour.lighter(0.3f), look.colour));
    c.pushClip(wallPath);
    wallpaper(c, wallRect, look.colour, Paper::Dots);
    c.popClip();
    Path floorPath = Path::rect(r.sub(0, kFloorAt, 1, 1 - kFloorAt));
    floorPath.moveTo({opening.x, r.py(kFloorAt)})
        .lineTo({opening.x + opening.w, r.py(kFloorAt)})
        .lineTo({opening.x + opening.w, opening.y + opening.h})
        .lineTo({opening.x, opening.y + opening.h})
        .close();
    floorPath.evenOdd();
    // woodFloor fills its whole rectangle, so this clip alone keeps the boards out of the opening.
    c.pushClip(floorPath);
    woodFloor(c, r.sub(0, kFloorAt, 1, 1 - kFloorAt), look.colour2);
    c.popClip();
    Rect board = r.sub(0, kFloorAt - 0.012, 1, 0.03);
    // The wall's clip breaks the board at the opening and also ends it at the floor line, so only
    // the part from 0.708 to 0.72 shows.
    c.pushClip(wallPath);
    c.fill(Path::rect(board), kWhite.mix(look.colour2, 0.3f));
    c.popClip();
    // The open door, against the wall on the right of its frame.
    const Colour wood = look.colour2.darker(0.1f);
    const double frame = r.w * 0.016;
    // The edge away from the frame is taller at top and bottom than the hinged one, which makes
    // the leaf seem to swing towards the viewer. It begins where the frame's outer edge ends, at
    // 0.956 of the width.
    Path leaf = Path::polygon({{opening.x + opening.w + frame, opening.y - r.h * 0.01},
                               {r.px(0.995), opening.y - r.h * 0.05},
                               {r.px(0.995), opening.y + opening.h + r.h * 0.05},
                               {opening.x + opening.w + frame, opening.y + opening.h}});
    style::body(c, leaf, look.colour2.lighter(0.15f), ol);
    style::body(c, Path::circle({r.px(0.982), r.py(0.48)}, r.w * 0.007), Colour::rgb(0xffd84a),
                ol * 0.7);
    // The frame round the opening.
    Path frameOuter = Path::rect(
        {opening.x - frame, opening.y - frame, opening.w + frame * 2, opening.h + frame});
    frameOuter.moveTo({opening.x, opening.y})
        .lineTo({opening.x + opening.w, opening.y})
        .lineTo({opening.x + opening.w, opening.y + opening.h})
        .lineTo({opening.x, opening.y + opening.h})
        .close();
    frameOuter.evenOdd();
    c.shadow(frameOuter, Colour::rgb(0x2a1a2a, 0.3f), frame, frame * 0.3, frame * 0.3);
    c.fill(frameOuter, style::shade(wood, frameOuter.bounds()));
    c.stroke(frameOuter, ol, style::outlineColour(wood));
    c.stroke(hole, ol, style::outlineColour(wood));
    // A doormat in front of the door and a little framed picture on the wall.
    Rect mat = {opening.x + opening.w * 0.08, opening.y + opening.h + r.h * 0.015, opening.w * 0.84,
                r.h * 0.05};
    const Colour matColour = Colour::rgb(0xc0603a);
    Path matPath = Path::roundRect(mat, mat.h * 0.2);
    style::body(c, matPath, matColour, ol);
    // The stripes run the full height of the mat, so the clip trims them at its rounded corners.
    c.pushClip(matPath);
    for (int i = 1; i < 12; ++i) {
        double x = mat.px(i / 12.0);
        c.stroke(segment({x, mat.y}, {x, mat.y + mat.h}), ol * 0.8, matColour.darker(0.15f));
    }
    c.popClip();
    Rect picture = r.sub(0.345, 0.2, 0.12, 0.15);
    style::raised(c, Path::rect(picture), Colour::rgb(0xe8b060), ol);
    Rect art = picture.inset(picture.w * 0.1);
    c.fill(Path::rect(art),
           Fill::linear({0, art.y}, {0, art.y + art.h}, Colour::rgb(0xbfe8ff), kWhite));
    c.pushClip(Path::rect(art));
    c.fill(Path::ellipse({art.px(0.5), art.py(1.05)}, art.w * 0.7, art.h * 0.35), kGrass);
    c.popClip();
    style::body(c, Path::heart(art.sub(0.3, 0.18, 0.4, 0.45)), Colour::rgb(0xff5a6a), ol * 0.6);
    // Repeated over the finished art, because the hill's fill reaches right up to the picture's
    // edge.
    c.stroke(Path::rect(art), ol * 0.6, style::outlineColour(Colour::rgb(0xe8b060)));
}

}  // namespace

// The drawing functions above are local to this source, so these two names are the only way to
// reach them. The hall leaves its opening unpainted, so it has to be drawn over a background.
void addSceneShapes(ShapeTable& t) {
    t["background"] = background;
    t["doorway"] = doorway;
}

}  // namespace assetgen
