// Full-screen backgrounds: a wall or sky, a floor, and one kind of decoration.
#include <cmath>

#include "tools/assetgen/Shapes.h"

namespace assetgen {
namespace {

const Colour kWhite = Colour::rgb(0xffffff);

Colour flagColour(int i) {
    static const uint32_t kColours[6] = {0xff5a6a, 0xffa020, 0xffd84a,
                                         0x35b84b, 0x3f8ef5, 0xa05ad8};
    return Colour::rgb(kColours[i % 6]);
}

void buntingRow(Canvas& c, const Rect& r) {
    int flags = static_cast<int>(r.w / 60);
    for (int i = 0; i < flags; ++i) {
        double x = r.x + i * r.w / flags;
        double sag = std::sin(3.14159265 * ((i % 8) + 0.5) / 8) * 20;
        c.polygon({{x, r.y + sag},
                   {x + r.w / flags - 6, r.y + sag},
                   {x + r.w / flags / 2 - 3, r.y + sag + 46}},
                  flagColour(i));
    }
}

void window(Canvas& c, const Rect& r) {
    c.roundRect(r, 10, Colour::rgb(0xffffff));
    c.verticalGradient(r.inset(12), Colour::rgb(0x7cc8ff), Colour::rgb(0xd8f0ff));
    c.ellipse(r.px(0.3), r.py(0.35), r.w * 0.15, r.h * 0.08, kWhite);
    c.rect({r.px(0.5) - 5, r.y, 10, r.h}, kWhite);
    c.rect({r.x, r.py(0.5) - 5, r.w, 10}, kWhite);
}

void tiles(Canvas& c, const Rect& r, const Colour& base) {
    for (double y = r.y; y < r.y + r.h; y += 40) {
        for (double x = r.x; x < r.x + r.w; x += 40) {
            c.rect({x + 2, y + 2, 36, 36},
                   base.darker(static_cast<int>((x + y) / 40) % 2 ? 0.04f : 0.1f));
        }
    }
}

void shelves(Canvas& c, const Rect& r, const Colour& wall) {
    for (int s = 0; s < 2; ++s) {
        double y = r.py(0.3 + s * 0.35);
        c.rect({r.x, y, r.w, 12}, wall.darker(0.35f));
        for (int j = 0; j < 5; ++j) {
            double x = r.px(0.1 + j * 0.18);
            c.roundRect({x, y - 50, 34, 50}, 8, flagColour(j + s * 2).withAlpha(0.7f));
            c.rect({x + 4, y - 58, 26, 10}, wall.darker(0.5f));
        }
    }
}

void clouds(Canvas& c, const Rect& r) {
    Dice dice(9);
    int count = static_cast<int>(r.w / 220);
    for (int i = 0; i < count; ++i) {
        double x = r.px((i + 0.5) / count) + dice.between(-40, 40);
        double y = r.py(dice.between(0.08, 0.3));
        for (int k = 0; k < 3; ++k)
            c.circle(x + (k - 1) * 36, y - (k == 1 ? 14 : 0), 34, kWhite.withAlpha(0.9f));
    }
}

void stars(Canvas& c, const Rect& r) {
    Dice dice(4);
    for (int i = 0; i < 40; ++i) {
        star(c, r.px(dice.next()), r.py(dice.between(0, 0.7)), dice.between(5, 12),
             dice.between(2, 5), 5, dice.between(0, 70), kWhite.withAlpha(0.8f));
    }
}

void street(Canvas& c, const Rect& r) {
    for (int i = 0; i < 5; ++i) {
        Rect house = r.sub(0.02 + i * 0.2, 0.3, 0.16, 0.42);
        c.rect(house, flagColour(i).lighter(0.3f));
        c.polygon({{house.x - 8, house.y},
                   {house.x + house.w + 8, house.y},
                   {house.px(0.5), house.y - 50}},
                  flagColour(i + 3).darker(0.2f));
        c.rect(house.sub(0.3, 0.3, 0.4, 0.3), Colour::rgb(0xfff6c0));
    }
}

void background(Canvas& c, const Rect& r, const Look& look) {
    Rect wall = r.sub(0, 0, 1, 0.72);
    Rect floor = r.sub(0, 0.72, 1, 0.28);
    c.verticalGradient(wall, look.colour, look.colour.lighter(0.35f));
    c.verticalGradient(floor, look.colour2, look.colour2.darker(0.2f));
    c.rect(r.sub(0, 0.715, 1, 0.012), look.colour2.darker(0.35f));
    const std::string& decor = look.word("decor");
    if (decor == "bunting")
        buntingRow(c, r.sub(0, 0.02, 1, 0.2));
    if (decor == "window")
        window(c, r.sub(0.36, 0.12, 0.26, 0.4));
    if (decor == "tiles")
        tiles(c, r.sub(0, 0.36, 1, 0.36), look.colour);
    if (decor == "shelves")
        shelves(c, r.sub(0.2, 0.1, 0.6, 0.5), look.colour);
    if (decor == "clouds")
        clouds(c, r);
    if (decor == "stars")
        stars(c, r);
    if (decor == "street")
        street(c, r);
}

void doorway(Canvas& c, const Rect& r, const Look& look) {
    Rect door = r.sub(0.54, 0.06, 0.4, 0.8);
    c.paint(
        r,
        [&](double x, double y) {
            return !(x > door.x && x < door.x + door.w && y > door.y && y < door.y + door.h);
        },
        [&](double, double y) {
            return y > r.py(0.72)
                       ? look.colour2
                       : look.colour.mix(look.colour.lighter(0.3f), static_cast<float>(y / r.h));
        });
    c.rect({door.x - 14, door.y - 14, 14, door.h + 14}, look.colour2.darker(0.3f));
    c.rect({door.x + door.w, door.y - 14, 14, door.h + 14}, look.colour2.darker(0.3f));
    c.rect({door.x - 14, door.y - 14, door.w + 28, 14}, look.colour2.darker(0.3f));
}

}  // namespace

void addSceneShapes(ShapeTable& t) {
    t["background"] = background;
    t["doorway"] = doorway;
}

}  // namespace assetgen
