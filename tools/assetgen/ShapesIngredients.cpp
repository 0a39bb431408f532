// The mixing bowl and its ingredients: eggs whole, cracked and open, the yolk, a bag and a
// heap of sugar, a bottle of juice, a carton of milk and what they pour.
#include "tools/assetgen/ShapesIngredients.h"

#include <cmath>

#include "tools/assetgen/FoodStyle.h"
#include "tools/assetgen/Style.h"

namespace assetgen {
namespace {

// Draws cooking ingredients and a mixing bowl as vector shapes on a canvas. Callers reach the
// drawing functions through the table filled at the end, where a string key maps to a function
// taking a canvas, a box and a look. Positions are mostly fractions of the box, so a shape scales
// with it, and the look supplies the colours, label and tilt. Parts are painted back to front, so
// the order of calls decides what covers what. Rotations and clips are pushed onto the canvas and
// must be popped again before the function returns.
const Colour kWhite = Colour::rgb(0xffffff);

// Four curves run from the top centre down the right side and back up the left, with mirrored
// control points. The side joints sit at 0.66 of the height, which puts the broad end at the
// bottom.
Path eggOutline(const Rect& r) {
    Path p;
    p.moveTo({r.px(0.5), r.py(0.03)});
    p.curveTo({r.px(0.8), r.py(0.03)}, {r.px(0.97), r.py(0.5)}, {r.px(0.95), r.py(0.66)});
    p.curveTo({r.px(0.92), r.py(0.9)}, {r.px(0.72), r.py(0.97)}, {r.px(0.5), r.py(0.97)});
    p.curveTo({r.px(0.28), r.py(0.97)}, {r.px(0.08), r.py(0.9)}, {r.px(0.05), r.py(0.66)});
    p.curveTo({r.px(0.03), r.py(0.5)}, {r.px(0.2), r.py(0.03)}, {r.px(0.5), r.py(0.03)});
    return p.close();
}

void egg(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    // Shrinking the box by the line width leaves room for the outline inside r.
    const Rect e = r.inset(line);
    // The shadow goes down first so that the shell covers its upper part.
    style::groundShadow(c, e.px(0.5), e.py(0.95), e.w * 0.4, e.h * 0.06);
    style::body(c, eggOutline(e), look.colour, line);
    food::shine(c, {e.px(0.36), e.py(0.3)}, e.w * 0.12, e.h * 0.14, 0.8f);
}

// A zigzag crack across the middle of the egg.
std::vector<Point> crack(const Rect& r) {
    // Both the crack line and the torn rim of a half shell come from these points, so changing
    // them alters both shapes.
    std::vector<Point> points;
    // Nine points run from x 0.04 to 0.04 + 8 * 0.115 = 0.96. Even ones lie at 0.53 and odd ones
    // at 0.43, so both ends finish on the lower level.
    for (int i = 0; i <= 8; ++i)
        points.push_back({r.px(0.04 + i * 0.115), r.py(i % 2 ? 0.43 : 0.53)});
    return points;
}

void crackedEgg(Canvas& c, const Rect& r, const Look& look) {
    const Rect e = r.sub(0.1, 0, 0.8, 1);
    egg(c, e, look);
    Path line;
    for (const Point& p : crack(e))
        line.lineTo(p);
    // The floor of 1.5 keeps the crack visible in small boxes: a height of 40 would give 1.4,
    // while 100 gives 3.5.
    style::inkLine(c, line, look.colour, std::max(1.5, r.h * 0.035));
}

// The lower half of a shell with a jagged rim, its inside showing.
void halfShell(Canvas& c, const Rect& r, const Colour& shell, double line) {
    Path p;
    std::vector<Point> rim = crack(r);
    p.moveTo(rim.front());
    for (const Point& q : rim)
        p.lineTo(q);
    p.curveTo({r.px(0.98), r.py(0.9)}, {r.px(0.72), r.py(0.98)}, {r.px(0.5), r.py(0.98)});
    // Ending exactly on the first rim point leaves no gap for the closing line to bridge.
    p.curveTo({r.px(0.28), r.py(0.98)}, {r.px(0.02), r.py(0.9)}, rim.front());
    p.close();
    style::body(c, p, shell, line);
    c.fill(Path::ellipse({r.px(0.5), r.py(0.5)}, r.w * 0.4, r.h * 0.06), shell.darker(0.12f));
}

void openEgg(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    for (double side : {-1.0, 1.0}) {
        // The pivots fall at x 0.22 and 0.78, one for each half of the shell.
        const Point pivot{r.px(0.5 + side * 0.28), r.py(0.4)};
        // The sign of side mirrors the turn. At 150 degrees the jagged opening, which faces up in
        // halfShell, points mostly downwards.
        c.pushRotation(pivot.x, pivot.y, side * 150);
        // The box is placed around the pivot, centred across it and with 0.5 of its 0.6 height
        // above, so the shell swings about a point in its own lower part.
        halfShell(c, {pivot.x - r.w * 0.18, pivot.y - r.h * 0.5, r.w * 0.36, r.h * 0.6},
                  look.colour, line);
        c.popRotation();
    }
    // The yolk dropping out, with a drop of white.
    const Point yolk{r.px(0.5), r.py(0.74)};
    style::body(c, Path::ellipse(yolk, r.w * 0.13, r.h * 0.17), look.colour2, line);
    food::shine(c, {yolk.x - r.w * 0.04, yolk.y - r.h * 0.06}, r.w * 0.04, r.h * 0.05, 0.85f);
}

// A fried-egg splash: the white as a soft blob, the yolk round and glossy.
void yolk(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    std::vector<Point> blob;
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * 3.14159265 / 10;
        // Pulling every second point in to 0.86 of the radius makes the edge wavy; with equal
        // radii the blob would be a plain oval.
        const double k = i % 2 ? 0.86 : 1.0;
        // The line width comes off the radius before scaling, so the outline has room within the
        // box.
        blob.push_back({r.px(0.5) + std::cos(a) * (r.w * 0.46 - line) * k,
                        r.py(0.52) + std::sin(a) * (r.h * 0.44 - line) * k});
    }
    style::body(c, Path::smooth(blob, true), look.colour, line);
    const Point centre{r.px(0.5), r.py(0.46)};
    // Both radii use the height, so a wider box spreads the white but leaves the yolk's
    // proportions alone.
    style::body(c, Path::ellipse(centre, r.h * 0.42, r.h * 0.34), look.colour2, line);
    food::shine(c, {centre.x - r.h * 0.1, centre.y - r.h * 0.1}, r.h * 0.1, r.h * 0.07, 0.9f);
}

// A paper sack folded shut at the top, with a band for its name and a sugar cube.
void sack(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    Path bag;
    bag.moveTo({r.px(0.14), r.py(0.16)})
        .lineTo({r.px(0.86), r.py(0.16)})
        .curveTo({r.px(0.92), r.py(0.5)}, {r.px(0.96), r.py(0.8)}, {r.px(0.9), r.py(0.97)})
        .lineTo({r.px(0.1), r.py(0.97)})
        .curveTo({r.px(0.04), r.py(0.8)}, {r.px(0.08), r.py(0.5)}, {r.px(0.14), r.py(0.16)})
        .close();
    style::body(c, bag, look.colour, line);
    // The fold spans 0.03 to 0.19 of the height and so hides the bag's top edge at 0.16.
    style::body(c, Path::roundRect(r.sub(0.12, 0.03, 0.76, 0.16), r.h * 0.03),
                look.colour.darker(0.08f), line);
    const Rect band = r.sub(0.08, 0.45, 0.84, 0.28);
    // The bag's sides are curved and the band is a plain rectangle, so the clip trims its upper
    // corners, where the bag is narrower. It must be popped before the label and cube are drawn.
    c.pushClip(bag);
    c.fill(Path::rect(band), look.colour2);
    c.popClip();
    label(c, look.label, band.sub(0.04, 0.05, 0.92, 0.6), kWhite, r.h * 0.13);
    const Rect cube = r.sub(0.4, 0.77, 0.2, 0.15);
    style::body(c, Path::roundRect(cube, cube.w * 0.2), kWhite, line * 0.7);
}

void bag(Canvas& c, const Rect& r, const Look& look) {
    // Any word other than "right" gives the upright sack.
    if (look.word("tilt") != "right") {
        sack(c, r, look);
        return;
    }
    // Pouring, upside down: its name would read upside down, so only the cube says sugar.
    Look plain = look;
    plain.label.clear();
    c.pushRotation(r.px(0.5), r.py(0.5), 125);
    // This smaller box is centred on the pivot, 0.2 + 0.3 and 0.12 + 0.38 both being 0.5, so the
    // sack turns in place.
    sack(c, r.sub(0.2, 0.12, 0.6, 0.76), plain);
    c.popRotation();
}

// A heap of white sugar with glinting grains.
void pile(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    Path heap;
    heap.moveTo({r.px(0.02), r.py(0.96)})
        .curveTo({r.px(0.2), r.py(0.5)}, {r.px(0.35), r.py(0.08)}, {r.px(0.5), r.py(0.08)})
        .curveTo({r.px(0.65), r.py(0.08)}, {r.px(0.8), r.py(0.5)}, {r.px(0.98), r.py(0.96)})
        .close();
    style::body(c, heap, look.colour, line);
    // The seed is a constant, so the grains do not depend on the look or the box.
    Dice dice(3);
    for (int i = 0; i < 12; ++i) {
        // Each point is a grain's top left corner. The ranges follow the heap, which at height 0.4
        // spans roughly 0.25 to 0.75. Braces evaluate left to right, so x takes the first draw and
        // y the second.
        const Point p{r.px(dice.between(0.28, 0.72)), r.py(dice.between(0.4, 0.88))};
        c.fill(Path::rect({p.x, p.y, r.h * 0.06, r.h * 0.06}), look.colour2);
    }
}

// A round juice bottle: cap, neck, a label with an orange on it.
void bottleUpright(Canvas& c, const Rect& r, const Look& look, bool named) {
    const double line = style::outlineWidth(r);
    style::body(c, Path::roundRect(r.sub(0.36, 0.0, 0.28, 0.1), r.w * 0.04),
                look.colour2.darker(0.45f), line);
    Path glass;
    glass.moveTo({r.px(0.4), r.py(0.09)})
        .lineTo({r.px(0.6), r.py(0.09)})
        .lineTo({r.px(0.6), r.py(0.2)})
        .curveTo({r.px(0.88), r.py(0.28)}, {r.px(0.86), r.py(0.34)}, {r.px(0.86), r.py(0.42)})
        .lineTo({r.px(0.86), r.py(0.9)})
        .quadTo({r.px(0.86), r.py(0.99)}, {r.px(0.76), r.py(0.99)})
        .lineTo({r.px(0.24), r.py(0.99)})
        .quadTo({r.px(0.14), r.py(0.99)}, {r.px(0.14), r.py(0.9)})
        .lineTo({r.px(0.14), r.py(0.42)})
        .curveTo({r.px(0.14), r.py(0.34)}, {r.px(0.12), r.py(0.28)}, {r.px(0.4), r.py(0.2)})
        .close();
    style::body(c, glass, look.colour, line);
    const Rect band = r.sub(0.14, 0.48, 0.72, 0.34);
    c.fill(Path::rect(band), look.colour2);
    c.stroke(Path::rect(band), line * 0.6, style::outlineColour(look.colour2));
    // Without a name the orange moves to the middle of the band instead of leaving an empty space
    // beside it.
    const Point fruit{band.px(named ? 0.2 : 0.5), band.py(0.5)};
    const double fr = band.h * 0.32;
    style::body(c, Path::circle(fruit, fr), Colour::rgb(0xff9a1e), line * 0.6);
    style::body(c, Path::ellipse({fruit.x + fr * 0.5, fruit.y - fr * 1.05}, fr * 0.45, fr * 0.22),
                Colour::rgb(0x3fa63f), line * 0.5);
    if (named)
        label(c, look.label, band.sub(0.36, 0.1, 0.6, 0.8), look.colour.darker(0.5f), r.h * 0.14);
    style::gloss(c, r.sub(0.14, 0.2, 0.72, 0.8), 0.5f);
}

void bottle(Canvas& c, const Rect& r, const Look& look) {
    if (look.word("tilt") != "left") {
        bottleUpright(c, r, look, !look.label.empty());
        return;
    }
    // The box is built standing up with its sides swapped, so that it fits r once turned. For r
    // 200 wide and 100 high it is 90 wide and 192 high.
    const double upW = r.h * 0.9;
    const double upH = r.w * 0.96;
    // Six degrees beyond a quarter turn dips the neck below level. The name is switched off
    // because it would turn with the bottle.
    c.pushRotation(r.px(0.5), r.py(0.5), -96);
    bottleUpright(c, {r.px(0.5) - upW / 2, r.py(0.5) - upH / 2, upW, upH}, look, false);
    c.popRotation();
}

// A gable-topped milk carton with a drop of milk on its front.
void carton(Canvas& c, const Rect& r, const Look& look) {
    // All the parts are laid out in this box, which is r itself unless the carton is tilted.
    Rect up = r;
    const bool tilted = look.word("tilt") == "right";
    if (tilted) {
        const double w = r.h * 0.85;
        const double h = r.w * 0.92;
        up = {r.px(0.5) - w / 2, r.py(0.5) - h / 2, w, h};
        // Pushed only when tilted, so the pop at the end must stay under the same condition.
        c.pushRotation(r.px(0.5), r.py(0.5), 90);
    }
    const double line = style::outlineWidth(up);
    style::body(c, Path::rect(up.sub(0.42, 0.02, 0.16, 0.1)), look.colour2.darker(0.15f), line);
    style::body(
        c,
        Path::polygon(
            {{up.px(0.1), up.py(0.26)}, {up.px(0.5), up.py(0.1)}, {up.px(0.9), up.py(0.26)}}),
        look.colour2, line);
    const Rect front = up.sub(0.1, 0.25, 0.8, 0.73);
    style::body(c, Path::roundRect(front, up.w * 0.04), look.colour, line);
    const Rect band = front.sub(0, 0.35, 1, 0.34);
    c.fill(Path::rect(band), look.colour2);
    c.stroke(Path::rect(band), line * 0.6, style::outlineColour(look.colour2));
    Path drop;
    const Point d{front.px(0.5), front.py(0.84)};
    const double dr = front.w * 0.1;
    // The tip lies 1.8 radii above the centre, and the arc from 0 to 180 degrees forms the round
    // underside from right to left.
    drop.moveTo({d.x, d.y - dr * 1.8})
        .curveTo({d.x + dr * 0.4, d.y - dr}, {d.x + dr, d.y - dr * 0.4}, {d.x + dr, d.y})
        .arc(d, dr, dr, 0, 180)
        .curveTo({d.x - dr, d.y - dr * 0.4}, {d.x - dr * 0.4, d.y - dr}, {d.x, d.y - dr * 1.8})
        .close();
    style::body(c, drop, look.colour2.lighter(0.7f), line * 0.7);
    // Pouring, on its side, the drop alone says milk.
    if (tilted)
        c.popRotation();
    else
        label(c, look.label, band.sub(0.04, 0.1, 0.92, 0.8), kWhite, r.h * 0.2);
}

// What a bottle or a carton poured: the liquid's surface in the bowl, an oval like the
// bowl's opening, with a ripple and a shine.
void puddle(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth({0, 0, r.w, r.h * 2});
    const Point centre{r.px(0.5), r.py(0.5)};
    // Taking the line width off both radii keeps the stroke within the box.
    const double rx = r.w * 0.5 - line, ry = r.h * 0.5 - line;
    const Path surface = Path::ellipse(centre, rx, ry);
    c.fill(surface, Fill::radial(centre, rx, ry,
                                 {{0.0, look.colour.lighter(0.2f)},
                                  {0.8, look.colour},
                                  {1.0, look.colour.darker(0.12f)}},
                                 {0.2, 0.3}));
    c.stroke(surface, line * 0.8, style::outlineColour(look.colour).withAlpha(0.7f));
    // The ripple is shifted by 0.1 of each radius but reaches only 0.55 across and 0.5 down, so it
    // stays inside the surface.
    c.stroke(Path::ellipse({centre.x + rx * 0.1, centre.y + ry * 0.1}, rx * 0.45, ry * 0.4),
             line * 0.7, look.colour.darker(0.08f));
    food::shine(c, {r.px(0.32), r.py(0.38)}, r.w * 0.16, r.h * 0.14, 0.6f);
}

// A deep mixing bowl seen from the front, its rim an oval showing the inside.
void bowl(Canvas& c, const Rect& r, const Look& look) {
    const double line = style::outlineWidth(r);
    const Point rimCentre{r.px(0.5), r.py(0.25)};
    const double rx = r.w * 0.5 - line, ry = r.h * 0.14;
    style::groundShadow(c, r.px(0.5), r.py(0.95), r.w * 0.3, r.h * 0.05);
    // The foot starts at 0.86 and the body, drawn over it, reaches 0.25 + 0.66 = 0.91, so only the
    // part below that shows in the middle.
    style::body(c, Path::roundRect(r.sub(0.34, 0.86, 0.32, 0.12), r.h * 0.04), look.colour2, line);
    Path body;
    body.moveTo({rimCentre.x - rx, rimCentre.y});
    // Going from 180 down to 0 degrees passes 90, the lowest point, which gives the deep underside
    // rather than a dome.
    body.arc({rimCentre.x, rimCentre.y}, rx, r.h * 0.66, 180, 0);
    body.close();
    c.fill(body, style::shade(look.colour, body.bounds()));
    // A second, translucent fill darkens the left and right edges over the shading and is fully
    // clear from 0.3 to 0.8. The outline follows so that neither fill covers it.
    c.fill(body, Fill::linear({r.x, 0}, {r.x + r.w, 0},
                              {{0.0, Colour::rgb(0x2a1a2a, 0.18f)},
                               {0.3, Colour::rgb(0x2a1a2a, 0.0f)},
                               {0.8, Colour::rgb(0x2a1a2a, 0.0f)},
                               {1.0, Colour::rgb(0x2a1a2a, 0.2f)}}));
    c.stroke(body, line, style::outlineColour(look.colour));
    c.stroke(Path()
                 .moveTo({r.px(0.18), r.py(0.48)})
                 .quadTo({r.px(0.24), r.py(0.7)}, {r.px(0.38), r.py(0.8)}),
             r.w * 0.03, Colour::rgb(0xffffff, 0.45f));
    const Path rim = Path::ellipse(rimCentre, rx, ry);
    // The rim must come after the body to hide its straight top edge.
    style::body(c, rim, look.colour2, line);
    // The opening sits 0.1 ry low, leaving a rim 0.38 ry deep at the back and 0.18 ry at the
    // front.
    c.fill(Path::ellipse({rimCentre.x, rimCentre.y + ry * 0.1}, rx * 0.9, ry * 0.72),
           Fill::linear({0, rimCentre.y - ry}, {0, rimCentre.y + ry}, look.colour2.darker(0.35f),
                        look.colour2.darker(0.1f)));
}

}  // namespace

// The drawing functions are local to this source, so a new shape can be used by name only once it
// has an entry here. Helpers with extra parameters, such as bottleUpright, are reached through
// their wrappers.
void addIngredientShapes(ShapeTable& t) {
    t["bowl"] = bowl;
    t["egg"] = egg;
    t["cracked-egg"] = crackedEgg;
    t["open-egg"] = openEgg;
    t["yolk"] = yolk;
    t["bag"] = bag;
    t["pile"] = pile;
    t["bottle"] = bottle;
    t["carton"] = carton;
    t["puddle"] = puddle;
}

}  // namespace assetgen
