// The sample word pictures. The lesson shows a word's picture while the child
// spells that word, so a picture never holds any text: it shows the thing.
#include "content/media.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace content {

namespace {

// Each picture is painted in these pixel coordinates, with y growing downwards. Most drawings use
// plain numbers that assume this size, so changing it here would not rescale them.
constexpr int kPictureWidth = 200;
constexpr int kPictureHeight = 150;
constexpr double kGround = 128;  // where things stand outdoors
constexpr double kPi = std::numbers::pi;

// These stand above the looks further down on purpose. Objects in one file are initialised in the
// order they are defined, and kCow, for instance, copies kWhite while it is being built.
const QColor kInk(45, 35, 35);
const QColor kSkin(245, 200, 160);
const QColor kWhite(250, 250, 250);
const QColor kBlack(30, 30, 30);
const QColor kRed(225, 40, 40);
const QColor kGold(250, 200, 40);
const QColor kBrown(140, 85, 40);
const QColor kLeaf(60, 160, 60);
const QColor kWater(70, 140, 220);

// --- Basic shapes, all with the same dark outline ---------------------------

void Pen(QPainter& g, QColor fill, double width = 1.5)
{
    // Width 0 has to become NoPen, because Qt draws a pen of width 0 as a thin line rather than
    // none. Pen and brush stay set on the painter afterwards, so code that draws directly has to
    // set both or rely on what the last helper left.
    g.setPen(width > 0 ? QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
    g.setBrush(fill);
}

// rx and ry are half the width and half the height, measured from the centre c.
void Oval(QPainter& g, QPointF c, double rx, double ry, QColor fill)
{
    Pen(g, fill);
    g.drawEllipse(c, rx, ry);
}

// Unlike Oval this has no outline, which suits pupils, highlights and spots that would be
// swallowed by a dark rim.
void Dot(QPainter& g, QPointF c, double r, QColor fill = kBlack)
{
    Pen(g, fill, 0);
    g.drawEllipse(c, r, r);
}

void Shape(QPainter& g, std::initializer_list<QPointF> points, QColor fill)
{
    Pen(g, fill);
    // drawPolygon joins the last point to the first, so callers do not repeat the starting point.
    g.drawPolygon(QPolygonF(QList<QPointF>(points)));
}

void Box(QPainter& g, QRectF r, QColor fill, double round = 0)
{
    Pen(g, fill);
    // The radius is in pixels on both axes; with 0 the corners are square.
    g.drawRoundedRect(r, round, round);
}

// Sets the pen but leaves the brush alone. Code that draws after a Line must set its own pen
// again.
void Line(QPainter& g, QPointF a, QPointF b, QColor colour, double width)
{
    g.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawLine(a, b);
}

void Limb(QPainter& g, QPointF a, QPointF joint, QPointF b, QColor colour, double width)
{
    g.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
    // One polyline through the joint, not two lines, so that the round join gives a smooth elbow
    // or knee.
    g.drawPolyline(QPolygonF({a, joint, b}));
}

void Smile(QPainter& g, QPointF c, double r, double width = 1.5)
{
    g.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap));
    g.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // Starting at 200 and sweeping 140 runs through 270, the bottom of the circle, and ends at
    // 340. The mouth therefore lies below c, which is the centre of the circle and not of the
    // mouth.
    g.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 200 * 16, 140 * 16);
}

// apart is the distance from the middle to one eye, so the eyes are twice that far from each
// other. Animal also uses this for the nostrils of a snout.
void Eyes(QPainter& g, QPointF c, double apart, double r)
{
    Dot(g, QPointF(c.x() - apart, c.y()), r);
    Dot(g, QPointF(c.x() + apart, c.y()), r);
}

QPainterPath StarPath(QPointF c, double outer, double inner)
{
    QPainterPath p;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting at -90 degrees, which is straight up because y
        // grows downwards. Even corners take the outer radius and odd ones the inner, giving five
        // points.
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 ? inner : outer;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i == 0 ? p.moveTo(pt) : p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

void Star(QPainter& g, QPointF c, double r, QColor fill)
{
    Pen(g, fill);
    g.drawPath(StarPath(c, r, r * 0.45));
}

void Ball(QPainter& g, QPointF c, double r, QColor fill)
{
    Oval(g, c, r, r, fill);
    // The highlight sits up and to the left at about half the radius from the centre, so it stays
    // inside the ball at any size.
    Dot(g, QPointF(c.x() - r * 0.35, c.y() - r * 0.35), r * 0.2, fill.lighter(150));
}

void Wheel(QPainter& g, QPointF c, double r)
{
    Oval(g, c, r, r, kBlack);
    Oval(g, c, r * 0.45, r * 0.45, QColor(200, 200, 200));
}

void Sun(QPainter& g, QPointF c, double r)
{
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // Rays run from r + 4 to 1.5 r: for r = 34 that is 38 to 51, which leaves a gap of sky
        // around the disc.
        Line(g, QPointF(c.x() + (r + 4) * std::cos(a), c.y() + (r + 4) * std::sin(a)),
             QPointF(c.x() + (r + r * 0.5) * std::cos(a), c.y() + (r + r * 0.5) * std::sin(a)), QColor(255, 170, 0),
             3);
    }
    Oval(g, c, r, r, QColor(255, 215, 0));
}

void Cloud(QPainter& g, QPointF c, double s, QColor fill)
{
    // The three ovals have no outline and share one colour, so their overlaps vanish and they read
    // as a single shape. c is the centre of the widest oval; the cloud reaches 27 s above it and
    // 14 s below.
    Pen(g, fill, 0);
    g.drawEllipse(c, 30 * s, 14 * s);
    g.drawEllipse(QPointF(c.x() - 14 * s, c.y() - 8 * s), 14 * s, 12 * s);
    g.drawEllipse(QPointF(c.x() + 8 * s, c.y() - 12 * s), 17 * s, 15 * s);
}

void Bolt(QPainter& g, QPointF top, double s)
{
    // top is the upper left corner of the bolt, not its middle. The shape spans from 8 s left of
    // it to 16 s right and ends in a point 52 s below.
    const double x = top.x(), y = top.y();
    Shape(g, {{x, y}, {x + 14 * s, y}, {x + 6 * s, y + 20 * s}, {x + 16 * s, y + 20 * s}, {x - 4 * s, y + 52 * s},
              {x + 2 * s, y + 28 * s}, {x - 8 * s, y + 28 * s}},
          QColor(255, 225, 30));
}

void Drops(QPainter& g, QRectF area, int count, QColor colour)
{
    Pen(g, colour, 0);
    for (int i = 0; i < count; ++i) {
        // Steps of 37 and 23 wrapped by fmod scatter the drops without a random source, so the
        // picture comes out the same each time. In an area 100 wide the first x offsets are 0, 37,
        // 74 and 11. The area must not have zero width or height.
        const double x = area.left() + std::fmod(i * 37.0, area.width());
        const double y = area.top() + std::fmod(i * 23.0, area.height());
        g.drawEllipse(QPointF(x, y), 2.2, 4.5);
    }
}

void Waves(QPainter& g, double top)
{
    Pen(g, kWater, 0);
    // Paints water down to the bottom edge and covers whatever was there, so things meant to stand
    // in front of the water have to come after it.
    g.drawRect(QRectF(0, top, kPictureWidth, kPictureHeight - top));
    for (int i = 0; i < 8; ++i) {
        g.setPen(QPen(QColor(200, 230, 255), 2));
        g.setBrush(Qt::NoBrush);
        // Crests alternate between 6 and 14 pixels below the surface. An arc from 0 to 180 degrees
        // is the upper half of its box.
        g.drawArc(QRectF(i * 26 - 4, top + 6 + (i % 2) * 8, 20, 8), 0, 180 * 16);
    }
}

void Tree(QPainter& g, QPointF foot, double h, QColor leaves = kLeaf)
{
    // foot is the bottom of the trunk and h the full height: the main crown is centred at 0.68 h
    // with a half height of 0.32 h, so its top is exactly h above the foot. The trunk goes first
    // so that the leaves cover its upper end.
    Box(g, QRectF(foot.x() - h * 0.08, foot.y() - h * 0.45, h * 0.16, h * 0.45), kBrown);
    Oval(g, QPointF(foot.x(), foot.y() - h * 0.68), h * 0.36, h * 0.32, leaves);
    Oval(g, QPointF(foot.x() - h * 0.16, foot.y() - h * 0.55), h * 0.2, h * 0.16, leaves);
    Oval(g, QPointF(foot.x() + h * 0.18, foot.y() - h * 0.57), h * 0.2, h * 0.16, leaves);
}

void Flower(QPainter& g, QPointF c, double r, QColor petal)
{
    // The stem comes first so that the petals hide its top. It reaches 3 r below c, which callers
    // have to allow for when they place a flower.
    Line(g, c, QPointF(c.x(), c.y() + r * 3), kLeaf, 2.5);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        // Six petals, 60 degrees apart, centred on a circle of radius r. Each is wide enough at
        // 0.65 r to overlap its neighbours, and the yellow middle then covers their inner ends.
        Oval(g, QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a)), r * 0.65, r * 0.65, petal);
    }
    Oval(g, c, r * 0.6, r * 0.6, QColor(255, 220, 0));
}

void Balloon(QPainter& g, QPointF c, double r, QColor fill)
{
    // The string is drawn before the balloon and the knot, so its upper end is hidden behind them.
    // It ends 3.2 r below c.
    Line(g, QPointF(c.x(), c.y() + r * 1.2), QPointF(c.x() - 4, c.y() + r * 3.2), QColor(90, 90, 90), 1);
    Oval(g, c, r, r * 1.2, fill);
    Shape(g, {{c.x(), c.y() + r * 1.15}, {c.x() - 4, c.y() + r * 1.4}, {c.x() + 4, c.y() + r * 1.4}}, fill);
    Dot(g, QPointF(c.x() - r * 0.4, c.y() - r * 0.5), r * 0.2, fill.lighter(150));
}

void Apple(QPainter& g, QPointF c, double r, QColor fill = kRed)
{
    Line(g, QPointF(c.x(), c.y() - r * 0.8), QPointF(c.x() + r * 0.15, c.y() - r * 1.25), kBrown, r * 0.12);
    Oval(g, QPointF(c.x() - r * 0.4, c.y()), r * 0.65, r * 0.8, fill);
    Oval(g, QPointF(c.x() + r * 0.4, c.y()), r * 0.65, r * 0.8, fill);
    // The two halves above each have an outline that crosses the middle of the apple. This oval,
    // in the same colour but without an outline, paints over those inner lines and leaves only the
    // outer contour.
    Pen(g, fill, 0);
    g.drawEllipse(c, r * 0.6, r * 0.7);
    Oval(g, QPointF(c.x() + r * 0.45, c.y() - r * 1.05), r * 0.35, r * 0.15, kLeaf);
    Dot(g, QPointF(c.x() - r * 0.45, c.y() - r * 0.3), r * 0.15, fill.lighter(160));
}

void Cake(QPainter& g, QPointF base, double w, int candles)
{
    // base is the middle of the underside. The plate is centred there and drawn first, so the cake
    // covers its back half.
    const double x = base.x(), y = base.y();
    Oval(g, QPointF(x, y), w * 0.7, 6, QColor(235, 235, 235));  // plate
    Box(g, QRectF(x - w / 2, y - 44, w, 42), QColor(240, 170, 200), 4);
    Box(g, QRectF(x - w / 2, y - 44, w, 12), QColor(255, 245, 250), 4);  // icing
    Line(g, QPointF(x - w / 2 + 2, y - 20), QPointF(x + w / 2 - 2, y - 20), QColor(190, 90, 130), 3);
    for (int i = 0; i < candles; ++i) {
        // Candles divide the width into candles + 1 equal gaps. With w = 100 and 4 candles they
        // stand at -30, -10, 10 and 30 from the middle. With 0 the loop does not run and the
        // cherry takes their place.
        const double cx = x - w / 2 + w * (i + 1) / (candles + 1);
        Box(g, QRectF(cx - 2.5, y - 64, 5, 20), QColor::fromHsv(i * 70 % 360, 150, 240));
        Shape(g, {{cx, y - 76}, {cx - 4, y - 68}, {cx, y - 64}, {cx + 4, y - 68}}, QColor(255, 170, 0));
    }
    if (candles == 0)
        Ball(g, QPointF(x, y - 50), 6, kRed);  // a cherry on top
}

void Crown(QPainter& g, QPointF base, double w)
{
    // base is the middle of the lower edge. The outer peaks are h high and the central one 1.1 h:
    // for w = 110, h is 66 and the middle rises 72.6.
    const double x = base.x(), y = base.y(), h = w * 0.6;
    Shape(g, {{x - w / 2, y}, {x - w / 2, y - h}, {x - w / 4, y - h * 0.5}, {x, y - h * 1.1}, {x + w / 4, y - h * 0.5},
              {x + w / 2, y - h}, {x + w / 2, y}},
          kGold);
    Dot(g, QPointF(x, y - h * 0.3), w * 0.07, kRed);
    Dot(g, QPointF(x - w * 0.3, y - h * 0.3), w * 0.05, QColor(60, 120, 230));
    Dot(g, QPointF(x + w * 0.3, y - h * 0.3), w * 0.05, QColor(40, 180, 90));
}

// --- People -----------------------------------------------------------------

enum class Pose { Stand, Run, Jump, Point, Hold, Wave };
enum class Hair { Short, Long, Bun };

// shirt also fills the whole dress when skirt is set. The defaults let kDad and kBoy leave out the
// last two fields and get short hair and trousers.
struct PersonLook {
    QColor shirt;
    QColor legs;
    QColor hair;
    Hair style = Hair::Short;
    bool skirt = false;
};

// Elbow, hand, knee and foot per pose, in body heights from the shoulder or hip.
struct Limbs {
    // Index 0 is the elbow or knee and index 1 the hand or foot. Both are measured from the
    // shoulder or hip itself, not from each other.
    QPointF leftArm[2], rightArm[2], leftLeg[2], rightLeg[2];
};

Limbs PoseLimbs(Pose pose)
{
    // The standing pose is the starting point, and each case below replaces just the limbs that
    // differ. Positive y is down, so a left hand at (-0.2, 0.3) on a person 100 pixels tall hangs
    // 20 left of and 30 below the shoulder.
    Limbs l{{{-0.16, 0.15}, {-0.2, 0.3}}, {{0.16, 0.15}, {0.2, 0.3}},
            {{-0.05, 0.2}, {-0.07, 0.4}}, {{0.05, 0.2}, {0.07, 0.4}}};
    // Taking the array by reference with its size lets the compiler reject a limb that does not
    // have exactly two points.
    auto set = [](QPointF (&limb)[2], QPointF joint, QPointF end) { limb[0] = joint, limb[1] = end; };
    switch (pose) {
    case Pose::Run:
        set(l.leftArm, {-0.14, 0.12}, {-0.26, 0.02});
        set(l.rightArm, {0.12, 0.15}, {0.26, 0.06});
        set(l.leftLeg, {-0.12, 0.18}, {-0.3, 0.24});
        set(l.rightLeg, {0.16, 0.13}, {0.2, 0.36});
        break;
    case Pose::Jump:
        set(l.leftArm, {-0.16, -0.08}, {-0.22, -0.24});
        set(l.rightArm, {0.16, -0.08}, {0.22, -0.24});
        set(l.leftLeg, {-0.16, 0.14}, {-0.1, 0.3});
        set(l.rightLeg, {0.16, 0.14}, {0.1, 0.3});
        break;
    case Pose::Point:
        set(l.rightArm, {0.18, 0.0}, {0.36, -0.02});
        break;
    case Pose::Hold:
        set(l.leftArm, {-0.02, 0.18}, {0.16, 0.2});
        set(l.rightArm, {0.14, 0.16}, {0.24, 0.16});
        break;
    case Pose::Wave:
        set(l.rightArm, {0.2, -0.04}, {0.24, -0.22});
        break;
    // Nothing to replace, but the case is listed so that the switch names each pose and a compiler
    // can warn when a new one is forgotten.
    case Pose::Stand:
        break;
    }
    return l;
}

// A person h pixels tall with feet at feet; returns the head centre so that
// callers can add a hat.
QPointF Person(QPainter& g, QPointF feet, double h, const PersonLook& p, Pose pose = Pose::Stand)
{
    const double x = feet.x();
    const double r = h * 0.12;
    // The head's top touches the line h above the feet, so h is the real height without hats, hair
    // or a bun.
    const QPointF head(x, feet.y() - h + r);
    // The hip is 0.4 h above the feet, the same distance as the standing foot offset in PoseLimbs.
    // Change one and the figure floats or sinks. Running and jumping feet have smaller offsets and
    // end above feet.y.
    const double shoulder = feet.y() - h * 0.74, hip = feet.y() - h * 0.4;
    // The lower bound keeps the limbs of a very small figure from thinning out to hairlines.
    const double limb = std::max(2.5, h * 0.075);
    const Limbs l = PoseLimbs(pose);
    // Turns an offset in body heights into pixels from the given joint.
    auto at = [&](QPointF from, QPointF rel) { return QPointF(from.x() + rel.x() * h, from.y() + rel.y() * h); };

    const QPointF hipL(x - h * 0.05, hip), hipR(x + h * 0.05, hip);
    // From here the order is back to front: legs, long hair, body, arms, hands, then the head.
    // Each layer hides the cut ends of the one before, such as the tops of the legs under the
    // shirt.
    Limb(g, hipL, at(hipL, l.leftLeg[0]), at(hipL, l.leftLeg[1]), p.legs, limb);
    Limb(g, hipR, at(hipR, l.rightLeg[0]), at(hipR, l.rightLeg[1]), p.legs, limb);
    // Long hair is larger than the head and drawn before it, so what remains visible is a frame
    // around the face and down to the shoulders.
    if (p.style == Hair::Long)
        Oval(g, QPointF(x, head.y() + r * 0.5), r * 1.25, r * 1.5, p.hair);
    // The dress is one shape from the shoulders to 0.12 h below the hips, widening from 0.2 h to
    // 0.4 h. It covers the upper legs, so just their lower parts show.
    if (p.skirt)
        Shape(g, {{x - h * 0.1, shoulder}, {x + h * 0.1, shoulder}, {x + h * 0.2, hip + h * 0.12},
                  {x - h * 0.2, hip + h * 0.12}},
              p.shirt);
    else
        Box(g, QRectF(x - h * 0.11, shoulder, h * 0.22, hip - shoulder + h * 0.03), p.shirt, h * 0.05);
    // Arms start half a limb width below the shoulder line, because the round cap of the stroke
    // reaches that far up again and so ends level with the shoulder.
    const QPointF shL(x - h * 0.09, shoulder + limb / 2), shR(x + h * 0.09, shoulder + limb / 2);
    Limb(g, shL, at(shL, l.leftArm[0]), at(shL, l.leftArm[1]), p.shirt, limb);
    Limb(g, shR, at(shR, l.rightArm[0]), at(shR, l.rightArm[1]), p.shirt, limb);
    Dot(g, at(shL, l.leftArm[1]), limb * 0.7, kSkin);
    Dot(g, at(shR, l.rightArm[1]), limb * 0.7, kSkin);

    Oval(g, head, r, r, kSkin);
    Pen(g, p.hair, 0);
    // The chord is the upper half of its box, closed by a straight line at 0.3 r above the head
    // centre. That line is the fringe, and it stays clear of the eyes at 0.05 r below the centre.
    g.drawChord(QRectF(head.x() - r * 1.05, head.y() - r * 1.1, r * 2.1, r * 1.6), 0, 180 * 16);
    if (p.style == Hair::Bun)
        Dot(g, QPointF(head.x(), head.y() - r * 1.1), r * 0.5, p.hair);
    // Eye size and mouth width have a floor of one pixel, so faces stay readable on small figures.
    Eyes(g, QPointF(head.x(), head.y() + r * 0.05), r * 0.38, std::max(1.0, r * 0.12));
    Smile(g, QPointF(head.x(), head.y() + r * 0.05), r * 0.5, std::max(1.0, r * 0.1));
    return head;
}

const PersonLook kMum{QColor(220, 60, 120), QColor(220, 60, 120), QColor(130, 70, 30), Hair::Long, true};
const PersonLook kDad{QColor(50, 110, 210), QColor(60, 60, 90), QColor(70, 45, 25)};
const PersonLook kGirl{QColor(250, 160, 40), QColor(250, 160, 40), QColor(230, 180, 60), Hair::Long, true};
const PersonLook kBoy{QColor(60, 170, 80), QColor(50, 80, 160), QColor(40, 30, 20)};
const PersonLook kGran{QColor(150, 90, 190), QColor(150, 90, 190), QColor(245, 245, 245), Hair::Bun, true};

// --- Animals ----------------------------------------------------------------

enum class Ears { Pointed, Floppy, Horns, Big };
enum class Tail { Thin, Bushy, Curly, Tuft };
enum class Nose { Dot, Snout, Muzzle, Trunk };

// length stretches the body and the width of the legs; legs stretches only their height. Both are
// factors on the sizes in Animal. wool adds the fleece and also turns the legs black.
struct AnimalLook {
    QColor body;
    QColor face;  // the head, if it differs from the body
    Ears ears;
    Tail tail;
    Nose nose;
    double length = 1;
    double legs = 1;
    bool spots = false;
    bool wool = false;
};

// A four-legged animal seen from the side with its face turned to us.
void Animal(QPainter& g, const AnimalLook& a, QPointF feet, double scale)
{
    // Half width and half height of the body, extra leg length and head radius, all before
    // scaling.
    const double bw = 38 * a.length, bh = 20, leg = 20 * a.legs, r = 17;
    g.save();
    // Moves the origin to the centre of the body. The legs run from y = 0 to bh * 0.6 + leg, so
    // their ends land on feet.y at any scale. For kCat at 1.3 that is (12 + 18) * 1.3 = 39 pixels
    // above the feet.
    g.translate(feet.x(), feet.y() - (bh * 0.6 + leg) * scale);
    // Outlines are scaled too: the usual pen of 1.5 becomes 1.95 at a scale of 1.3.
    g.scale(scale, scale);
    // A look that gives {} for face holds an invalid colour, and the head then takes the colour of
    // the body.
    const QColor head = a.face.isValid() ? a.face : a.body;
    const QColor legColour = a.wool ? kBlack : a.body;

    // The tail is drawn before the body, whose ellipse hides the root. The animal faces right, so
    // tails use negative x.
    switch (a.tail) {
    case Tail::Thin:
    {
        QPainterPath tail;
        tail.moveTo(-bw + 6, -bh * 0.2);
        tail.quadTo(-bw - 20, -bh * 0.1, -bw - 12, -bh - 18);
        g.setPen(QPen(a.body.darker(110), 6, Qt::SolidLine, Qt::RoundCap));
        g.setBrush(Qt::NoBrush);
        g.drawPath(tail);
        break;
    }
    case Tail::Bushy:
        // The inner save and restore confine the rotation to the tail. Without them the legs, body
        // and head that follow would be turned as well.
        g.save();
        g.translate(-bw - 8, -bh * 0.4);
        // A negative angle turns counter-clockwise on screen, which lowers the far left end, where
        // the white tip sits.
        g.rotate(-30);
        Oval(g, QPointF(0, 0), 20, 9, a.body);
        Oval(g, QPointF(-15, 0), 6, 6, kWhite);
        g.restore();
        break;
    case Tail::Curly:
        g.setPen(QPen(kInk, 2.5));
        g.setBrush(Qt::NoBrush);
        // The arc covers 300 of 360 degrees; the open part is what makes it look like a curl and
        // not a ring.
        g.drawArc(QRectF(-bw - 12, -bh * 0.6, 12, 12), 0, 300 * 16);
        break;
    case Tail::Tuft:
        Line(g, QPointF(-bw + 2, -bh * 0.3), QPointF(-bw - 8, bh * 0.8), kInk, 2);
        Dot(g, QPointF(-bw - 8, bh * 0.9), 4, kInk);
        break;
    }
    // Legs start at the middle of the body, and the body drawn later covers their upper part, so
    // there is no gap. The two on the left are a shade darker than the two on the right.
    for (double lx : {-0.7, -0.35, 0.35, 0.7})
        Box(g, QRectF(bw * lx - 5 * a.length, 0, 10 * a.length, bh * 0.6 + leg), lx < 0 ? legColour.darker(115) : legColour, 3);
    if (a.wool) {
        // The fleece is a ring of ten outlined puffs around the body. The body ellipse then has to
        // go without an outline, or its line would cut through the wool; its fill hides the inner
        // halves of the puffs.
        Pen(g, a.body);
        for (int i = 0; i < 10; ++i) {
            const double t = i * kPi / 5;
            g.drawEllipse(QPointF(bw * 0.85 * std::cos(t), bh * 0.85 * std::sin(t)), 12, 11);
        }
        Pen(g, a.body, 0);
    } else {
        Pen(g, a.body);
    }
    // Shared by both branches: the pen and brush set just before decide whether the body gets an
    // outline.
    g.drawEllipse(QPointF(0, 0), bw, bh);
    if (a.spots) {
        // Positions are fractions of the body size, so the spots move along with a longer body,
        // while their radius stays at 8.
        for (QPointF s : {QPointF(-bw * 0.5, -bh * 0.3), QPointF(bw * 0.1, bh * 0.2), QPointF(bw * 0.35, -bh * 0.5)})
            Dot(g, s, 8, kBlack);
    }

    // The head centre lies near the right end of the body and above its middle. Ears, eyes and
    // nose are all placed relative to this point in units of r.
    const QPointF hc(bw * 0.95, -bh * 0.9);
    // Ears and horns come before the head, which covers the ends that join it. Drawn later they
    // would lie across the face.
    switch (a.ears) {
    case Ears::Pointed:
        Shape(g, {{hc.x() - r, hc.y() - r * 0.2}, {hc.x() - r * 0.8, hc.y() - r * 1.5}, {hc.x() - r * 0.1, hc.y() - r * 0.9}}, head);
        Shape(g, {{hc.x() + r, hc.y() - r * 0.2}, {hc.x() + r * 0.8, hc.y() - r * 1.5}, {hc.x() + r * 0.1, hc.y() - r * 0.9}}, head);
        break;
    case Ears::Horns:
        Shape(g, {{hc.x() - r * 0.6, hc.y() - r * 0.7}, {hc.x() - r * 1.1, hc.y() - r * 1.5}, {hc.x() - r * 0.2, hc.y() - r * 0.9}}, QColor(240, 230, 200));
        Shape(g, {{hc.x() + r * 0.6, hc.y() - r * 0.7}, {hc.x() + r * 1.1, hc.y() - r * 1.5}, {hc.x() + r * 0.2, hc.y() - r * 0.9}}, QColor(240, 230, 200));
        // Falls through on purpose, so that a horned animal gets floppy ears as well.
        [[fallthrough]];
    case Ears::Floppy:
        Oval(g, QPointF(hc.x() - r * 1.05, hc.y() - r * 0.1), r * 0.35, r * 0.6, head.darker(130));
        Oval(g, QPointF(hc.x() + r * 1.05, hc.y() - r * 0.1), r * 0.35, r * 0.6, head.darker(130));
        break;
    case Ears::Big:
        Oval(g, QPointF(hc.x() - r * 1.1, hc.y()), r * 0.8, r * 1.1, head.darker(110));
        Oval(g, QPointF(hc.x() + r * 1.1, hc.y()), r * 0.8, r * 1.1, head.darker(110));
        break;
    }
    Oval(g, hc, r, r, head);
    Eyes(g, QPointF(hc.x(), hc.y() - r * 0.2), r * 0.38, 2.2);
    switch (a.nose) {
    case Nose::Dot:
        Dot(g, QPointF(hc.x(), hc.y() + r * 0.25), 3);
        Smile(g, QPointF(hc.x(), hc.y() + r * 0.2), r * 0.35);
        break;
    case Nose::Snout:
        Oval(g, QPointF(hc.x(), hc.y() + r * 0.45), r * 0.5, r * 0.35, QColor(250, 160, 170));
        // Two small dots spaced like eyes serve as the nostrils.
        Eyes(g, QPointF(hc.x(), hc.y() + r * 0.45), r * 0.2, 1.8);
        break;
    case Nose::Muzzle:
        Oval(g, QPointF(hc.x(), hc.y() + r * 0.45), r * 0.55, r * 0.45, kWhite);
        Dot(g, QPointF(hc.x(), hc.y() + r * 0.3), 3);
        break;
    case Nose::Trunk: {
        QPainterPath trunk;
        // The path starts and ends at the same height and is left open there. The fill still
        // closes between the two ends, but no outline is drawn across the face, so the trunk grows
        // out of the head.
        trunk.moveTo(hc.x() - 5, hc.y() + r * 0.2);
        trunk.cubicTo(hc.x() - 6, hc.y() + r * 2.2, hc.x() + 10, hc.y() + r * 2.4, hc.x() + 16, hc.y() + r * 1.7);
        trunk.lineTo(hc.x() + 12, hc.y() + r * 1.5);
        trunk.cubicTo(hc.x() + 8, hc.y() + r * 1.9, hc.x() + 5, hc.y() + r * 1.6, hc.x() + 5, hc.y() + r * 0.2);
        Pen(g, head);
        g.drawPath(trunk);
        break;
    }
    }
    // Pairs with the save at the top and brings back the picture's own coordinates, as well as the
    // pen and brush from before the call.
    g.restore();
}

// The fields are positional: after the nose come length and legs, then spots and wool. What is
// left out keeps its default, as the two factors do for kDog.
const AnimalLook kCat{QColor(245, 160, 50), {}, Ears::Pointed, Tail::Thin, Nose::Dot, 0.9, 0.9};
const AnimalLook kDog{QColor(190, 130, 70), {}, Ears::Floppy, Tail::Thin, Nose::Muzzle};
const AnimalLook kPig{QColor(250, 185, 195), {}, Ears::Pointed, Tail::Curly, Nose::Snout, 1.0, 0.7};
const AnimalLook kFox{QColor(235, 110, 30), {}, Ears::Pointed, Tail::Bushy, Nose::Muzzle, 1.0, 0.9};
const AnimalLook kCow{kWhite, {}, Ears::Horns, Tail::Tuft, Nose::Snout, 1.2, 1.1, true};
// The darker face stands out from the wool; false, true at the end means no spots but a fleece.
const AnimalLook kSheep{QColor(245, 245, 240), QColor(60, 55, 55), Ears::Floppy, Tail::Tuft, Nose::Dot, 1.0, 0.8, false, true};
const AnimalLook kElephant{QColor(150, 155, 170), {}, Ears::Big, Tail::Tuft, Nose::Trunk, 1.3, 1.0};

// A bird from the side: hen (comb, legs) or duck (bill, on water).
void Bird(QPainter& g, QPointF c, double s, QColor body, bool duck)
{
    // The numbers below are in the bird's own units around the body centre c. The hen's feet are
    // at y = 34, so at scale 1.3 and c.y = 86 they end at about 130, close to kGround.
    g.save();
    g.translate(c);
    g.scale(s, s);
    if (!duck) {
        Line(g, QPointF(-6, 18), QPointF(-8, 34), QColor(240, 150, 30), 3);
        Line(g, QPointF(8, 18), QPointF(10, 34), QColor(240, 150, 30), 3);
        Shape(g, {{-30, -4}, {-44, -26}, {-36, 6}}, body.darker(110));
    } else {
        // The duck gets a shorter tail in the body's colour and no legs, as it sits on the water.
        Shape(g, {{-28, -4}, {-40, -16}, {-32, 6}}, body);
    }
    Oval(g, QPointF(0, 4), 32, 20, body);
    Oval(g, QPointF(-4, 4), 16, 9, body.darker(115));  // wing
    const QPointF head(24, -18);
    if (!duck) {
        // Comb and wattle come before the head, so the head covers their lower or inner parts. The
        // beak or bill follows the head and lies on top of it.
        Dot(g, QPointF(20, -31), 5, kRed);
        Dot(g, QPointF(27, -32), 5, kRed);
        Oval(g, QPointF(33, -6), 3, 5, kRed);
    }
    Oval(g, head, 13, 13, body);
    if (duck)
        Box(g, QRectF(33, -21, 16, 7), QColor(245, 140, 20), 3);
    else
        Shape(g, {{35, -22}, {46, -17}, {35, -12}}, QColor(245, 170, 20));
    Dot(g, QPointF(28, -22), 2.2);
    g.restore();
}

// --- Vehicles ---------------------------------------------------------------

void Windows(QPainter& g, QRectF row, int count, QColor glass = QColor(180, 225, 250))
{
    // Each pane is 4 pixels narrower than its share of the row, which leaves a 4 pixel bar between
    // neighbours: the bus row of 120 with 5 panes gives 24 each and glass 20 wide. count must not
    // be 0.
    const double w = row.width() / count;
    for (int i = 0; i < count; ++i)
        Box(g, QRectF(row.left() + i * w + 2, row.top(), w - 4, row.height()), glass, 2);
}

void Bus(QPainter& g)
{
    Box(g, QRectF(22, 60, 156, 56), QColor(250, 200, 30), 10);
    Windows(g, QRectF(30, 68, 120, 20), 5);
    Box(g, QRectF(154, 68, 18, 40), QColor(180, 225, 250), 2);  // door
    Line(g, QPointF(24, 98), QPointF(176, 98), QColor(200, 60, 40), 3);
    // Wheels are drawn after the body so that they overlap its lower edge. With centre 118 and
    // radius 12 they touch the road at y = 130, as the truck's do.
    Wheel(g, QPointF(55, 118), 12);
    Wheel(g, QPointF(145, 118), 12);
}

void Truck(QPainter& g)
{
    Box(g, QRectF(18, 52, 110, 62), QColor(60, 150, 230), 3);
    // The cab has a slanted front, and the window below repeats the same slope, so both shapes
    // have to be moved together.
    Shape(g, {{130, 114}, {130, 66}, {160, 66}, {182, 88}, {182, 114}}, kRed);
    Shape(g, {{138, 72}, {158, 72}, {174, 88}, {138, 88}}, QColor(180, 225, 250));
    Wheel(g, QPointF(48, 118), 12);
    Wheel(g, QPointF(95, 118), 12);
    Wheel(g, QPointF(160, 118), 12);
}

void Train(QPainter& g)
{
    // The engine runs to the right and pulls the carriage behind it.
    Line(g, QPointF(0, 130), QPointF(200, 130), QColor(110, 80, 60), 4);
    Cloud(g, QPointF(160, 26), 0.6, QColor(235, 235, 235));
    Box(g, QRectF(104, 72, 68, 46), QColor(40, 160, 80), 4);   // boiler
    Box(g, QRectF(84, 50, 30, 68), kRed, 3);                   // cab
    Box(g, QRectF(90, 58, 18, 16), QColor(180, 225, 250), 2);
    Box(g, QRectF(150, 48, 14, 24), kBlack, 2);                // chimney
    Shape(g, {{172, 100}, {186, 126}, {172, 118}}, kGold);     // cow-catcher
    Box(g, QRectF(6, 78, 66, 40), QColor(60, 110, 220), 4);    // carriage
    Windows(g, QRectF(12, 84, 54, 14), 3);
    // The coupling spans exactly the gap between the carriage, which ends at x = 72, and the cab,
    // which starts at 84.
    Line(g, QPointF(72, 110), QPointF(84, 110), kInk, 3);
    for (double x : {24.0, 56.0, 106.0, 152.0})
        Wheel(g, QPointF(x, 120), 9);
}

void Bike(QPainter& g)
{
    const QColor frame(220, 40, 120);
    for (double x : {55.0, 145.0}) {
        g.setPen(QPen(kBlack, 5));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QPointF(x, 105), 26, 26);
        // A line just one pixel long with round caps makes the hub dot. It also changes the pen,
        // which is why the tyre pen is set inside the loop.
        Line(g, QPointF(x, 105), QPointF(x + 1, 105), kInk, 4);
    }
    g.setPen(QPen(frame, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
    // drawPolyline does not close a figure, so the first point is repeated at the end to complete
    // the triangle at the rear.
    g.drawPolyline(QPolygonF({{55, 105}, {90, 105}, {80, 70}, {55, 105}}));
    g.drawPolyline(QPolygonF({{90, 105}, {135, 72}, {80, 72}}));
    g.drawPolyline(QPolygonF({{145, 105}, {132, 60}, {122, 56}}));
    Box(g, QRectF(68, 62, 24, 7), kBlack, 3);  // saddle
    Line(g, QPointF(126, 56), QPointF(142, 56), kBlack, 4);
}

// A hull on the water, with what stands on it drawn by the caller.
void Hull(QPainter& g, double left, double right, double top, QColor colour)
{
    // Water from y = 112 down is painted here, over anything drawn earlier. Masts, sails and
    // cabins therefore go before Hull, so that it hides their lower ends, and oars, portholes or
    // stripes go after it. The hull itself reaches to 118 and so dips 6 pixels into the water.
    Waves(g, 112);
    Shape(g, {{left, top}, {right, top}, {right - 18, 118}, {left + 12, 118}}, colour);
}

// --- The drawings, one per word ----------------------------------------------

enum class Backdrop { Outdoor, Indoor, Night, Sea };

// One row of the table below. draw is a plain function pointer, so a lambda used for it must not
// capture anything. It runs after the backdrop has been painted and before nothing else, so it has
// the last word on each pixel.
struct Drawing {
    const char* word;
    Backdrop backdrop;
    void (*draw)(QPainter&);
};

void House(QPainter& g, QColor wall, bool smoke)
{
    // The chimney comes first and the roof then covers its foot, which makes it seem to stand
    // behind the slope.
    Box(g, QRectF(136, 38, 14, 30), kBrown);  // chimney
    if (smoke) {
        Dot(g, QPointF(146, 28), 6, QColor(230, 230, 230));
        Dot(g, QPointF(156, 18), 8, QColor(235, 235, 235));
    }
    Box(g, QRectF(50, 70, 100, 58), wall);
    Shape(g, {{40, 72}, {100, 28}, {160, 72}}, QColor(170, 60, 40));
    Box(g, QRectF(88, 96, 24, 32), QColor(120, 70, 40), 2);
    Dot(g, QPointF(107, 113), 2, kGold);
    Box(g, QRectF(60, 82, 20, 18), QColor(255, 235, 140));
    Box(g, QRectF(120, 82, 20, 18), QColor(255, 235, 140));
}

void Hand(QPainter& g, QPointF wrist, QColor sleeve)
{
    // A right hand pointing to the right, index finger out.
    const double x = wrist.x(), y = wrist.y();
    Box(g, QRectF(x - 40, y - 12, 42, 24), sleeve, 4);
    // The finger ends at x + 72. It and the curled fingers come before the palm, which hides where
    // they begin.
    Box(g, QRectF(x + 28, y - 16, 44, 12), kSkin, 6);  // index finger
    for (int i = 0; i < 3; ++i)
        Box(g, QRectF(x + 26, y - 5 + i * 9, 18, 10), kSkin, 5);
    Box(g, QRectF(x, y - 16, 34, 36), kSkin, 10);
    Box(g, QRectF(x + 10, y - 24, 20, 10), kSkin, 5);  // thumb
}

void Ghost(QPainter& g)
{
    QPainterPath p;
    p.moveTo(60, 125);
    p.lineTo(60, 60);
    // A start of 180 and a sweep of -180 go clockwise from the left side over the top to the
    // right. The arc begins at (60, 60), just where the line before it ended, so no extra edge
    // appears.
    p.arcTo(QRectF(60, 20, 80, 80), 180, -180);
    p.lineTo(140, 125);
    // Four arches walk back along the hem from x = 140 to 70, each with its control point raised
    // to 110. closeSubpath adds the last 10 pixels and the left side meets itself again.
    for (int i = 0; i < 4; ++i)
        p.quadTo(135 - i * 20, 110, 130 - i * 20, 125);
    p.closeSubpath();
    Pen(g, kWhite);
    g.drawPath(p);
    Oval(g, QPointF(86, 60), 7, 10, kBlack);
    Oval(g, QPointF(114, 60), 7, 10, kBlack);
    Oval(g, QPointF(100, 85), 8, 10, kBlack);
    Dot(g, QPointF(30, 30), 16, QColor(250, 245, 200));  // moon
}

void Clock(QPainter& g)
{
    const QPointF c(100, 72);
    Oval(g, c, 52, 52, QColor(240, 90, 60));
    Oval(g, c, 44, 44, kWhite);
    // Twelve marks, 30 degrees apart, with every third one thicker: those at the top, right,
    // bottom and left. There are no numerals, which keeps the picture free of text.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        Line(g, QPointF(c.x() + 36 * std::cos(a), c.y() + 36 * std::sin(a)),
             QPointF(c.x() + 41 * std::cos(a), c.y() + 41 * std::sin(a)), kInk, i % 3 ? 2 : 4);
    }
    Line(g, c, QPointF(c.x(), c.y() - 32), kInk, 3);
    Line(g, c, QPointF(c.x() + 20, c.y() + 8), kInk, 5);
    Dot(g, c, 4, kRed);
}

void Calendar(QPainter& g)
{
    Box(g, QRectF(40, 26, 120, 106), kWhite, 6);
    // The red header is drawn over the top of the page and has the same corner radius, so the two
    // outlines coincide.
    Box(g, QRectF(40, 26, 120, 24), kRed, 6);
    for (double x : {65.0, 135.0})
        Box(g, QRectF(x - 3, 18, 6, 16), QColor(120, 120, 130), 3);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            // The marked day is the first cell of the second row, at (48, 74). The red ring at the
            // end of this function is placed around that cell by fixed numbers, so a different day
            // needs both changed.
            const bool today = row == 1 && col == 0;
            Box(g, QRectF(48 + col * 22, 56 + row * 18, 18, 14),
                today ? QColor(250, 190, 0) : QColor::fromHsv(190 + col * 20, 60, 245), 2);
        }
    g.setPen(QPen(kRed, 3));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRectF(44, 70, 26, 22));
}

void StopSign(QPainter& g)
{
    Box(g, QRectF(96, 80, 8, 50), QColor(150, 150, 160));
    QPolygonF outer, inner;
    for (int i = 0; i < 8; ++i) {
        // The first corner is at 22.5 degrees and not at 0, so that the octagon has flat edges at
        // the top, bottom and sides instead of standing on a corner.
        const double a = kPi / 8 + i * kPi / 4;
        outer << QPointF(100 + 46 * std::cos(a), 62 + 46 * std::sin(a));
        inner << QPointF(100 + 39 * std::cos(a), 62 + 39 * std::sin(a));
    }
    Pen(g, kWhite);
    g.drawPolygon(outer);
    Pen(g, kRed, 0);
    // Drawn smaller, 39 against 46, on top of the white one, which leaves a white border. The sign
    // carries no lettering.
    g.drawPolygon(inner);
}

void Rainbow(QPainter& g)
{
    const QColor bands[] = {kRed, QColor(255, 150, 0), QColor(255, 230, 0), QColor(60, 180, 60),
                            QColor(50, 120, 230), QColor(130, 60, 200)};
    for (int i = 0; i < 6; ++i) {
        // Radii fall by 9 per band, from 90 to 45. The pen is 9 wide as well, so neighbouring
        // bands touch without a gap or an overlap; change both values together.
        const double r = 90 - i * 9;
        g.setPen(QPen(bands[i], 9, Qt::SolidLine, Qt::FlatCap));
        g.setBrush(Qt::NoBrush);
        g.drawArc(QRectF(100 - r, 130 - r, 2 * r, 2 * r), 0, 180 * 16);
    }
    // The clouds come last so that they lie over the feet of the arcs.
    Cloud(g, QPointF(28, 122), 0.8, kWhite);
    Cloud(g, QPointF(176, 122), 0.8, kWhite);
}

void Butterfly(QPainter& g)
{
    const QColor wing(240, 110, 200), low(140, 90, 230);
    // Left and right wings mirror each other about x = 100. The body is drawn after them and
    // covers the place where they meet.
    Oval(g, QPointF(70, 55), 30, 26, wing);
    Oval(g, QPointF(130, 55), 30, 26, wing);
    Oval(g, QPointF(76, 92), 22, 18, low);
    Oval(g, QPointF(124, 92), 22, 18, low);
    for (double x : {68.0, 132.0})
        Dot(g, QPointF(x, 55), 9, kGold);
    Oval(g, QPointF(100, 75), 6, 32, kBlack);
    Line(g, QPointF(98, 45), QPointF(88, 24), kBlack, 2);
    Line(g, QPointF(102, 45), QPointF(112, 24), kBlack, 2);
}

void Strawberry(QPainter& g, QPointF c, double r)
{
    QPainterPath p;
    // Two mirrored curves run from the tip, 1.3 r below c, up to a dip between the shoulders at
    // 0.8 r above it, and back down.
    p.moveTo(c.x(), c.y() + r * 1.3);
    p.cubicTo(c.x() - r * 1.6, c.y() + r * 0.2, c.x() - r * 1.1, c.y() - r, c.x(), c.y() - r * 0.8);
    p.cubicTo(c.x() + r * 1.1, c.y() - r, c.x() + r * 1.6, c.y() + r * 0.2, c.x(), c.y() + r * 1.3);
    Pen(g, kRed);
    g.drawPath(p);
    // Seeds are given in units of r around c, so they keep their places at each size.
    for (QPointF s : {QPointF(-0.4, -0.2), QPointF(0.3, -0.3), QPointF(0, 0.3), QPointF(-0.3, 0.6), QPointF(0.35, 0.45)})
        Dot(g, QPointF(c.x() + s.x() * r, c.y() + s.y() * r), r * 0.07, QColor(255, 240, 150));
    Shape(g, {{c.x() - r * 0.7, c.y() - r}, {c.x(), c.y() - r * 0.6}, {c.x() + r * 0.7, c.y() - r}, {c.x(), c.y() - r * 1.2}}, kLeaf);
}

void Mountain(QPainter& g)
{
    Shape(g, {{-10, 130}, {60, 40}, {130, 130}}, QColor(120, 110, 140));
    Shape(g, {{60, 130}, {135, 22}, {215, 130}}, QColor(100, 100, 130));
    // The outer corners of the snow lie on the slopes of the peak: at y = 46 the left slope is at
    // about x = 118 and the right one at about 152. Moving a peak means recomputing its cap. The
    // same holds for the smaller one.
    Shape(g, {{135, 22}, {118, 46}, {128, 42}, {136, 50}, {144, 42}, {152, 46}}, kWhite);
    Shape(g, {{60, 40}, {47, 57}, {56, 54}, {64, 60}, {72, 56}}, kWhite);
}

void Computer(QPainter& g)
{
    Box(g, QRectF(40, 18, 120, 82), QColor(70, 70, 80), 6);
    Box(g, QRectF(48, 26, 104, 66), QColor(90, 170, 240));
    // Sun and hill are the image on the screen and have to stay inside the inner box, x 48 to 152
    // and y 26 to 92, since nothing clips them.
    Sun(g, QPointF(128, 44), 8);
    Shape(g, {{52, 90}, {80, 56}, {108, 90}}, QColor(60, 170, 80));
    Box(g, QRectF(92, 100, 16, 10), QColor(70, 70, 80));
    Box(g, QRectF(50, 112, 100, 16), QColor(220, 220, 225), 3);
    // Eight blank keys, 11.5 apart; the last one ends at 143.5, inside the keyboard, which ends at
    // 150.
    for (int i = 0; i < 8; ++i)
        Box(g, QRectF(55 + i * 11.5, 116, 8, 8), QColor(160, 160, 170), 1);
}

void Dinosaur(QPainter& g)
{
    const QColor skin(90, 180, 80);
    // The outline is built here but painted near the end, after the legs and the back plates, so
    // that the body hides where they are attached.
    QPainterPath p;
    p.moveTo(20, 110);
    p.quadTo(60, 80, 80, 78);
    p.quadTo(110, 60, 125, 40);
    p.quadTo(130, 26, 150, 26);
    p.quadTo(168, 28, 166, 40);
    p.quadTo(150, 46, 145, 50);
    p.quadTo(140, 80, 135, 100);
    p.quadTo(100, 118, 20, 110);
    // The two legs left of x = 100 are darkened, while a factor of 100 leaves the others in the
    // skin colour.
    for (double x : {70.0, 85.0, 115.0, 128.0})
        Box(g, QRectF(x, 95, 12, 33), skin.darker(x < 100 ? 120 : 100), 4);
    for (int i = 0; i < 4; ++i)
        Shape(g, {{62 + i * 14.0, 84 - i * 4.0}, {68 + i * 14.0, 70 - i * 4.0}, {76 + i * 14.0, 80 - i * 5.0}}, QColor(250, 160, 40));
    Pen(g, skin);
    g.drawPath(p);
    Dot(g, QPointF(152, 33), 2.5);
    Smile(g, QPointF(158, 34), 5);
}

void Knight(QPainter& g)
{
    const PersonLook armour{QColor(170, 175, 190), QColor(130, 135, 150), QColor(170, 175, 190)};
    const QPointF head = Person(g, QPointF(100, kGround), 100, armour, Pose::Point);
    // The helmet is 28 wide and 30 high against a head of radius 12, so it covers the face that
    // Person has drawn, and the slit is then cut into view on top.
    Box(g, QRectF(head.x() - 14, head.y() - 14, 28, 30), QColor(170, 175, 190), 8);  // helmet
    Box(g, QRectF(head.x() - 10, head.y() - 2, 20, 5), kBlack, 2);                    // visor slit
    Shape(g, {{head.x(), head.y() - 14}, {head.x() - 4, head.y() - 30}, {head.x() + 8, head.y() - 26}}, kRed);
    // The pointing hand of a figure 100 tall with its feet at (100, 128) is at about (145, 56).
    // Sword and guard use fixed points that cross there, so a new height or pose would part them
    // from the hand.
    Line(g, QPointF(136, 53), QPointF(176, 20), QColor(220, 220, 230), 5);  // sword
    Line(g, QPointF(130, 48), QPointF(142, 60), kGold, 4);
    Shape(g, {{58, 62}, {88, 62}, {88, 88}, {73, 104}, {58, 88}}, QColor(40, 90, 200));  // shield
    Line(g, QPointF(73, 66), QPointF(73, 98), kGold, 4);
    Line(g, QPointF(62, 78), QPointF(84, 78), kGold, 4);
}

// Looked up by FindDrawing without regard to case, and the first match wins, so a second row for
// the same word would never be reached. The order of the rows has no other effect. Helpers read
// the shared colours when a picture is drawn, not when this table is built.
const Drawing kDrawings[] = {
    {"a", Backdrop::Outdoor, [](QPainter& g) { Apple(g, QPointF(100, 92), 26); }},
    {"apple", Backdrop::Indoor, [](QPainter& g) { Oval(g, QPointF(100, 122), 60, 9, kWhite); Apple(g, QPointF(100, 76), 42); }},
    {"red", Backdrop::Indoor, [](QPainter& g) {
         QPainterPath blob;
         // Seventeen points at steps of 22.5 degrees, the last falling on the first to close the
         // blob. The radius alternates between 54 and 40, and a control point half a step back
         // rounds each stretch into a splash.
         for (int i = 0; i <= 16; ++i) {
             const double a = i * kPi / 8, r = i % 2 ? 40 : 54;
             const QPointF pt(100 + r * std::cos(a), 72 + r * 0.9 * std::sin(a));
             i == 0 ? blob.moveTo(pt) : blob.quadTo(QPointF(100 + 60 * std::cos(a - kPi / 16), 72 + 52 * std::sin(a - kPi / 16)), pt);
         }
         Pen(g, kRed);
         g.drawPath(blob);
         Dot(g, QPointF(28, 120), 8, kRed);
         Dot(g, QPointF(172, 30), 6, kRed);
     }},
    {"green", Backdrop::Outdoor, [](QPainter& g) {
         QPainterPath leaf;
         leaf.moveTo(40, 110);
         leaf.quadTo(60, 20, 165, 30);
         leaf.quadTo(150, 125, 40, 110);
         Pen(g, QColor(40, 190, 60));
         g.drawPath(leaf);
         Line(g, QPointF(40, 110), QPointF(150, 40), QColor(20, 120, 40), 3);
         // The veins start on the midrib: it rises 70 over 110 pixels, about 17 for each 27, so
         // the first one begins at (67, 93).
         for (int i = 1; i < 4; ++i)
             Line(g, QPointF(40 + i * 27, 110 - i * 17), QPointF(40 + i * 27 + 10, 110 - i * 17 - 26), QColor(20, 120, 40), 2);
     }},
    {"cat", Backdrop::Outdoor, [](QPainter& g) { Animal(g, kCat, QPointF(95, kGround), 1.3); }},
    {"dog", Backdrop::Outdoor, [](QPainter& g) { Animal(g, kDog, QPointF(95, kGround), 1.3); }},
    {"pig", Backdrop::Outdoor, [](QPainter& g) { Animal(g, kPig, QPointF(95, kGround), 1.4); }},
    {"fox", Backdrop::Outdoor, [](QPainter& g) { Animal(g, kFox, QPointF(105, kGround), 1.3); }},
    {"cow", Backdrop::Outdoor, [](QPainter& g) { Animal(g, kCow, QPointF(95, kGround), 1.15); }},
    {"sheep", Backdrop::Outdoor, [](QPainter& g) { Animal(g, kSheep, QPointF(95, kGround), 1.3); }},
    {"elephant", Backdrop::Outdoor, [](QPainter& g) { Animal(g, kElephant, QPointF(90, kGround), 1.2); }},
    {"zoo", Backdrop::Outdoor, [](QPainter& g) {
         Tree(g, QPointF(170, 100), 70);
         Animal(g, kElephant, QPointF(70, 112), 0.8);
         // A one-off look for the second animal: golden, shorter than normal and, through the last
         // value, spotted.
         Animal(g, AnimalLook{QColor(240, 190, 60), {}, Ears::Pointed, Tail::Tuft, Nose::Muzzle, 0.8, 0.9, true}, QPointF(150, 112), 0.7);
         // The bars come after the tree and the animals, so that these appear behind the fence.
         // They stand at 8, 26 and so on up to 188.
         for (int x = 8; x < kPictureWidth; x += 18)
             Line(g, QPointF(x, 40), QPointF(x, 130), QColor(90, 90, 100), 3);
         Line(g, QPointF(0, 40), QPointF(200, 40), QColor(90, 90, 100), 4);
     }},
    {"dinosaur", Backdrop::Outdoor, Dinosaur},
    {"ghost", Backdrop::Night, Ghost},
    {"hen", Backdrop::Outdoor, [](QPainter& g) { Bird(g, QPointF(95, 86), 1.3, QColor(200, 110, 50), false); }},
    {"duck", Backdrop::Sea, [](QPainter& g) { Bird(g, QPointF(95, 98), 1.4, QColor(255, 220, 40), true); }},
    {"frog", Backdrop::Outdoor, [](QPainter& g) {
         const QColor skin(70, 190, 70);
         // The hind legs lie behind the body and are darker; the front feet are drawn last, over
         // its lower edge.
         Oval(g, QPointF(60, 116), 22, 10, skin.darker(115));
         Oval(g, QPointF(140, 116), 22, 10, skin.darker(115));
         Oval(g, QPointF(100, 96), 48, 30, skin);
         for (double x : {78.0, 122.0}) {
             // The eye bulges are centred near the top edge of the body, which is at y = 66, so
             // they stand out above the head.
             Oval(g, QPointF(x, 64), 14, 14, skin);
             Oval(g, QPointF(x, 62), 8, 8, kWhite);
             Dot(g, QPointF(x, 62), 4);
         }
         Smile(g, QPointF(100, 84), 24, 2.5);
         Oval(g, QPointF(82, 124), 10, 5, skin);
         Oval(g, QPointF(118, 124), 10, 5, skin);
     }},
    {"fish", Backdrop::Sea, [](QPainter& g) {
         // The tail's tip at x = 120 lies inside the body, which reaches 137 and is drawn over it,
         // so no gap opens between them.
         Shape(g, {{120, 70}, {160, 44}, {160, 96}}, QColor(250, 120, 40));
         Oval(g, QPointF(95, 70), 42, 26, QColor(250, 150, 40));
         Dot(g, QPointF(72, 64), 4);
         for (double y : {40.0, 26.0})
             Oval(g, QPointF(50, y), 4, 4, QColor(220, 240, 255));
     }},
    {"butterfly", Backdrop::Outdoor, Butterfly},
    {"nest", Backdrop::Outdoor, [](QPainter& g) {
         // The eggs are drawn whole, and the bowl painted afterwards hides their lower halves, so
         // they seem to lie inside.
         for (double x : {82.0, 100.0, 118.0})
             Oval(g, QPointF(x, 82), 9, 12, QColor(150, 210, 240));
         QPainterPath bowl;
         bowl.moveTo(50, 84);
         bowl.quadTo(100, 150, 150, 84);
         bowl.closeSubpath();
         Pen(g, QColor(150, 100, 50));
         g.drawPath(bowl);
         // Each strand is 4 lower and 8 shorter at both ends than the one above, to follow the
         // narrowing bowl: the first runs from 56 to 144, the last from 88 to 112.
         for (int i = 0; i < 5; ++i)
             Line(g, QPointF(56 + i * 8, 90 + i * 4), QPointF(144 - i * 8, 90 + i * 4), QColor(110, 70, 30), 2);
     }},
    {"egg", Backdrop::Indoor, [](QPainter& g) {
         Oval(g, QPointF(100, 118), 40, 8, kWhite);
         QPainterPath egg;
         egg.moveTo(100, 30);
         // Both curves leave the top and reach the bottom horizontally, because their control
         // points share the y of the end points, so no corner forms there. The lower control
         // points lie 45 from the middle and the upper ones 40, which makes the egg broader below.
         egg.cubicTo(140, 30, 145, 118, 100, 118);
         egg.cubicTo(55, 118, 60, 30, 100, 30);
         Pen(g, QColor(250, 235, 200));
         g.drawPath(egg);
         Dot(g, QPointF(88, 56), 6, kWhite);
     }},
    {"seed", Backdrop::Outdoor, [](QPainter& g) {
         Box(g, QRectF(40, 100, 120, 30), QColor(120, 80, 50), 6);
         Oval(g, QPointF(100, 112), 12, 7, QColor(200, 150, 80));
         // The shoot begins at the seed's upper edge, 105, and passes up through the soil, so the
         // link between seed and plant stays visible.
         Line(g, QPointF(100, 105), QPointF(100, 60), kLeaf, 4);
         Oval(g, QPointF(86, 62), 14, 7, kLeaf);
         Oval(g, QPointF(114, 56), 14, 7, kLeaf);
     }},
    {"tree", Backdrop::Outdoor, [](QPainter& g) { Tree(g, QPointF(100, kGround), 116); }},
    {"field", Backdrop::Outdoor, [](QPainter& g) {
         // Each strip is 50 wide at the lower edge and 40 at the top, which starts 20 in from the
         // left. Together they narrow from 0 to 200 below to 20 to 180 above, as if running into
         // the distance.
         for (int i = 0; i < 4; ++i)
             Shape(g, {{i * 50.0, 150}, {i * 50.0 + 50, 150}, {i * 40.0 + 60, 80}, {i * 40.0 + 20, 80}}, i % 2 ? QColor(230, 200, 70) : QColor(120, 190, 70));
         Tree(g, QPointF(30, 82), 40);
         for (double x : {120.0, 160.0})
             Flower(g, QPointF(x, 118), 6, kRed);
     }},
    {"shell", Backdrop::Sea, [](QPainter& g) {
         // A beach is laid over the lower part of the sea backdrop, so the shell lies on sand.
         Box(g, QRectF(0, 110, kPictureWidth, 40), QColor(240, 215, 150));
         QPainterPath fan;
         fan.moveTo(100, 118);
         // arcTo first draws a line from the current point at the hinge to the start of the arc at
         // 20 degrees. The arc ends at 160, and closing the path returns to the hinge.
         fan.arcTo(QRectF(50, 34, 100, 100), 20, 140);
         fan.closeSubpath();
         Pen(g, QColor(250, 180, 160));
         g.drawPath(fan);
         for (int i = 0; i < 5; ++i) {
             // Ribs point to 30, 60, 90, 120 and 150 degrees around the arc's centre (100, 84).
             // They end at 46, inside the rim at 50; the sine is subtracted because y grows
             // downwards.
             const double a = (30 + i * 30) * kPi / 180;
             Line(g, QPointF(100, 116), QPointF(100 + 46 * std::cos(a), 84 - 46 * std::sin(a)), QColor(210, 120, 110), 2);
         }
         Box(g, QRectF(90, 114, 20, 10), QColor(250, 180, 160), 3);
     }},
    {"sun", Backdrop::Outdoor, [](QPainter& g) { Sun(g, QPointF(100, 64), 34); }},
    {"star", Backdrop::Night, [](QPainter& g) {
         Star(g, QPointF(100, 74), 54, kGold);
         for (QPointF p : {QPointF(26, 30), QPointF(170, 24), QPointF(178, 120), QPointF(22, 118)})
             Star(g, p, 7, QColor(255, 240, 180));
     }},
    {"happy", Backdrop::Outdoor, [](QPainter& g) {
         Oval(g, QPointF(100, 72), 52, 52, QColor(255, 215, 40));
         Eyes(g, QPointF(100, 56), 18, 6);
         g.setPen(QPen(kInk, 5, Qt::SolidLine, Qt::RoundCap));
         g.setBrush(Qt::NoBrush);
         // The same angles as in Smile, but in a box that is slightly wider than high and with a
         // thicker pen.
         g.drawArc(QRectF(68, 40, 64, 60), 200 * 16, 140 * 16);
         Dot(g, QPointF(66, 82), 8, QColor(250, 140, 120));
         Dot(g, QPointF(134, 82), 8, QColor(250, 140, 120));
     }},
    {"rain", Backdrop::Outdoor, [](QPainter& g) {
         // Rain goes first and the cloud over it. The cloud reaches down to about y = 68, so it
         // hides the tops of drops that start at 62.
         Drops(g, QRectF(50, 62, 100, 50), 14, kWater);
         Cloud(g, QPointF(100, 46), 1.6, QColor(150, 160, 180));
         Oval(g, QPointF(100, 128), 60, 6, kWater);
     }},
    {"thunder", Backdrop::Night, [](QPainter& g) {
         // The bolt starts at y = 54, inside the area the cloud covers next, so it seems to come
         // out of it.
         Bolt(g, QPointF(96, 54), 1.4);
         Cloud(g, QPointF(100, 48), 1.6, QColor(90, 90, 110));
     }},
    {"thunderstorm", Backdrop::Night, [](QPainter& g) {
         // Painted from back to front: rain, bolts, then the clouds that cover the tops of both
         // bolts.
         Drops(g, QRectF(20, 60, 160, 70), 24, kWater);
         Bolt(g, QPointF(60, 50), 1.1);
         Bolt(g, QPointF(140, 56), 1.0);
         Cloud(g, QPointF(60, 40), 1.2, QColor(90, 90, 110));
         Cloud(g, QPointF(140, 46), 1.3, QColor(70, 70, 90));
     }},
    {"rainbow", Backdrop::Outdoor, Rainbow},
    {"mountain", Backdrop::Outdoor, Mountain},
    {"house", Backdrop::Outdoor, [](QPainter& g) { House(g, QColor(230, 90, 60), false); }},
    {"home", Backdrop::Outdoor, [](QPainter& g) {
         // The same house as for "house", told apart by its colour, the smoke and the garden.
         House(g, QColor(250, 210, 90), true);
         Tree(g, QPointF(22, kGround), 70);
         Flower(g, QPointF(172, 110), 6, QColor(240, 90, 170));
     }},
    {"stairs", Backdrop::Indoor, [](QPainter& g) {
         // Each step is a box that reaches to the right edge, since 30 + i * 28 and 170 - i * 28
         // add up to 200. It rests on the one below, 20 high, and what sticks out to the left
         // forms the tread.
         for (int i = 0; i < 5; ++i)
             Box(g, QRectF(30 + i * 28, 112 - i * 20, 170 - i * 28, 20), QColor(190, 130, 80));
         // The rail rises 84 over 140 pixels, or 0.6 per pixel. The posts are 28 apart, so their
         // tops climb by 0.6 * 28 = 16.8 each and stay on the rail; a change to its slope has to
         // be carried over.
         Line(g, QPointF(36, 84), QPointF(176, 0), QColor(120, 70, 40), 4);
         for (int i = 0; i < 5; ++i)
             Line(g, QPointF(44 + i * 28, 112 - i * 20), QPointF(44 + i * 28, 79 - i * 16.8), QColor(120, 70, 40), 3);
     }},
    {"kitchen", Backdrop::Indoor, [](QPainter& g) {
         Box(g, QRectF(50, 70, 100, 60), kWhite, 3);
         Box(g, QRectF(62, 92, 76, 30), QColor(60, 60, 70), 3);  // oven door
         for (double x : {66.0, 134.0})
             Oval(g, QPointF(x, 66), 14, 4, kBlack);
         Box(g, QRectF(76, 40, 48, 28), QColor(220, 60, 60), 6);  // pot
         Line(g, QPointF(124, 48), QPointF(146, 44), kInk, 4);
         // Puffs of steam that climb to the right: their centres are at y = 28, 25.2 and 22.8.
         for (double x : {88.0, 102.0, 114.0})
             Oval(g, QPointF(x, 28 - (x - 88) * 0.2), 4, 7, QColor(240, 240, 240));
     }},
    {"dinner", Backdrop::Indoor, [](QPainter& g) {
         Oval(g, QPointF(100, 84), 56, 40, kWhite);
         Oval(g, QPointF(100, 84), 42, 30, QColor(240, 240, 235));
         Oval(g, QPointF(88, 80), 20, 13, QColor(180, 100, 50));  // meat
         for (QPointF p : {QPointF(116, 74), QPointF(124, 82), QPointF(114, 90), QPointF(122, 94)})
             Dot(g, p, 5, QColor(70, 180, 60));
         Oval(g, QPointF(100, 100), 14, 6, QColor(250, 220, 120));
         Box(g, QRectF(24, 50, 6, 70), QColor(190, 190, 200), 3);   // fork
         Box(g, QRectF(170, 50, 6, 70), QColor(190, 190, 200), 3);  // knife
     }},
    {"cake", Backdrop::Indoor, [](QPainter& g) { Cake(g, QPointF(100, 122), 110, 0); }},
    {"birthday", Backdrop::Indoor, [](QPainter& g) {
         // Cake spaces the four candles itself, and asking for candles also drops the cherry that
         // the plain "cake" picture has.
         Cake(g, QPointF(100, 128), 100, 4);
         Balloon(g, QPointF(28, 40), 14, QColor(60, 140, 240));
         Balloon(g, QPointF(172, 40), 14, QColor(250, 200, 30));
     }},
    {"piece", Backdrop::Indoor, [](QPainter& g) {
         Oval(g, QPointF(100, 118), 70, 10, kWhite);
         // The side and the berry layer share the edge from (40, 98) to (160, 70). If one is moved
         // alone, the plate shows through or the layers overlap.
         Shape(g, {{40, 112}, {160, 112}, {160, 70}, {40, 98}}, QColor(250, 220, 160));
         Shape(g, {{40, 98}, {160, 70}, {160, 58}, {40, 90}}, QColor(200, 60, 80));  // berry top
         Box(g, QRectF(152, 58, 10, 54), QColor(210, 150, 80));                     // crust
     }},
    {"strawberries", Backdrop::Indoor, [](QPainter& g) {
         Strawberry(g, QPointF(60, 80), 26);
         Strawberry(g, QPointF(140, 80), 26);
         // The largest berry comes last and a little lower, so it lies in front of the other two.
         Strawberry(g, QPointF(100, 96), 28);
     }},
    {"cup", Backdrop::Indoor, [](QPainter& g) {
         Box(g, QRectF(118, 62, 30, 36), Qt::transparent, 14);  // handle drawn as a ring
         // Only the pen is changed. The transparent brush set by Box is still active, so the
         // handle stays an open ring. The body of the cup follows and covers the ring's left side.
         g.setPen(QPen(QColor(40, 120, 220), 8));
         g.drawRoundedRect(QRectF(118, 62, 30, 36), 14, 14);
         Box(g, QRectF(60, 46, 70, 76), QColor(40, 120, 220), 10);
         Oval(g, QPointF(95, 48), 35, 6, QColor(140, 80, 40));
         for (double x : {80.0, 100.0})
             Line(g, QPointF(x, 36), QPointF(x + 4, 16), QColor(220, 220, 220), 4);
     }},
    {"bed", Backdrop::Indoor, [](QPainter& g) {
         Box(g, QRectF(20, 44, 12, 86), kBrown, 3);
         Box(g, QRectF(168, 70, 12, 60), kBrown, 3);
         Box(g, QRectF(28, 84, 144, 24), kWhite, 4);
         Oval(g, QPointF(54, 78), 20, 10, QColor(250, 250, 240));
         // The blanket is drawn over the mattress and the edge of the pillow's side of the bed
         // stays free, as it starts at x = 70. The front rail comes last and covers the lower
         // edges of both.
         Box(g, QRectF(70, 76, 102, 34), QColor(70, 130, 230), 6);
         Box(g, QRectF(28, 106, 144, 10), kBrown, 2);
     }},
    {"bath", Backdrop::Indoor, [](QPainter& g) {
         Line(g, QPointF(150, 60), QPointF(150, 40), QColor(180, 180, 190), 5);
         Line(g, QPointF(150, 40), QPointF(138, 40), QColor(180, 180, 190), 5);
         // Bubbles and the toy duck come before the tub. Its wall starts at y = 64 and hides the
         // lower parts of the bubbles, so the foam looks as if it were inside.
         for (QPointF p : {QPointF(60, 60), QPointF(78, 54), QPointF(96, 60), QPointF(116, 56), QPointF(132, 62)})
             Oval(g, p, 12, 10, QColor(235, 245, 255));
         Bird(g, QPointF(70, 46), 0.4, QColor(255, 220, 40), true);
         Box(g, QRectF(30, 64, 140, 46), kWhite, 20);
         Box(g, QRectF(44, 108, 10, 16), QColor(180, 180, 190), 3);
         Box(g, QRectF(146, 108, 10, 16), QColor(180, 180, 190), 3);
     }},
    {"box", Backdrop::Indoor, [](QPainter& g) {
         Shape(g, {{50, 60}, {130, 60}, {130, 126}, {50, 126}}, QColor(210, 160, 100));
         // Front, side, lid and flap are separate shapes that share corners, such as (130, 60) for
         // the first three. Moving a corner means changing it in each shape that uses it.
         Shape(g, {{130, 60}, {160, 44}, {160, 108}, {130, 126}}, QColor(180, 130, 80));
         Shape(g, {{50, 60}, {80, 44}, {160, 44}, {130, 60}}, QColor(225, 180, 120));
         Shape(g, {{50, 60}, {30, 36}, {66, 36}, {80, 44}}, QColor(225, 180, 120));  // open flap
         Line(g, QPointF(90, 60), QPointF(90, 126), QColor(230, 210, 160), 6);
     }},
    {"receive", Backdrop::Indoor, [](QPainter& g) {
         Box(g, QRectF(0, 82, 66, 22), QColor(60, 160, 90), 6);    // giver's arm
         Box(g, QRectF(134, 82, 66, 22), QColor(230, 120, 40), 6); // receiver's arm
         // The parcel covers the ends of both arms, which stop at its sides. The hands are drawn
         // last and reach 4 pixels over it from each side, so they seem to hold it.
         Box(g, QRectF(66, 56, 68, 52), QColor(180, 80, 220), 3);
         Box(g, QRectF(94, 56, 12, 52), kGold);
         Box(g, QRectF(66, 74, 68, 12), kGold);
         Oval(g, QPointF(90, 50), 12, 7, kGold);
         Oval(g, QPointF(110, 50), 12, 7, kGold);
         Oval(g, QPointF(58, 100), 12, 10, kSkin);
         Oval(g, QPointF(142, 100), 12, 10, kSkin);
     }},
    {"dress", Backdrop::Indoor, [](QPainter& g) {
         Line(g, QPointF(100, 14), QPointF(100, 28), QColor(120, 120, 130), 3);
         Line(g, QPointF(70, 36), QPointF(130, 36), QColor(120, 120, 130), 3);
         // The hanger bar runs from 70 to 130 and was drawn first, so it shows just on both sides
         // of the shoulders, which span 84 to 116. The dress is symmetrical about x = 100.
         Shape(g, {{84, 32}, {116, 32}, {112, 66}, {146, 130}, {54, 130}, {88, 66}}, QColor(240, 80, 150));
         Box(g, QRectF(86, 64, 28, 8), kWhite, 3);  // belt
         for (QPointF p : {QPointF(80, 106), QPointF(100, 96), QPointF(120, 110), QPointF(100, 120)})
             Dot(g, p, 4, kWhite);
     }},
    {"hat", Backdrop::Indoor, [](QPainter& g) {
         // The brim goes first, and the crown of the hat then stands on it and hides its back
         // edge.
         Oval(g, QPointF(100, 104), 76, 16, QColor(60, 90, 200));
         Box(g, QRectF(60, 46, 80, 56), QColor(60, 90, 200), 14);
         Box(g, QRectF(60, 82, 80, 14), kRed);
         Flower(g, QPointF(128, 86), 6, kGold);
     }},
    {"queen", Backdrop::Indoor, [](QPainter& g) {
         Oval(g, QPointF(100, 122), 60, 10, QColor(170, 40, 90));  // cushion
         // Here w = 110 puts the tallest point at about y = 39 and the lower edge on the cushion.
         // The word is shown by the crown alone, without a figure.
         Crown(g, QPointF(100, 112), 110);
     }},
    {"bell", Backdrop::Outdoor, [](QPainter& g) {
         QPainterPath b;
         b.moveTo(50, 112);
         b.quadTo(68, 100, 68, 64);
         b.quadTo(70, 24, 100, 24);
         b.quadTo(130, 24, 132, 64);
         b.quadTo(132, 100, 150, 112);
         b.closeSubpath();
         // The clapper is drawn while the bell's path is still waiting, so the bell covers its
         // upper part and just the lower part hangs out.
         Dot(g, QPointF(100, 116), 10, kBrown);
         Pen(g, kGold);
         g.drawPath(b);
         Box(g, QRectF(94, 12, 12, 14), kGold, 4);
         Line(g, QPointF(40, 38), QPointF(30, 30), kInk, 2);
         Line(g, QPointF(160, 38), QPointF(170, 30), kInk, 2);
     }},
    {"clock", Backdrop::Indoor, Clock},
    {"trumpet", Backdrop::Indoor, [](QPainter& g) {
         Box(g, QRectF(30, 70, 120, 12), kGold, 5);
         Box(g, QRectF(56, 82, 60, 18), Qt::transparent, 8);
         // As with the cup, the brush left by Box is transparent, so the loop of tubing stays open
         // and the backdrop can be seen through it.
         g.setPen(QPen(QColor(220, 160, 20), 6));
         g.drawRoundedRect(QRectF(56, 80, 60, 20), 8, 8);
         Shape(g, {{140, 72}, {180, 46}, {180, 106}, {140, 80}}, kGold);
         // The mouth of the horn seen at an angle: its half height of 30 matches the right edge of
         // the cone, from 46 to 106.
         Oval(g, QPointF(180, 76), 6, 30, QColor(220, 160, 20));
         for (double x : {74.0, 88.0, 102.0}) {
             Box(g, QRectF(x - 4, 50, 8, 22), QColor(230, 180, 30), 2);
             Oval(g, QPointF(x, 48), 6, 3, QColor(230, 180, 30));
         }
         Box(g, QRectF(20, 68, 12, 16), QColor(200, 140, 20), 3);
     }},
    {"computer", Backdrop::Indoor, Computer},
    {"read", Backdrop::Indoor, [](QPainter& g) {
         Shape(g, {{100, 50}, {28, 36}, {28, 112}, {100, 126}}, kWhite);
         Shape(g, {{100, 50}, {172, 36}, {172, 112}, {100, 126}}, kWhite);
         // Plain grey strokes stand in for writing, because real letters are not allowed in a word
         // picture. They slope towards the fold about as steeply as the top edges of the pages.
         for (int i = 0; i < 5; ++i) {
             Line(g, QPointF(40, 56 + i * 12), QPointF(88, 66 + i * 12), QColor(150, 160, 180), 3);
             Line(g, QPointF(112, 66 + i * 12), QPointF(160, 56 + i * 12), QColor(150, 160, 180), 3);
         }
         Shape(g, {{94, 126}, {106, 126}, {106, 140}, {100, 134}, {94, 140}}, kRed);  // ribbon
     }},
    {"painted", Backdrop::Indoor, [](QPainter& g) {
         g.setPen(QPen(QColor(60, 120, 230), 16, Qt::SolidLine, Qt::RoundCap));
         g.setBrush(Qt::NoBrush);
         g.drawArc(QRectF(20, 60, 110, 80), 20 * 16, 150 * 16);
         g.setPen(QPen(QColor(240, 80, 80), 16, Qt::SolidLine, Qt::RoundCap));
         // The brush is still NoBrush and drawArc does not fill anyway; only the colour of the pen
         // had to change for the second stroke.
         g.drawArc(QRectF(30, 80, 100, 70), 20 * 16, 150 * 16);
         Box(g, QRectF(140, 88, 40, 36), QColor(250, 200, 40), 4);  // paint pot
         Line(g, QPointF(170, 10), QPointF(128, 66), QColor(190, 120, 60), 8);
         Box(g, QRectF(118, 62, 16, 10), QColor(190, 190, 200), 2);
         // The bristles have the same blue as the first stroke, so the brush seems to have just
         // made it.
         Shape(g, {{118, 72}, {134, 72}, {120, 86}}, QColor(60, 120, 230));
     }},
    {"shopping", Backdrop::Indoor, [](QPainter& g) {
         Line(g, QPointF(20, 40), QPointF(40, 40), kInk, 5);
         Shape(g, {{40, 40}, {170, 52}, {156, 100}, {56, 100}}, QColor(200, 210, 225));
         // The wires divide both edges of the basket into fifths: the upper one is 130 wide and
         // falls 12, which gives 26 and 2.4 per wire, and the lower one is 100 wide, which gives
         // 20.
         for (int i = 1; i < 5; ++i)
             Line(g, QPointF(40 + i * 26, 42 + i * 2.4), QPointF(56 + i * 20, 100), QColor(140, 150, 170), 2);
         // The goods are drawn after the basket and stand on its upper rim, so they are not hidden
         // by its fill.
         Apple(g, QPointF(76, 40), 10);
         Box(g, QRectF(92, 24, 22, 24), QColor(250, 200, 40), 2);
         Box(g, QRectF(118, 30, 26, 20), QColor(80, 180, 240), 2);
         Line(g, QPointF(56, 100), QPointF(60, 112), kInk, 4);
         Line(g, QPointF(60, 112), QPointF(156, 112), kInk, 4);
         Wheel(g, QPointF(70, 122), 7);
         Wheel(g, QPointF(146, 122), 7);
     }},
    {"soccer", Backdrop::Outdoor, [](QPainter& g) {
         g.setPen(QPen(kWhite, 4));
         g.setBrush(Qt::NoBrush);
         // An open polyline: the goal has two posts and a bar but no line along the ground.
         g.drawPolyline(QPolygonF({{20, 120}, {20, 40}, {180, 40}, {180, 120}}));
         // An alpha of 140 lets the grass and sky shine through the net, so the ball in front
         // stands out.
         g.setPen(QPen(QColor(255, 255, 255, 140), 1));
         for (int x = 30; x < 180; x += 12)
             g.drawLine(x, 42, x, 120);
         for (int y = 52; y < 120; y += 12)
             g.drawLine(22, y, 178, y);
         const QPointF c(100, 100);
         Oval(g, c, 28, 28, kWhite);
         QPolygonF patch;
         // The pentagon points upwards, as its first corner is at -90 degrees. The seams below use
         // the same angles, run from its corners at 10 out to 26 and so end inside the ball's rim
         // at 28.
         for (int i = 0; i < 5; ++i)
             patch << QPointF(c.x() + 10 * std::cos(-kPi / 2 + i * 2 * kPi / 5), c.y() + 10 * std::sin(-kPi / 2 + i * 2 * kPi / 5));
         Pen(g, kBlack);
         g.drawPolygon(patch);
         for (int i = 0; i < 5; ++i) {
             const double a = -kPi / 2 + i * 2 * kPi / 5;
             Line(g, QPointF(c.x() + 10 * std::cos(a), c.y() + 10 * std::sin(a)), QPointF(c.x() + 26 * std::cos(a), c.y() + 26 * std::sin(a)), kBlack, 2);
         }
     }},
    {"balloon", Backdrop::Outdoor, [](QPainter& g) { Balloon(g, QPointF(100, 50), 30, kRed); }},
    {"three", Backdrop::Outdoor, [](QPainter& g) {
         // Equal sizes and even spacing make the number the only thing that matters: centres are
         // 54 apart and each ball is 44 wide, which leaves gaps of 10.
         Ball(g, QPointF(46, 90), 22, kRed);
         Ball(g, QPointF(100, 90), 22, QColor(60, 140, 240));
         Ball(g, QPointF(154, 90), 22, kGold);
     }},
    {"big", Backdrop::Outdoor, [](QPainter& g) {
         g.setPen(QPen(kGold, 6));
         g.setBrush(Qt::NoBrush);
         // The ring marks which of the two balls is meant. Both have the same colour, so size is
         // the one difference between them.
         g.drawEllipse(QPointF(80, 76), 52, 52);
         Ball(g, QPointF(80, 76), 44, QColor(240, 80, 60));
         Ball(g, QPointF(162, 110), 12, QColor(240, 80, 60));
     }},
    {"up", Backdrop::Outdoor, [](QPainter& g) {
         // An arrow mirrored about x = 100, with a shaft from 80 to 120 that ends at kGround's
         // height.
         Shape(g, {{100, 12}, {150, 66}, {120, 66}, {120, 128}, {80, 128}, {80, 66}, {50, 66}}, QColor(40, 170, 90));
     }},
    {"stop", Backdrop::Outdoor, StopSign},
    {"Monday", Backdrop::Indoor, Calendar},
    {"this", Backdrop::Outdoor, [](QPainter& g) {
         // With the wrist at x = 50 the fingertip is at 122, and the ball begins at 142, so the
         // finger points at it without touching it.
         Hand(g, QPointF(50, 76), QColor(70, 120, 220));
         Ball(g, QPointF(160, 66), 18, QColor(250, 200, 30));
     }},
    {"kite", Backdrop::Outdoor, [](QPainter& g) {
         Line(g, QPointF(110, 80), QPointF(40, 140), QColor(90, 90, 90), 1);
         Shape(g, {{110, 12}, {150, 46}, {110, 80}, {70, 46}}, QColor(240, 60, 120));
         // Two opposite quarters of the diamond are painted gold over the pink. They meet in the
         // middle at (110, 46), which both triangles have to share.
         Shape(g, {{110, 12}, {150, 46}, {110, 46}}, kGold);
         Shape(g, {{110, 80}, {70, 46}, {110, 46}}, kGold);
         // Three bows, each 16 lower and 2 further right than the one before.
         for (int i = 0; i < 3; ++i)
             Shape(g, {{104.0 + i * 2, 94.0 + i * 16}, {116.0 + i * 2, 86.0 + i * 16}, {116.0 + i * 2, 102.0 + i * 16}}, QColor(60, 140, 240));
     }},
    {"bus", Backdrop::Outdoor, Bus},
    {"truck", Backdrop::Outdoor, Truck},
    {"train", Backdrop::Outdoor, Train},
    {"bike", Backdrop::Outdoor, Bike},
    {"boat", Backdrop::Sea, [](QPainter& g) {
         // The hull comes before the oars here, so that they cross its side and reach into the
         // water.
         Hull(g, 50, 150, 92, QColor(200, 110, 50));
         Line(g, QPointF(70, 80), QPointF(40, 124), QColor(140, 80, 40), 4);  // oars
         Line(g, QPointF(130, 80), QPointF(160, 124), QColor(140, 80, 40), 4);
     }},
    {"ship", Backdrop::Sea, [](QPainter& g) {
         // Cabin and funnels are drawn first; the hull's top edge at y = 80 then meets the cabin's
         // lower edge, and the portholes go on the hull afterwards.
         Box(g, QRectF(60, 50, 70, 30), kWhite, 2);
         for (double x : {76.0, 110.0})
             Box(g, QRectF(x - 8, 24, 16, 26), kRed, 2);
         Hull(g, 20, 180, 80, QColor(40, 60, 120));
         for (double x : {50.0, 80.0, 110.0, 140.0})
             Dot(g, QPointF(x, 92), 5, QColor(250, 240, 180));
     }},
    {"yacht", Backdrop::Sea, [](QPainter& g) {
         Line(g, QPointF(100, 12), QPointF(100, 96), kInk, 3);
         // The sails end at y = 92, just above the deck at 96, with the mast visible between them.
         // All of this has to come before Hull, which covers the mast's foot.
         Shape(g, {{104, 14}, {104, 92}, {164, 92}}, kWhite);
         Shape(g, {{96, 24}, {96, 92}, {50, 92}}, QColor(250, 120, 60));
         Hull(g, 40, 170, 96, kWhite);
         Line(g, QPointF(48, 104), QPointF(164, 104), QColor(40, 90, 200), 3);
     }},
    {"mom", Backdrop::Outdoor, [](QPainter& g) { Person(g, QPointF(100, kGround), 110, kMum, Pose::Wave); }},
    {"dad", Backdrop::Outdoor, [](QPainter& g) { Person(g, QPointF(100, kGround), 118, kDad, Pose::Wave); }},
    {"mother", Backdrop::Outdoor, [](QPainter& g) {
         Person(g, QPointF(80, kGround), 110, kMum, Pose::Stand);
         Person(g, QPointF(128, kGround), 64, kBoy, Pose::Wave);
     }},
    {"grandmother", Backdrop::Indoor, [](QPainter& g) {
         const QPointF head = Person(g, QPointF(100, kGround), 104, kGran, Pose::Hold);
         Line(g, QPointF(126, 90), QPointF(128, kGround), kBrown, 4);  // walking stick
         g.setPen(QPen(kInk, 1.5));
         g.setBrush(Qt::NoBrush);
         // The glasses are centred 5 pixels to each side of the head centre and 1 below it. That
         // fits the eyes of a figure 104 tall, which lie about 4.7 to each side, so a different
         // height needs new numbers.
         g.drawEllipse(QPointF(head.x() - 5, head.y() + 1), 4.5, 4.5);
         g.drawEllipse(QPointF(head.x() + 5, head.y() + 1), 4.5, 4.5);
     }},
    {"friend", Backdrop::Outdoor, [](QPainter& g) {
         Person(g, QPointF(72, kGround), 86, kGirl, Pose::Wave);
         Person(g, QPointF(128, kGround), 90, kBoy, Pose::Wave);
         Pen(g, QColor(240, 80, 120), 0);
         // A heart made of two circles and a triangle. None has an outline, so they merge, and the
         // triangle's upper corners lie close to the outer edges of the circles.
         g.drawEllipse(QPointF(95, 38), 5.5, 5.5);
         g.drawEllipse(QPointF(105, 38), 5.5, 5.5);
         g.drawPolygon(QPolygonF({{89.8, 40}, {110.2, 40}, {100, 52}}));
     }},
    {"kid", Backdrop::Outdoor, [](QPainter& g) {
         Person(g, QPointF(100, kGround), 76, kGirl, Pose::Wave);
         Flower(g, QPointF(150, 106), 6, QColor(160, 90, 230));
     }},
    {"chief", Backdrop::Outdoor, [](QPainter& g) {
         const QPointF head = Person(g, QPointF(100, kGround), 100, PersonLook{QColor(130, 40, 60), QColor(40, 40, 50), QColor(90, 60, 30)}, Pose::Point);
         // The hat is built from the returned head centre: brim, crown and band in that order, so
         // the gold band lies on top of the black.
         Box(g, QRectF(head.x() - 22, head.y() - 14, 44, 6), kBlack, 2);
         Box(g, QRectF(head.x() - 13, head.y() - 42, 26, 30), kBlack, 2);
         Box(g, QRectF(head.x() - 13, head.y() - 22, 26, 6), kGold);
         // 36 below the head centre is on the chest: for a height of 100 the head is at y = 40,
         // the shoulders at 54 and the hips at 88.
         Star(g, QPointF(head.x() - 4, head.y() + 36), 6, kGold);  // badge
     }},
    {"knight", Backdrop::Outdoor, Knight},
    {"run", Backdrop::Outdoor, [](QPainter& g) {
         Person(g, QPointF(100, kGround), 100, kBoy, Pose::Run);
         // The strokes are on the left, behind a runner whose pose leans to the right.
         for (int i = 0; i < 3; ++i)
             Line(g, QPointF(30, 60 + i * 16), QPointF(58, 60 + i * 16), QColor(255, 255, 255, 200), 3);
     }},
    {"jumping", Backdrop::Outdoor, [](QPainter& g) {
         // Raised 22 above the ground. The jump pose also tucks the feet up by a tenth of the
         // height, so they end about 32 pixels above it, clear of the rope, whose lowest point is
         // at y = 140.
         Person(g, QPointF(100, kGround - 22), 96, kGirl, Pose::Jump);
         g.setPen(QPen(kRed, 3));
         g.setBrush(Qt::NoBrush);
         g.drawArc(QRectF(52, 16, 96, 124), 200 * 16, 140 * 16);  // skipping rope under her feet
     }},
    {"jumped", Backdrop::Outdoor, [](QPainter& g) {
         Box(g, QRectF(74, 108, 52, 20), QColor(200, 120, 60), 3);  // the thing jumped over
         // The feet anchor is at y = 92, and the tucked legs end about 8 higher, near 84, well
         // above the box, whose top is at 108.
         Person(g, QPointF(116, kGround - 36), 80, kBoy, Pose::Jump);
         g.setPen(QPen(QColor(255, 255, 255, 220), 3, Qt::DashLine));
         g.setBrush(Qt::NoBrush);
         // The dashed arc starts at its highest point, (90, 30), and sweeps 80 degrees
         // counter-clockwise down to the left, showing where the leap came from.
         g.drawArc(QRectF(30, 30, 120, 180), 90 * 16, 80 * 16);
     }},
    {"playing", Backdrop::Outdoor, [](QPainter& g) {
         Person(g, QPointF(80, kGround), 96, kGirl, Pose::Hold);
         Ball(g, QPointF(140, 90), 16, QColor(60, 140, 240));
         Line(g, QPointF(140, 74), QPointF(140, 106), kWhite, 3);
     }},
};

// Sky and hill, a room, a night sky or the sea. They are the same for every
// word, so that only the drawing tells two pictures apart.
void PaintBackdrop(QPainter& g, Backdrop kind)
{
    // Each branch below fills the whole picture before anything else. That is needed because the
    // image handed in by WordPicture starts with undefined pixels.
    const QRectF all(0, 0, kPictureWidth, kPictureHeight);
    QLinearGradient fill(0, 0, 0, kPictureHeight);
    switch (kind) {
    case Backdrop::Outdoor: {
        const QColor sky = QColor::fromHsv(200, 80, 255);
        fill.setColorAt(0, sky.darker(110));
        fill.setColorAt(1, sky.lighter(130));
        g.fillRect(all, fill);
        Pen(g, QColor(110, 200, 90), 0);
        // The hill is the top of a wide ellipse, highest at y = 112 in the middle and at about 125
        // at the left and right edges. Both are above kGround, so a figure standing at 128 has
        // grass under it at any x.
        g.drawEllipse(QRectF(-60, 112, 320, 120));
        break;
    }
    case Backdrop::Indoor: {
        g.fillRect(all, QColor(250, 240, 220));
        g.fillRect(QRectF(0, 118, kPictureWidth, 32), QColor(200, 165, 115));
        break;
    }
    case Backdrop::Night:
        fill.setColorAt(0, QColor(20, 25, 85));
        fill.setColorAt(1, QColor(70, 50, 120));
        g.fillRect(all, fill);
        break;
    case Backdrop::Sea: {
        g.fillRect(all, QColor::fromHsv(195, 70, 255));
        // The water starts at 104 here. Drawings that use Hull paint their own from 112 over it,
        // to hide what stands behind the hull.
        Waves(g, 104);
        break;
    }
    }
}

// Returns a pointer into the constant table, which callers must not free, or null for a word
// without a row. The whole word has to match: "cats" does not find "cat".
const Drawing* FindDrawing(const QString& word)
{
    for (const Drawing& d : kDrawings)
        if (word.compare(QLatin1String(d.word), Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

}  // namespace

QImage WordPicture(const QString& word)
{
    // A new QImage does not clear its pixels, so PaintBackdrop has to run before any drawing.
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    const Drawing* d = FindDrawing(word);
    // An unknown word gets the outdoor scene, which suits the flower and the balloon drawn for it
    // below.
    PaintBackdrop(g, d ? d->backdrop : Backdrop::Outdoor);
    if (d) {
        d->draw(g);
    } else {
        // A word without its own drawing still gets a cheerful picture.
        Flower(g, QPointF(70, 70), 14, QColor(240, 90, 170));
        Balloon(g, QPointF(140, 50), 20, QColor(60, 140, 240));
    }
    return image;
}

QImage EndPicture()
{
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, kPictureHeight);
    fill.setColorAt(0, QColor(40, 40, 140));
    fill.setColorAt(1, QColor(120, 60, 170));
    g.fillRect(image.rect(), fill);
    g.setPen(Qt::NoPen);
    const QColor stars[] = {QColor(255, 215, 0), QColor(255, 120, 160), QColor(120, 220, 255)};
    const QPointF spots[] = {{28, 28}, {172, 30}, {30, 122}, {170, 120}, {100, 22}};
    for (int i = 0; i < 5; ++i) {
        // Three colours are shared among five stars by the remainder, so the fourth and fifth
        // repeat the first and second.
        g.setBrush(stars[i % 3]);
        // Uses StarPath directly, since Star would set a pen and give each star the dark outline;
        // here NoPen stays in force.
        g.drawPath(StarPath(spots[i], 16, 7));
    }
    // Qt picks a substitute if this font is not installed. Drawing text needs a running
    // QGuiApplication, which the word pictures do not ask for with any text of their own.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The size is in pixels, not points, so the text fits its 200 by 50 box whatever the screen
    // resolution is.
    font.setPixelSize(38);
    g.setFont(font);
    g.setPen(Qt::white);
    g.drawText(QRectF(0, 40, kPictureWidth, 50), Qt::AlignCenter, QStringLiteral("The End"));
    font.setPixelSize(18);
    // The painter keeps its own copy of the font, so the smaller size has no effect until it is
    // set again.
    g.setFont(font);
    g.setPen(QColor(255, 230, 120));
    g.drawText(QRectF(0, 88, kPictureWidth, 26), Qt::AlignCenter, QStringLiteral("Well done!"));
    return image;
}

}  // namespace content
