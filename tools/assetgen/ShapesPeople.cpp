// The characters: heads and bodies in parts, eyelids and mouths that blink and talk. The
// scenes lay the separate eyelid and mouth pictures over the faces, so every face keeps its
// eyes and mouth where those pictures land.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/Figure.h"
#include "tools/assetgen/Fill.h"
#include "tools/assetgen/Shapes.h"
#include "tools/assetgen/Style.h"

namespace assetgen {
namespace {

// Paints the characters and their separate face parts, each inside a rectangle whose size sets all
// positions. head, kid and deliveryMan build a face in the same order: ears, faceShape over them,
// then hair or headgear, then features placed by a FaceSpots. Parts that should be partly hidden
// go down before what covers them, so the order of calls is part of each drawing. eyelids, lips
// and mouth are pictures of their own that have to match the face beneath in place and colour.
// addPeopleShapes enters the painters in a table by name.
const Colour kWhite = Colour::rgb(0xffffff);
const Colour kIris = Colour::rgb(0x7a4a26);
const Colour kTrousers = Colour::rgb(0x3a5aa8);

// Accepts the hair word only as a hash and six more characters; an empty word or a name such as
// chef gives the fallback. Whether the six are hex digits is not checked here.
Colour hairColour(const Look& look, const Colour& fallback) {
    const std::string& hair = look.word("hair");
    return hair.size() == 7 && hair[0] == '#' ? Colour::parse(hair) : fallback;
}

// Eyes, brows, nose, cheeks and smile of a face centred on cx, eyes on eyeY.
struct FaceSpots {
    // The values are in canvas units, no longer fractions. cx and the fields ending in Y are
    // positions, while eyeGap and cheekGap are distances from cx to either side, so the eyes are 2
    // * eyeGap apart. Callers fill the fields by position, and since all are doubles a changed
    // order would still compile: head, kid and deliveryMan have to change with it.
    double cx, eyeY, eyeGap, eyeSize, noseY, mouthY, mouthW, cheekY, cheekGap;
};

// Call this after face and hair, since it draws straight on top of them. On each side the cheek
// goes before the eye, so the eye stays whole if they meet. Cheeks, eyes, brows and nose scale
// with eyeSize; the smile has its own width.
void features(Canvas& c, const FaceSpots& f, const Colour& skin, const Colour& hair) {
    for (int side : {-1, 1}) {
        Point at{f.cx + side * f.eyeGap, f.eyeY};
        figure::cheek(c, {f.cx + side * f.cheekGap, f.cheekY}, f.eyeSize);
        figure::eye(c, at, f.eyeSize, kIris);
        figure::brow(c, at, f.eyeSize, hair, side < 0);
    }
    figure::nose(c, {f.cx, f.noseY}, f.eyeSize * 0.45, skin);
    figure::smile(c, {f.cx, f.mouthY}, f.mouthW);
}

// Callers paint the ears before the face, which then covers their inner part. The fold inside uses
// the same arc for either ear and is not mirrored.
void ear(Canvas& c, Point at, double rx, double ry, const Colour& skin, double outline) {
    style::body(c, Path::ellipse(at, rx, ry), skin, outline);
    Path inner;
    inner.arc(at, rx * 0.5, ry * 0.55, 120, 300);
    style::inkLine(c, inner, skin, outline * 0.8);
}

// A round, soft-jawed face filling box.
Path faceShape(const Rect& f) {
    // Points right of the middle have a partner on the left, such as 0.86 and 0.14 or 0.9 and 0.1,
    // so change them in pairs to keep the face even. The outermost points are at 0.45 of the
    // height, slightly above the middle.
    return Path::smooth({{f.px(0.5), f.py(0.0)},
                         {f.px(0.86), f.py(0.1)},
                         {f.px(1.0), f.py(0.45)},
                         {f.px(0.9), f.py(0.8)},
                         {f.px(0.5), f.py(1.0)},
                         {f.px(0.1), f.py(0.8)},
                         {f.px(0.0), f.py(0.45)},
                         {f.px(0.14), f.py(0.1)}},
                        true);
}

void chefHat(Canvas& c, const Rect& r, const Colour& white, double outline) {
    const Colour puff = white.darker(0.04f);
    // The side puffs go first, the middle one overlaps them, and the band is painted over their
    // lower parts. The band ends at 0.35 of the height, just below the top of head's face at 0.34,
    // so no gap shows between hat and forehead.
    for (double fx : {0.28, 0.72})
        style::body(c, Path::circle({r.px(fx), r.py(0.19)}, r.w * 0.17), puff, outline);
    style::body(c, Path::circle({r.px(0.5), r.py(0.155)}, r.w * 0.2), puff, outline);
    Path band = Path::roundRect(r.sub(0.2, 0.23, 0.6, 0.12), r.w * 0.03);
    style::body(c, band, white, outline);
    for (double fx : {0.35, 0.5, 0.65}) {
        style::inkLine(c, Path().moveTo({r.px(fx), r.py(0.245)}).lineTo({r.px(fx), r.py(0.335)}),
                       white, outline * 0.6);
    }
    style::gloss(c, r.sub(0.3, 0.02, 0.4, 0.25), 0.6f);
}

// A mop of hair over the top of the head: curls along the crown, a fringe over the brow.
enum class Hairdo { Curls, Spiky, Neat };

Hairdo hairdoOf(const Look& look) {
    // Words other than spiky and neat, an empty one included, give Curls. That holds for kid's
    // pigtails too, so such a child has curls on the crown besides the two tails.
    const std::string& word = look.word("hairdo");
    return word == "spiky" ? Hairdo::Spiky : word == "neat" ? Hairdo::Neat : Hairdo::Curls;
}

// Curls or tufts along the crown, behind the mop.
void crown(Canvas& c, Point centre, double rx, double ry, Hairdo hairdo, const Colour& hair,
           double outline) {
    // Angles are in degrees, and negative ones point up because y grows downwards: -90 is the top
    // of the head, 0 its right side. Neat hair adds nothing here.
    constexpr double kRad = 3.14159265358979 / 180;
    if (hairdo == Hairdo::Curls) {
        for (double a : {-150.0, -120.0, -90.0, -60.0, -30.0}) {
            // The curls are centred at 0.8 of the head's radii, so the mop painted later hides
            // their inner part and leaves bumps along its edge.
            Point at{centre.x + rx * 0.8 * std::cos(a * kRad),
                     centre.y + ry * 0.8 * std::sin(a * kRad)};
            style::body(c, Path::circle(at, rx * 0.24), hair, outline);
        }
    } else if (hairdo == Hairdo::Spiky) {
        // The tufts stand 27 degrees apart and are 28 wide at the root, so they join without a
        // gap. Their roots, at 0.8 of the radii, disappear under the mop.
        for (double a : {-155.0, -128.0, -101.0, -74.0, -47.0, -20.0}) {
            auto at = [&](double deg, double reach) {
                return Point{centre.x + rx * reach * std::cos(deg * kRad),
                             centre.y + ry * reach * std::sin(deg * kRad)};
            };
            Path tuft;
            // Longer towards the sides, where the picture has room for them.
            double tip = 1.0 + 0.3 * std::pow(std::cos(a * kRad), 2);
            tuft.moveTo(at(a - 14, 0.8));
            tuft.quadTo(at(a - 4, tip - 0.1), at(a + 6, tip));
            tuft.quadTo(at(a + 6, tip - 0.15), at(a + 14, 0.8));
            tuft.close();
            style::body(c, tuft, hair, outline);
        }
    }
}

// centre, rx and ry describe the head, while fringeY is a height on the canvas. The layers are
// crown, mop, parting, side locks and shine. Call it after ears and face, because fringe and locks
// lie over them.
void kidHair(Canvas& c, Point centre, double rx, double ry, double fringeY, const Colour& hair,
             double outline, Hairdo hairdo = Hairdo::Curls) {
    crown(c, centre, rx, ry, hairdo, hair, outline);
    double top = centre.y - ry;
    Path mop;
    mop.moveTo({centre.x - rx * 1.02, centre.y + ry * 0.1});
    // Control points this high bring the curve's crest to the top of the head.
    double crest = centre.y - ry * 1.31;
    mop.curveTo({centre.x - rx * 1.05, crest}, {centre.x + rx * 1.05, crest},
                {centre.x + rx * 1.02, centre.y + ry * 0.1});
    // Both branches carry on from the right temple and run the fringe from right to left. Each
    // must end at the mop's starting point, or close would add a straight edge there.
    if (hairdo == Hairdo::Neat) {
        // Combed to one side from a parting: the fringe sweeps down to the right.
        mop.quadTo({centre.x + rx * 0.9, fringeY}, {centre.x + rx * 0.6, fringeY + ry * 0.02});
        mop.curveTo({centre.x + rx * 0.2, fringeY - ry * 0.05},
                    {centre.x - rx * 0.3, fringeY - ry * 0.3},
                    {centre.x - rx * 0.55, fringeY - ry * 0.28});
        mop.quadTo({centre.x - rx * 0.92, fringeY - ry * 0.1},
                   {centre.x - rx * 1.02, centre.y + ry * 0.1});
    } else {
        mop.quadTo({centre.x + rx * 0.9, fringeY}, {centre.x + rx * 0.55, fringeY});
        // The control points lie 0.1 to 0.12 ry below fringeY and the curve goes half as far, so
        // three soft strands dip 0.05 to 0.06 ry under that line.
        mop.quadTo({centre.x + rx * 0.4, fringeY + ry * 0.1}, {centre.x + rx * 0.2, fringeY});
        mop.quadTo({centre.x, fringeY + ry * 0.12}, {centre.x - rx * 0.25, fringeY});
        mop.quadTo({centre.x - rx * 0.45, fringeY + ry * 0.1}, {centre.x - rx * 0.6, fringeY});
        mop.quadTo({centre.x - rx * 0.92, fringeY}, {centre.x - rx * 1.02, centre.y + ry * 0.1});
    }
    mop.close();
    style::body(c, mop, hair, outline);
    // The parting is only a line on the hair, so it has to wait until the mop is filled.
    if (hairdo == Hairdo::Neat) {
        Path parting;
        parting.moveTo({centre.x - rx * 0.35, top + ry * 0.12});
        parting.quadTo({centre.x - rx * 0.4, fringeY - ry * 0.5},
                       {centre.x - rx * 0.5, fringeY - ry * 0.3});
        style::inkLine(c, parting, hair, outline * 0.8);
    }
    // One lock on either side falls from 0.3 ry above the centre to 0.5 ry below it, partly over
    // the ear. side mirrors it, so both are changed together.
    for (int side : {-1, 1}) {
        Path lock;
        lock.moveTo({centre.x + side * rx * 1.02, centre.y - ry * 0.3});
        lock.quadTo({centre.x + side * rx * 1.12, centre.y + ry * 0.3},
                    {centre.x + side * rx * 0.96, centre.y + ry * 0.5});
        lock.quadTo({centre.x + side * rx * 0.9, centre.y + ry * 0.2},
                    {centre.x + side * rx * 0.8, centre.y - ry * 0.1});
        lock.close();
        style::body(c, lock, hair, outline);
    }
    c.fill(Path::ellipse({centre.x - rx * 0.35, centre.y - ry * 0.62}, rx * 0.22, ry * 0.1),
           hair.lighter(0.4f).withAlpha(0.7f));
}

void head(Canvas& c, const Rect& r, const Look& look) {
    const Colour& skin = look.colour;
    const double ol = style::outlineWidth(r);
    // With hair=chef the second colour belongs to the hat, so brows and moustache get a fixed
    // brown. Otherwise colour2 is the hair.
    const bool chef = look.word("hair") == "chef";
    const Colour hair = chef ? Colour::rgb(0x8a6248) : look.colour2;
    const Rect face = r.sub(0.1, 0.34, 0.8, 0.64);
    // The ears are centred just inside the face, which spans 0.1 to 0.9 of the width, so the face
    // painted next leaves only their outer part showing.
    ear(c, {r.px(0.115), r.py(0.66)}, r.w * 0.06, r.h * 0.065, skin, ol);
    ear(c, {r.px(0.885), r.py(0.66)}, r.w * 0.06, r.h * 0.065, skin, ol);
    Path shape = faceShape(face);
    // The gradient's centre is up and left of the face's middle, so the light seems to come from
    // there. kid and deliveryMan use the same numbers, which keeps the faces lit alike.
    c.fill(shape, Fill::radial({face.px(0.4), face.py(0.35)}, face.w * 0.7, face.h * 0.75,
                               {{0, skin.lighter(0.12f)}, {0.7, skin}, {1, skin.darker(0.1f)}}));
    c.stroke(shape, ol, style::outlineColour(skin));
    // The hairdo word is not read for this shape: kidHair is called without one and falls back to
    // Curls.
    if (chef)
        chefHat(c, r, look.colour2, ol);
    else
        kidHair(c, {r.px(0.5), r.py(0.53)}, r.w * 0.43, r.h * 0.26, r.py(0.455), hair, ol);
    // The values follow the order of FaceSpots: eyes 0.12 of the width either side of the middle
    // at 0.545 of the height, mouth at 0.81. When these move, the eyelid and mouth pictures laid
    // over the face have to move along.
    features(c,
             {r.px(0.5), r.py(0.545), r.w * 0.12, r.w * 0.058, r.py(0.675), r.py(0.81), r.w * 0.18,
              r.py(0.71), r.w * 0.25},
             skin, hair);
    if (chef) {
        // A curled moustache between the nose and the mouth.
        for (int side : {-1, 1}) {
            // Each half starts in the middle at 0.715 and comes back to it at 0.735, so the two
            // join without a gap.
            Path curl;
            curl.moveTo({r.px(0.5), r.py(0.715)});
            curl.curveTo({r.px(0.5 + side * 0.06), r.py(0.69)},
                         {r.px(0.5 + side * 0.14), r.py(0.7)},
                         {r.px(0.5 + side * 0.15), r.py(0.745)});
            curl.curveTo({r.px(0.5 + side * 0.1), r.py(0.75)},
                         {r.px(0.5 + side * 0.05), r.py(0.74)}, {r.px(0.5), r.py(0.735)});
            curl.close();
            style::body(c, curl, hair, ol * 0.8);
        }
    }
}

// A body under a head that sits a little right of the picture's middle, as the scenes put it.
void body(Canvas& c, const Rect& r, const Look& look) {
    // The Look's colours go to the clothes here, so neck and hands have a fixed tone.
    const Colour skin = Colour::rgb(0xffd7b0);
    const double ol = style::outlineWidth(r);
    const double cx = r.px(0.585);
    const double half = r.w * 0.26;
    // dx counts in picture widths from the body's axis and fy in heights from the top. at(-0.2, y)
    // and at(0.2, y) are thus mirrored about cx, not about the picture's middle.
    auto at = [&](double dx, double fy) { return Point{cx + dx * r.w, r.py(fy)}; };
    for (int side : {-1, 1}) {
        // roundRect takes the left edge, so a mirrored pair needs two offsets: the legs cover -0.2
        // to -0.03 and 0.03 to 0.2. Their tops at 0.66 vanish under the torso, which reaches down
        // to 0.76.
        Path leg = Path::roundRect(
            {cx + (side < 0 ? -0.2 : 0.03) * r.w, r.py(0.66), r.w * 0.17, r.h * 0.3}, r.w * 0.05);
        style::body(c, leg, look.colour2, ol);
        figure::shoe(c, at(side * 0.12, 0.955), r.w * 0.24, r.h * 0.07, ol);
    }
    // The neck begins at the very top of the picture so that it meets the head above. Its lower
    // end at 0.14 is hidden by the torso, which starts at 0.08.
    Path neck = Path::roundRect({cx - r.w * 0.07, r.py(0.0), r.w * 0.14, r.h * 0.14}, r.w * 0.04);
    style::body(c, neck, skin, ol);
    for (int side : {-1, 1}) {
        Path sleeve;
        sleeve.moveTo(at(side * 0.2, 0.16));
        // Only the arm on the left can wave, and the continue below skips the hanging arm for that
        // side.
        if (side < 0 && look.yes("wave")) {
            // Hello! The far arm bent up at the elbow, the hand beside the head.
            sleeve.curveTo(at(-0.36, 0.2), at(-0.46, 0.32), at(-0.43, 0.26));
            sleeve.quadTo(at(-0.41, 0.21), at(-0.4, 0.17));
            // Two strokes along one path make an outlined sleeve. With a sleeve of 24 and ol 2 the
            // first stroke is 28 wide and leaves 2 units of edge on each side. The wide one must
            // come first or it would hide the other.
            c.stroke(sleeve, r.w * 0.12 + 2 * ol, style::outlineColour(look.colour.darker(0.06f)));
            c.stroke(sleeve, r.w * 0.12, look.colour.darker(0.06f));
            figure::openHand(c, at(-0.4, 0.13), r.w * 0.06, skin, ol);
            continue;
        }
        // The shoulder end at 0.2 from the axis lies within the torso, about 0.26 wide on each
        // side, so the torso painted afterwards hides where the sleeve begins.
        sleeve.curveTo(at(side * 0.32, 0.22), at(side * 0.34, 0.4), at(side * 0.33, 0.58));
        figure::arm(c, sleeve, r.w * 0.12, look.colour.darker(0.06f), at(side * 0.33, 0.63),
                    r.w * 0.065, skin, ol);
    }
    Path torso;
    torso.moveTo({cx - half * 0.7, r.py(0.08)});
    torso.lineTo({cx + half * 0.7, r.py(0.08)});
    torso.quadTo({cx + half, r.py(0.09)}, {cx + half, r.py(0.22)});
    torso.lineTo({cx + half * 1.02, r.py(0.66)});
    torso.quadTo({cx + half * 1.02, r.py(0.76)}, {cx + half * 0.8, r.py(0.76)});
    torso.lineTo({cx - half * 0.8, r.py(0.76)});
    torso.quadTo({cx - half * 1.02, r.py(0.76)}, {cx - half * 1.02, r.py(0.66)});
    torso.lineTo({cx - half, r.py(0.22)});
    torso.quadTo({cx - half, r.py(0.09)}, {cx - half * 0.7, r.py(0.08)});
    torso.close();
    style::body(c, torso, look.colour, ol);
    Path collar = Path::polygon({at(-0.09, 0.08), at(0.09, 0.08), at(0, 0.19)});
    // The bare triangle is filled without an outline. The line after it follows just the two
    // slanted sides, so no edge is drawn between collar and neck.
    c.fill(collar, skin);
    style::inkLine(c, Path().moveTo(at(-0.1, 0.08)).lineTo(at(0, 0.2)).lineTo(at(0.1, 0.08)),
                   look.colour, ol);
    // colour2 serves both the trousers and the apron. The star is drawn only without an apron,
    // since the bib takes up its place.
    if (look.yes("apron")) {
        // A bib apron in the second colour, with a pocket and straps, over the jacket.
        Path apron;
        apron.moveTo(at(-0.13, 0.2));
        apron.lineTo(at(0.13, 0.2));
        apron.quadTo(at(0.14, 0.34), at(0.2, 0.38));
        apron.lineTo(at(0.2, 0.72));
        apron.quadTo(at(0.2, 0.76), at(0.16, 0.76));
        apron.lineTo(at(-0.16, 0.76));
        apron.quadTo(at(-0.2, 0.76), at(-0.2, 0.72));
        apron.lineTo(at(-0.2, 0.38));
        apron.quadTo(at(-0.14, 0.34), at(-0.13, 0.2));
        apron.close();
        // The straps end at 0.21, just inside the bib's top edge at 0.2, so the apron painted
        // after them hides their lower ends.
        for (int side : {-1, 1}) {
            Path strap = Path().moveTo(at(side * 0.12, 0.21)).lineTo(at(side * 0.07, 0.09));
            c.stroke(strap, r.w * 0.03 + 2 * ol, style::outlineColour(look.colour2));
            c.stroke(strap, r.w * 0.03, look.colour2);
        }
        style::body(c, apron, look.colour2, ol);
        Path pocket =
            Path::roundRect({cx - r.w * 0.1, r.py(0.5), r.w * 0.2, r.h * 0.11}, r.w * 0.03);
        style::body(c, pocket, look.colour2.darker(0.1f), ol * 0.8);
    } else {
        // A little star on the shirt.
        Path badge = Path::star(at(-0.1, 0.34), r.w * 0.07, r.w * 0.032, 5, 0);
        style::body(c, badge, Colour::rgb(0xffd84a), ol * 0.8);
    }
}

// Closed eyes: lids of the face's colour with a happy curved lash line, over each eye.
void eyelids(Canvas& c, const Rect& r, const Look& look) {
    // The lids are half a picture width apart, so the picture has to be four times as wide as the
    // face's eyeGap: for head, 4 * 0.12 = 0.48 of the head's width. look.colour has to be that
    // face's skin colour for the lids to blend in.
    for (double fx : {0.25, 0.75}) {
        Point at{r.px(fx), r.py(0.5)};
        c.fill(
            Path::ellipse(at, r.w * 0.22, r.h * 0.45),
            Fill::radial(at, r.w * 0.22, r.h * 0.45,
                         {{0, look.colour}, {0.85, look.colour}, {1, look.colour.darker(0.08f)}}));
        Path lash;
        lash.arc({at.x, at.y - r.h * 0.05}, r.w * 0.16, r.h * 0.3, 20, 160);
        // The lash line keeps a width of at least 1.2 units so that it still shows in a very small
        // picture.
        c.stroke(lash, std::max(1.2, r.h * 0.11), Colour::rgb(0x1e1626));
    }
}

// A talking mouth wide open: lips round a dark mouth with teeth and a tongue.
void openMouth(Canvas& c, const Rect& r, const Colour& lipColour, double teeth) {
    // lips and mouth share this drawing and differ only in teeth, the height of the teeth as a
    // fraction of the picture; 0 leaves them out.
    Point centre{r.px(0.5), r.py(0.5)};
    Path outer = Path::ellipse(centre, r.w * 0.46, r.h * 0.44);
    style::body(c, outer, lipColour, std::max(1.0, r.h * 0.06));
    Path inner = Path::ellipse({centre.x, centre.y + r.h * 0.02}, r.w * 0.36, r.h * 0.3);
    c.fill(inner, Colour::rgb(0x5a0a1c));
    // The tongue reaches down to 0.78 + 0.2 = 0.98 of the height, well past the opening's lower
    // edge at 0.82, and the teeth are a plain rectangle. The clip trims both to the opening.
    c.pushClip(inner);
    if (teeth > 0)
        c.fill(Path::rect(r.sub(0.2, 0.2, 0.6, teeth)), kWhite);
    c.fill(Path::ellipse({centre.x, r.py(0.78)}, r.w * 0.24, r.h * 0.2), Colour::rgb(0xff6f86));
    c.popClip();
    // The highlight belongs on the upper lip, so it has to wait until the clip to the opening is
    // gone.
    c.fill(Path::ellipse({r.px(0.36), r.py(0.2)}, r.w * 0.1, r.h * 0.06),
           Colour::rgb(0xffffff, 0.45f));
}

void lips(Canvas& c, const Rect& r, const Look& look) {
    openMouth(c, r, look.colour, 0.14);
}

// The outline is the same as for lips, so swapping the two pictures does not make the mouth jump.
void mouth(Canvas& c, const Rect& r, const Look& look) {
    openMouth(c, r, look.colour, 0.0);
}

// The helping hand: a pointing finger up at the top middle, the fist and a cuff below.
void hand(Canvas& c, const Rect& picture, const Look& look) {
    const Colour& skin = look.colour;
    const double ol = style::outlineWidth(picture) * 1.2;
    // Leaning a little, and small enough in its picture that the lean keeps the cuff inside.
    const Rect r = picture.sub(0.1, 0.02, 0.8, 0.88);
    // The hand turns as one piece about a point in the fist, so all its parts have to be drawn
    // before popRotation.
    c.pushRotation(r.px(0.5), r.py(0.6), -14);
    Path cuff = Path::roundRect(r.sub(0.26, 0.82, 0.5, 0.16), r.w * 0.06);
    style::body(c, cuff, Colour::rgb(0x4aa0f0), ol);
    // The finger runs down to 0.53 and the cuff starts at 0.82. The fist, from about 0.4 to 0.86,
    // comes after both and hides where they join it.
    Path finger = Path::roundRect(r.sub(0.38, 0.03, 0.2, 0.5), r.w * 0.1);
    style::body(c, finger, skin, ol);
    Path fist = Path::smooth({{r.px(0.2), r.py(0.46)},
                              {r.px(0.5), r.py(0.4)},
                              {r.px(0.8), r.py(0.48)},
                              {r.px(0.78), r.py(0.74)},
                              {r.px(0.5), r.py(0.86)},
                              {r.px(0.24), r.py(0.74)}},
                             true);
    style::body(c, fist, skin, ol);
    // The creases of the curled fingers stay on the right of the fist, clear of the thumb painted
    // on the left.
    for (double fy : {0.52, 0.62, 0.72}) {
        Path knuckle;
        knuckle.moveTo({r.px(0.58), r.py(fy)});
        knuckle.quadTo({r.px(0.7), r.py(fy - 0.02)}, {r.px(0.76), r.py(fy + 0.01)});
        style::inkLine(c, knuckle, skin, ol * 0.8);
    }
    Path thumb = Path::ellipse({r.px(0.3), r.py(0.55)}, r.w * 0.14, r.h * 0.07);
    style::body(c, thumb, skin, ol);
    c.fill(Path::roundRect(r.sub(0.43, 0.06, 0.07, 0.1), r.w * 0.03), Colour::rgb(0xffffff, 0.6f));
    c.popRotation();
}

// The courier's glove, round and friendly, its thumb towards the parcel.
void mitten(Canvas& c, const Rect& r, const Look& look) {
    // This calls the hand from figure, not the pointing hand above. The shorter side sets the
    // size, so the glove still fits a picture that is not square.
    figure::hand(c, {r.px(0.55), r.py(0.55)}, std::min(r.w, r.h) * 0.36, look.colour,
                 style::outlineWidth(r), -1);
}

void kid(Canvas& c, const Rect& r, const Look& look) {
    const Colour& skin = look.colour;
    const Colour hair = hairColour(look, Colour::rgb(0x5a3a1a));
    // The line width is measured on the top 30 % of the picture, so it suits the head's area and
    // not the tall figure as a whole.
    const double ol = style::outlineWidth(r.sub(0, 0, 1, 0.3));
    // The head is sized by the picture's width, but the face spots further down are fractions of
    // its height, so the two agree only in a tall picture. At 100 by 400 the face runs from about
    // 3 to 66 with the eyes at 28 and the mouth at 53. Other proportions shift eyes and mouth on
    // the face.
    const double headR = r.w * 0.33;
    const double cx = r.px(0.5);
    const double headY = r.py(0) + headR * 1.05;
    const bool pigtails = look.word("hairdo") == "pigtails";
    for (int side : {-1, 1}) {
        // The legs start at 0.58 and the shirt's hem is at about 0.62, so the shirt painted later
        // covers their tops.
        Path leg = Path::roundRect(
            {cx + (side < 0 ? -0.26 : 0.04) * r.w, r.py(0.58), r.w * 0.22, r.h * 0.39}, r.w * 0.06);
        style::body(c, leg, kTrousers, ol);
        figure::shoe(c, {cx + side * 0.15 * r.w, r.py(0.98)}, r.w * 0.3, r.h * 0.035, ol);
    }
    // The arms come before the shirt, which reaches further out than the point where the sleeves
    // begin and so hides the shoulders.
    for (int side : {-1, 1}) {
        Path sleeve;
        sleeve.moveTo({cx + side * r.w * 0.28, r.py(0.22)});
        sleeve.curveTo({cx + side * r.w * 0.42, r.py(0.26)}, {cx + side * r.w * 0.42, r.py(0.4)},
                       {cx + side * r.w * 0.36, r.py(0.5)});
        figure::arm(c, sleeve, r.w * 0.16, look.colour2.darker(0.06f),
                    {cx + side * r.w * 0.34, r.py(0.53)}, r.w * 0.085, skin, ol);
    }
    Path shirt;
    shirt.moveTo({cx - r.w * 0.2, r.py(0.185)});
    shirt.lineTo({cx + r.w * 0.2, r.py(0.185)});
    shirt.quadTo({cx + r.w * 0.36, r.py(0.19)}, {cx + r.w * 0.36, r.py(0.26)});
    shirt.lineTo({cx + r.w * 0.33, r.py(0.62)});
    shirt.quadTo({cx, r.py(0.64)}, {cx - r.w * 0.33, r.py(0.62)});
    shirt.lineTo({cx - r.w * 0.36, r.py(0.26)});
    shirt.quadTo({cx - r.w * 0.36, r.py(0.19)}, {cx - r.w * 0.2, r.py(0.185)});
    shirt.close();
    style::body(c, shirt, look.colour2, ol);
    style::body(c, Path::star({cx, r.py(0.3)}, r.w * 0.11, r.w * 0.05, 5, 0),
                look.colour2.lighter(0.55f), ol * 0.8);
    // The neck lies over the shirt's neckline and under the face, so it has to be painted between
    // the two. Its top is measured from the head's centre so that it follows the head's size.
    Path neck =
        Path::roundRect({cx - r.w * 0.09, headY + headR * 0.7, r.w * 0.18, r.h * 0.05}, r.w * 0.05);
    style::body(c, neck, skin, ol);
    // The tails are centred 1.05 head radii out and come before ears and face, so they hang behind
    // the head. The small circle is the tie, at the inner upper end of each tail.
    if (pigtails) {
        for (int side : {-1, 1}) {
            Point tail{cx + side * headR * 1.05, headY + headR * 0.15};
            style::body(c, Path::ellipse(tail, headR * 0.26, headR * 0.42), hair, ol);
            style::body(
                c, Path::circle({tail.x - side * headR * 0.14, tail.y - headR * 0.38}, headR * 0.1),
                Colour::rgb(0xff5a8a), ol);
        }
    }
    for (int side : {-1, 1})
        ear(c, {cx + side * headR * 0.95, headY + headR * 0.05}, headR * 0.16, headR * 0.2, skin,
            ol);
    // The face starts 1.05 - 0.95 = 0.1 head radii below the picture's upper edge, which leaves a
    // little room for the hair.
    const Rect face{cx - headR * 0.92, headY - headR * 0.95, headR * 1.84, headR * 1.9};
    Path shape = faceShape(face);
    c.fill(shape, Fill::radial({face.px(0.4), face.py(0.35)}, face.w * 0.7, face.h * 0.75,
                               {{0, skin.lighter(0.12f)}, {0.7, skin}, {1, skin.darker(0.1f)}}));
    c.stroke(shape, ol, style::outlineColour(skin));
    // The fringe line is at 0.045 of the height and the eyes are at 0.07. Lowering the fringe
    // brings it into the brows and eyes, which are painted over it.
    kidHair(c, {cx, headY - headR * 0.05}, headR * 0.97, headR * 0.95, r.py(0.045), hair, ol,
            hairdoOf(look));
    features(c,
             {cx, r.py(0.07), r.w * 0.1, r.w * 0.05, r.py(0.1), r.py(0.133), r.w * 0.2, r.py(0.105),
              r.w * 0.22},
             skin, hair);
}

// A small brown parcel with its tape on a yellow disc: the courier's sign.
void parcelBadge(Canvas& c, double cx, double cy, double radius, double ol) {
    style::body(c, Path::circle({cx, cy}, radius), Colour::rgb(0xffd84a), ol);
    // All sizes hang on radius, as the badge appears larger on the jacket and smaller on the cap.
    // The parcel's corners are about 0.71 radii from the middle, so it stays within the disc.
    const Rect box{cx - radius * 0.55, cy - radius * 0.45, radius * 1.1, radius * 0.9};
    style::body(c, Path::roundRect(box, radius * 0.1), Colour::rgb(0xb07a3a), ol * 0.6);
    c.fill(Path::rect(box.sub(0.42, 0, 0.16, 1)), Colour::rgb(0xf0d8a8));
}

// A courier in a green uniform and cap, stepping in from the right: the near arm reaches
// under the parcel the scene puts in front of him, the far arm hangs at his side, where the
// scene puts his hand.
void deliveryMan(Canvas& c, const Rect& r, const Look& look) {
    const Colour& skin = look.colour;
    const Colour& uniform = look.colour2;
    const double ol = style::outlineWidth(r.sub(0, 0, 1, 0.5));
    // The legs start at 0.78 and the jacket ends at 0.83, so the jacket hides their tops.
    for (double fx : {0.52, 0.68}) {
        style::body(c, Path::roundRect(r.sub(fx, 0.78, 0.11, 0.18), r.w * 0.03), kTrousers, ol);
        figure::shoe(c, {r.px(fx + 0.045), r.py(0.97)}, r.w * 0.15, r.h * 0.04, ol);
    }
    Path far;
    // The far arm goes down before the jacket and the near arm after it, which puts one behind the
    // body and the other in front. This one is stroked directly, wide outline first, and gets no
    // hand here.
    far.moveTo({r.px(0.8), r.py(0.4)});
    far.quadTo({r.px(0.85), r.py(0.5)}, {r.px(0.83), r.py(0.6)});
    c.stroke(far, r.w * 0.08 + 2 * ol, style::outlineColour(uniform));
    c.stroke(far, r.w * 0.08, uniform.darker(0.1f));
    Path jacket = Path::roundRect(r.sub(0.45, 0.33, 0.4, 0.5), r.w * 0.08);
    style::body(c, jacket, uniform, ol);
    style::inkLine(c, Path().moveTo({r.px(0.65), r.py(0.37)}).lineTo({r.px(0.65), r.py(0.8)}),
                   uniform, ol * 0.8);
    for (double fy : {0.45, 0.56, 0.67})
        style::body(c, Path::circle({r.px(0.62), r.py(fy)}, r.w * 0.012), uniform.lighter(0.5f),
                    ol * 0.5);
    parcelBadge(c, r.px(0.74), r.py(0.43), r.w * 0.055, ol);
    Path near;
    near.moveTo({r.px(0.52), r.py(0.38)});
    near.quadTo({r.px(0.42), r.py(0.48)}, {r.px(0.38), r.py(0.6)});
    figure::arm(c, near, r.w * 0.08, uniform.darker(0.1f), {r.px(0.35), r.py(0.615)}, r.w * 0.05,
                skin, ol);
    // The neck lies over the jacket's top edge at 0.33. The face, which reaches down to 0.31, then
    // covers its upper end.
    style::body(c, Path::roundRect(r.sub(0.7, 0.3, 0.1, 0.06), r.w * 0.02), skin, ol);
    for (int side : {-1, 1})
        ear(c, {r.px(0.75 + side * 0.16), r.py(0.21)}, r.w * 0.025, r.h * 0.025, skin, ol);
    const Rect face = r.sub(0.59, 0.11, 0.32, 0.2);
    Path shape = faceShape(face);
    c.fill(shape, Fill::radial({face.px(0.4), face.py(0.35)}, face.w * 0.7, face.h * 0.75,
                               {{0, skin.lighter(0.12f)}, {0.7, skin}, {1, skin.darker(0.1f)}}));
    c.stroke(shape, ol, style::outlineColour(skin));
    Path cap;
    cap.moveTo({r.px(0.6), r.py(0.13)});
    // The control points at 0.02 lift the cap's top only to 0.25 * 0.13 + 0.75 * 0.02 = 0.0475 of
    // the height. Its flat lower edge at 0.13 lies over the top of the face at 0.11.
    cap.curveTo({r.px(0.6), r.py(0.02)}, {r.px(0.9), r.py(0.02)}, {r.px(0.9), r.py(0.13)});
    cap.close();
    style::body(c, cap, uniform.darker(0.15f), ol);
    Path peak;
    // The peak sticks out to 0.56, past the face's left edge at 0.59, so he seems to look left. It
    // comes after the cap to cover part of its lower edge.
    peak.moveTo({r.px(0.56), r.py(0.13)});
    peak.quadTo({r.px(0.6), r.py(0.1)}, {r.px(0.78), r.py(0.12)});
    peak.quadTo({r.px(0.66), r.py(0.15)}, {r.px(0.56), r.py(0.13)});
    peak.close();
    style::body(c, peak, uniform.darker(0.3f), ol);
    parcelBadge(c, r.px(0.75), r.py(0.075), r.w * 0.03, ol * 0.6);
    features(c,
             {r.px(0.755), r.py(0.188), r.w * 0.045, r.w * 0.021, r.py(0.215), r.py(0.25),
              r.w * 0.075, r.py(0.225), r.w * 0.08},
             skin, Colour::rgb(0x4a2a1a));
}

// Drawn in the lower part of its picture: the first slice is offered just above it.
void penguin(Canvas& c, const Rect& box, const Look& look) {
    // All that follows is measured in r, which leaves the top fifth of box free: the hat's tip at
    // 0.04 lands at 0.2 + 0.8 * 0.04 = 0.232 of box.
    const Rect r = box.sub(0.1, 0.2, 0.8, 0.8);
    const double ol = style::outlineWidth(r);
    const Colour orange = look.colour2;
    style::groundShadow(c, r.px(0.5), r.py(0.95), r.w * 0.4, r.h * 0.04);
    for (double fx : {0.35, 0.65})
        style::body(c, Path::ellipse({r.px(fx), r.py(0.93)}, r.w * 0.14, r.h * 0.045), orange, ol);
    // The flippers start 0.3 either side of the middle, inside the body's outline. The body comes
    // next and hides their roots.
    for (int side : {-1, 1}) {
        Path flipper;
        flipper.moveTo({r.px(0.5 + side * 0.3), r.py(0.45)});
        flipper.quadTo({r.px(0.5 + side * 0.48), r.py(0.6)}, {r.px(0.5 + side * 0.44), r.py(0.76)});
        flipper.quadTo({r.px(0.5 + side * 0.36), r.py(0.66)}, {r.px(0.5 + side * 0.3), r.py(0.62)});
        flipper.close();
        style::body(c, flipper, look.colour, ol);
    }
    Path bodyShape = Path::smooth({{r.px(0.5), r.py(0.12)},
                                   {r.px(0.78), r.py(0.3)},
                                   {r.px(0.86), r.py(0.66)},
                                   {r.px(0.5), r.py(0.93)},
                                   {r.px(0.14), r.py(0.66)},
                                   {r.px(0.22), r.py(0.3)}},
                                  true);
    style::body(c, bodyShape, look.colour, ol);
    Path belly = Path::smooth({{r.px(0.5), r.py(0.36)},
                               {r.px(0.7), r.py(0.5)},
                               {r.px(0.7), r.py(0.76)},
                               {r.px(0.5), r.py(0.88)},
                               {r.px(0.3), r.py(0.76)},
                               {r.px(0.3), r.py(0.5)}},
                              true);
    c.fill(belly, style::shade(kWhite, belly.bounds()));
    Path face = Path::smooth({{r.px(0.5), r.py(0.2)},
                              {r.px(0.66), r.py(0.26)},
                              {r.px(0.64), r.py(0.4)},
                              {r.px(0.5), r.py(0.44)},
                              {r.px(0.36), r.py(0.4)},
                              {r.px(0.34), r.py(0.26)}},
                             true);
    c.fill(face, kWhite);
    // The gloss lies over body, belly and white face but under eyes, cheeks and beak, so those
    // keep their full colours.
    style::gloss(c, bodyShape.bounds(), 0.35f);
    for (double fx : {0.42, 0.58})
        figure::eye(c, {r.px(fx), r.py(0.3)}, r.w * 0.055, Colour::rgb(0x3a2a1a));
    figure::cheek(c, {r.px(0.34), r.py(0.38)}, r.w * 0.04);
    figure::cheek(c, {r.px(0.66), r.py(0.38)}, r.w * 0.04);
    Path beak = Path::polygon(
        {{r.px(0.43), r.py(0.36)}, {r.px(0.57), r.py(0.36)}, {r.px(0.5), r.py(0.42)}});
    style::body(c, beak, orange, ol * 0.8);
    // A party hat with a pompom, inside the picture.
    Path hat = Path::polygon(
        {{r.px(0.38), r.py(0.17)}, {r.px(0.62), r.py(0.17)}, {r.px(0.52), r.py(0.04)}});
    // The hat's base at 0.17 is lower than the top of the body at 0.12, so it sits down on the
    // head without a gap. The pompom comes after it to cover the tip.
    style::body(c, hat, Colour::rgb(0xff5a8a), ol);
    style::body(c, Path::circle({r.px(0.52), r.py(0.04)}, r.w * 0.035), Colour::rgb(0xffd84a),
                ol * 0.8);
}

void note(Canvas& c, const Rect& r, const Look& look) {
    // A higher frame raises the note by another 0.08 of the height and turns it 10 degrees
    // further: frame 0 leans by -10, frame 1 is level and 0.08 higher. lift is taken off every y,
    // stems and heads alike, or the note would come apart.
    double lift = 0.08 * look.frame;
    const double ol = style::outlineWidth(r);
    c.pushRotation(r.px(0.5), r.py(0.5), -10.0 + 10.0 * look.frame);
    Path shape;
    // One outline forms both stems and the slanted beam: along the top, down the right stem, back
    // under the beam and down the left stem.
    shape.moveTo({r.px(0.44), r.py(0.2 - lift)});
    shape.lineTo({r.px(0.9), r.py(0.1 - lift)});
    shape.lineTo({r.px(0.9), r.py(0.65 - lift)});
    shape.lineTo({r.px(0.84), r.py(0.65 - lift)});
    shape.lineTo({r.px(0.84), r.py(0.28 - lift)});
    shape.lineTo({r.px(0.5), r.py(0.36 - lift)});
    shape.lineTo({r.px(0.5), r.py(0.75 - lift)});
    shape.lineTo({r.px(0.44), r.py(0.75 - lift)});
    shape.close();
    style::body(c, shape, look.colour, ol);
    // The right edge of each head falls on the right edge of its stem: 0.34 + 0.16 = 0.5 here and
    // 0.74 + 0.16 = 0.9 for the next.
    style::body(c, Path::ellipse({r.px(0.34), r.py(0.75 - lift)}, r.w * 0.16, r.h * 0.11),
                look.colour, ol);
    style::body(c, Path::ellipse({r.px(0.74), r.py(0.65 - lift)}, r.w * 0.16, r.h * 0.11),
                look.colour, ol);
    c.popRotation();
}

}  // namespace

// The key is the shape's name and need not match the function's, as delivery-man shows. Assigning
// replaces an entry of the same name, so when one table takes the party shapes as well, the two
// sets of names must stay distinct.
void addPeopleShapes(ShapeTable& t) {
    t["head"] = head;
    t["body"] = body;
    t["eyelids"] = eyelids;
    t["lips"] = lips;
    t["mouth"] = mouth;
    t["hand"] = hand;
    t["mitten"] = mitten;
    t["kid"] = kid;
    t["delivery-man"] = deliveryMan;
    t["penguin"] = penguin;
    t["note"] = note;
}

}  // namespace assetgen
