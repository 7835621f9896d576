#include "figure/view/line_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kview {
namespace {

// A side of a polygon compares its coverage with its neighbour's in the pixels close to
// their common corner (centre to corner, each way; further as the corner is sharper):
// where the two meet, one of them paints, with the larger coverage, and no pixel is
// blended twice.
constexpr double kCornerReach = 4.0;
constexpr double kSharpestCornerReach = 256.0;
// An outline no wider nor taller than this, in pixels, is a mark (see StrokePolygon).
constexpr double kSmallOutline = 48.0;
// The most pixels a mark's map spans each way: its outline's and two more each side.
constexpr int kMarkSide = static_cast<int>(kSmallOutline) + 8;

// Coordinates beyond this are cut away before drawing (nothing so far is ever on an
// image), so that the stroke's fixed-point arithmetic cannot overflow.
constexpr double kFar = 1 << 22;

// A stroke's centre is followed in fixed point, 32 bits of fraction: stepping from one
// column to the next is exact, so a pixel's value does not depend on where a scan
// starts.
constexpr double kOne = 4294967296.0;  // 2^32

// The per-pixel steps of the scans, inlined into their loops.
#if defined(__GNUC__)
#define KVIEW_PIXEL_STEP __attribute__((always_inline))
#else
#define KVIEW_PIXEL_STEP
#endif

// A clip rectangle as its edges: [x0, x1) × [y0, y1).
struct Box {
    int x0, y0, x1, y1;
};

std::uint32_t Argb(Color c) {
    return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// An opaque source over `dst` at coverage a / 255 (0 < a < 255), two channels at a
// time, rounded to nearest.
inline std::uint32_t Mix(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
    const std::uint32_t ia = 255 - a;
    std::uint32_t rb = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * ia;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    std::uint32_t ag = ((src >> 8) & 0xFF00FFu) * a + ((dst >> 8) & 0xFF00FFu) * ia;
    ag = (ag + ((ag >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
    return ag | rb;
}

bool Finite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// floor(v) for v well within int's range (std::floor is a call on plain x86-64).
int FloorInt(double v) {
    const int i = static_cast<int>(v);
    return i - (v < i ? 1 : 0);
}

// std::llround(v) for |v| < 2^62, inlined: v less its truncation is exact.
std::int64_t RoundToNearest(double v) {
    const auto i = static_cast<std::int64_t>(v);
    const double rest = v - static_cast<double>(i);
    return i + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0);
}

// `alpha` (0 to 255) times a fraction of a pixel in (0, 1].
std::uint32_t Scaled(std::uint32_t alpha, double part) {
    return part >= 1.0 ? alpha : static_cast<std::uint32_t>(alpha * part + 0.5);
}

// Two pixels blended at once, each as Mix gives it: the source at coverage a / 255 over
// *p, at b / 255 over *q. A coverage of 0 leaves the pixel as it is and 255 puts the
// source, exactly, so the two need no test.
#if defined(__SSE2__)
struct Blender {
    __m128i src;  // the source's channels, twice, 16 bits each

    explicit Blender(std::uint32_t argb)
        : src(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(argb)), _mm_setzero_si128())) {}

    // The two pixels' channels (p's in the low half) blended, 16 bits a channel.
    KVIEW_PIXEL_STEP __m128i Blend(__m128i dst, std::uint32_t a, std::uint32_t b) const {
        __m128i alpha = _mm_cvtsi32_si128(static_cast<int>(a | (b << 16)));
        alpha = _mm_unpacklo_epi16(alpha, alpha);
        alpha = _mm_unpacklo_epi32(alpha, alpha);  // a four times, then b four times
        return Blend(dst, alpha);
    }
    // The same, `alpha` holding p's alpha four times then q's: 255 - alpha is alpha ^ 255.
    KVIEW_PIXEL_STEP __m128i Blend(__m128i dst, __m128i alpha) const {
        const __m128i ia = _mm_xor_si128(alpha, _mm_set1_epi16(255));
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(src, alpha),
                                  _mm_mullo_epi16(_mm_unpacklo_epi8(dst, _mm_setzero_si128()), ia));
        t = _mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80));
        return _mm_packus_epi16(_mm_srli_epi16(t, 8), t);
    }
    // Pixels apart (one above the other).
    KVIEW_PIXEL_STEP void Apart(std::uint32_t* p, std::uint32_t* q, std::uint32_t a,
                                std::uint32_t b) const {
        const __m128i dst = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(*p)),
                                               _mm_cvtsi32_si128(static_cast<int>(*q)));
        const __m128i out = Blend(dst, a, b);
        *p = static_cast<std::uint32_t>(_mm_cvtsi128_si32(out));
        *q = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(out, 4)));
    }
    // Neighbours in a row: p and p + 1.
    KVIEW_PIXEL_STEP void Beside(std::uint32_t* p, std::uint32_t a, std::uint32_t b) const {
        const __m128i out = Blend(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), a, b);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), out);
    }
    // The alphas of a pair whose second pixel takes `far` and the first the rest.
    KVIEW_PIXEL_STEP static __m128i Split(std::uint32_t far) {
        const __m128i f = _mm_shufflelo_epi16(_mm_cvtsi32_si128(static_cast<int>(far)), 0);
        return _mm_xor_si128(_mm_unpacklo_epi64(f, f),
                             _mm_set_epi16(0, 0, 0, 0, 255, 255, 255, 255));
    }
    // As Apart and Beside, p at 255 - far and the other at far.
    KVIEW_PIXEL_STEP void ApartSplit(std::uint32_t* p, std::uint32_t* q, std::uint32_t far) const {
        const __m128i dst = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(*p)),
                                               _mm_cvtsi32_si128(static_cast<int>(*q)));
        const __m128i out = Blend(dst, Split(far));
        *p = static_cast<std::uint32_t>(_mm_cvtsi128_si32(out));
        *q = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(out, 4)));
    }
    KVIEW_PIXEL_STEP void BesideSplit(std::uint32_t* p, std::uint32_t far) const {
        const __m128i out = Blend(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), Split(far));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), out);
    }
    // p[0] to p[3] at the four alphas of `alphas`, a byte each (p[0]'s the lowest).
    KVIEW_PIXEL_STEP void Four(std::uint32_t* p, std::uint32_t alphas) const {
        const __m128i zero = _mm_setzero_si128();
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i each = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(alphas)), zero);
        each = _mm_unpacklo_epi16(each, each);
        const __m128i a01 = _mm_unpacklo_epi32(each, each), a23 = _mm_unpackhi_epi32(each, each);
        const auto blend = [&](__m128i d, __m128i alpha) {
            const __m128i ia = _mm_xor_si128(alpha, _mm_set1_epi16(255));
            __m128i t = _mm_add_epi16(_mm_mullo_epi16(src, alpha), _mm_mullo_epi16(d, ia));
            t = _mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80));
            return _mm_srli_epi16(t, 8);
        };
        const __m128i lo = blend(_mm_unpacklo_epi8(dst, zero), a01);
        const __m128i hi = blend(_mm_unpackhi_epi8(dst, zero), a23);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
    }
};
#else
struct Blender {
    std::uint32_t src;

    explicit Blender(std::uint32_t argb) : src(argb) {}
    KVIEW_PIXEL_STEP void Apart(std::uint32_t* p, std::uint32_t* q, std::uint32_t a,
                                std::uint32_t b) const {
        *p = Mix(src, *p, a);
        *q = Mix(src, *q, b);
    }
    KVIEW_PIXEL_STEP void Beside(std::uint32_t* p, std::uint32_t a, std::uint32_t b) const {
        Apart(p, p + 1, a, b);
    }
    KVIEW_PIXEL_STEP void ApartSplit(std::uint32_t* p, std::uint32_t* q, std::uint32_t far) const {
        Apart(p, q, 255 - far, far);
    }
    KVIEW_PIXEL_STEP void BesideSplit(std::uint32_t* p, std::uint32_t far) const {
        Apart(p, p + 1, 255 - far, far);
    }
    KVIEW_PIXEL_STEP void Four(std::uint32_t* p, std::uint32_t alphas) const {
        for (int i = 0; i < 4; ++i) p[i] = Mix(src, p[i], (alphas >> (8 * i)) & 0xFF);
    }
};
#endif

// Where the strokes go: every pixel visited is blended once, at alpha / 255.
struct Target {
    unsigned char* bits;
    std::ptrdiff_t stride;
    std::uint32_t argb;
    Blender blender{argb};  // made from argb

    std::uint32_t* Pixel(int x, int y) const {
        return reinterpret_cast<std::uint32_t*>(bits + y * stride) + x;
    }
    KVIEW_PIXEL_STEP void operator()(int x, int y, std::uint32_t alpha) const {
        std::uint32_t* p = Pixel(x, y);
        *p = alpha >= 255 ? argb : Mix(argb, *p, alpha);
    }
    // Pixel (x, y) at `top` and (x, y + 1) at `bottom`, both inside the buffer; either
    // alpha may be 0 (the pixel keeps its value) or 255.
    KVIEW_PIXEL_STEP void PairDown(int x, int y, std::uint32_t top, std::uint32_t bottom) const {
        std::uint32_t* p = Pixel(x, y);
        blender.Apart(
            p, reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(p) + stride), top,
            bottom);
    }
    // Pixel (x, y) at `left` and (x + 1, y) at `right`, as PairDown.
    KVIEW_PIXEL_STEP void PairRight(int x, int y, std::uint32_t left, std::uint32_t right) const {
        blender.Beside(Pixel(x, y), left, right);
    }
    // PairDown and PairRight with the second pixel at `far` and the first at 255 - far.
    KVIEW_PIXEL_STEP void SplitDown(int x, int y, std::uint32_t far) const {
        std::uint32_t* p = Pixel(x, y);
        blender.ApartSplit(
            p, reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(p) + stride), far);
    }
    KVIEW_PIXEL_STEP void SplitRight(int x, int y, std::uint32_t far) const {
        blender.BesideSplit(Pixel(x, y), far);
    }
};

// A mark's own pixels, w a row from (x0, y0): each keeps the most alpha it is given.
struct MostMap {
    std::uint8_t* most;
    int w, x0, y0;

    KVIEW_PIXEL_STEP void Put(std::uint8_t* m, std::uint32_t alpha) const {
        *m = std::max(*m, static_cast<std::uint8_t>(alpha));
    }
    KVIEW_PIXEL_STEP void operator()(int x, int y, std::uint32_t alpha) const {
        Put(most + (y - y0) * w + (x - x0), alpha);
    }
    KVIEW_PIXEL_STEP void SplitDown(int x, int y, std::uint32_t far) const {
        std::uint8_t* m = most + (y - y0) * w + (x - x0);
        Put(m, 255 - far);
        Put(m + w, far);
    }
    KVIEW_PIXEL_STEP void SplitRight(int x, int y, std::uint32_t far) const {
        std::uint8_t* m = most + (y - y0) * w + (x - x0);
        Put(m, 255 - far);
        Put(m + 1, far);
    }
};

// The part of the segment from a to b inside the square of side 2 kFar round the
// origin (Liang-Barsky); false when none of it is.
bool CutToFar(Point* a, Point* b) {
    if (std::fabs(a->x) <= kFar && std::fabs(a->y) <= kFar && std::fabs(b->x) <= kFar &&
        std::fabs(b->y) <= kFar)
        return true;
    const Point d = *b - *a;
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return false;
    return ClipLine(*a, d, 0, 1, Rect(-kFar, -kFar, 2 * kFar, 2 * kFar), a, b);
}

// One straight stroke, seen along its major axis (x when it runs flatter than 45º):
// each major pixel index m gets one pixel's worth of ink, split between the two minor
// pixels nearest to the stroke's centre there by the centre's place between them.
struct Edge {
    bool present = false;  // false: no stroke, it covers nothing
    bool x_major = true;
    double a_major = 0, a_minor = 0;  // a point of the stroke
    double slope = 0;                 // minor per major, at most 1 either way
    double lo = 0, hi = 0;            // the extent it covers along the major axis
    std::int64_t c0 = 0;              // centre - 1/2 at major index 0, fixed point
    std::int64_t step = 0;            // its change from one major index to the next

    // How much of the major pixel index m the stroke spans (1 inside, less at its ends).
    double Along(int m) const {
        const double along = std::min(m + 1.0, hi) - std::max(static_cast<double>(m), lo);
        return along > 0 ? along : 0.0;
    }
    // The alpha of the pixel of major index m and minor index k, as the scan gives it.
    std::uint32_t At(int m, int k) const {
        if (!present) return 0;
        const double along = Along(m);
        if (!(along > 0)) return 0;
        const std::int64_t c = c0 + m * step;
        const std::int64_t k0 = c >> 32;
        const std::uint32_t far = FarAlpha(c);
        if (k == k0) return Scaled(255 - far, along);
        if (k == k0 + 1) return Scaled(far, along);
        return 0;
    }
    std::uint32_t AtPixel(int x, int y) const { return x_major ? At(x, y) : At(y, x); }
    // The further pixel's share, 0 to 255, from the centre's fraction.
    static std::uint32_t FarAlpha(std::int64_t c) {
        return static_cast<std::uint32_t>(((c & 0xFFFFFFFF) * 255 + 0x80000000LL) >> 32);
    }
};

// The stroke from a to b, its ends `extend` further along the major axis; false when
// there is none (the same point, or nothing of it anywhere near an image).
bool MakeEdge(Point a, Point b, double extend, Edge* e) {
    if (!Finite(a) || !Finite(b) || !CutToFar(&a, &b)) return false;
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (dx == 0 && dy == 0) return false;
    e->x_major = std::fabs(dx) >= std::fabs(dy);
    const double am = e->x_major ? a.x : a.y, bm = e->x_major ? b.x : b.y;
    e->a_major = am;
    e->a_minor = e->x_major ? a.y : a.x;
    e->slope = e->x_major ? dy / dx : dx / dy;
    e->lo = std::min(am, bm) - extend;
    e->hi = std::max(am, bm) + extend;
    e->c0 = RoundToNearest((e->a_minor - 0.5 + (0.5 - am) * e->slope) * kOne);
    e->step = RoundToNearest(e->slope * kOne);
    e->present = true;
    return true;
}

// floor(a / b) and ceil(a / b) for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return a / b + (a % b != 0 && a > 0 ? 1 : 0);
}

// A visitor that also takes the two pixels of a major index at once (SplitDown and
// SplitRight, as Target's), without the scan's tests.
template <class Visit>
concept PairVisitor = requires(const Visit& v) {
    v.SplitDown(0, 0, 0u);
    v.SplitRight(0, 0, 0u);
};

// Calls visit(x, y, alpha) for every pixel of `box` that the stroke covers, through
// `plain` for the major indices in [plain_from, plain_to), through `careful` elsewhere.
template <bool XMajor, class Plain, class Careful>
void ScanEdgeAlong(const Edge& e, const Box& box, int plain_from, int plain_to, Plain& plain,
                   Careful& careful) {
    const int m0 = XMajor ? box.x0 : box.y0, m1 = XMajor ? box.x1 : box.y1;
    const int n0 = XMajor ? box.y0 : box.x0, n1 = XMajor ? box.y1 : box.x1;
    // The major indices the stroke covers, cut to the box and to where its centre
    // comes within two pixels of the box across.
    double lo = std::max(static_cast<double>(m0), e.lo);
    double hi = std::min(static_cast<double>(m1), e.hi);
    if (e.slope != 0) {
        const double t0 = e.a_major - 0.5 + (n0 - 2 - e.a_minor) / e.slope;
        const double t1 = e.a_major - 0.5 + (n1 + 2 - e.a_minor) / e.slope;
        lo = std::max(lo, std::min(t0, t1) - 1.0);
        hi = std::min(hi, std::max(t0, t1) + 1.0);
    }
    if (!(lo < hi)) return;
    const int first = FloorInt(lo);
    const int last = -FloorInt(-hi);  // past the end
    // The columns the stroke spans whole: no share to take at its ends.
    const int whole_from = -FloorInt(-e.lo), whole_to = FloorInt(e.hi);
    // The careful scan, each pixel tested: inside the box, with ink, plain or not.
    const auto scan = [&](int from, int to) {
        std::int64_t c = e.c0 + from * e.step;
        for (int m = from; m < to; ++m, c += e.step) {
            const int k0 = static_cast<int>(c >> 32);
            if (k0 < n0 - 1 || k0 >= n1) continue;
            std::uint32_t far = Edge::FarAlpha(c), near = 255 - far;
            if (m < whole_from || m >= whole_to) {
                // As At(m, k) computes it.
                const double along = e.Along(m);
                near = Scaled(near, along);
                far = Scaled(far, along);
            }
            const auto put = [&](auto& visit) {
                if (near && k0 >= n0) {
                    if constexpr (XMajor)
                        visit(m, k0, near);
                    else
                        visit(k0, m, near);
                }
                if (far && k0 + 1 < n1) {
                    if constexpr (XMajor)
                        visit(m, k0 + 1, far);
                    else
                        visit(k0 + 1, m, far);
                }
            };
            if (m >= plain_from && m < plain_to)
                put(plain);
            else
                put(careful);
        }
    };
    // A few columns are not worth finding the plain ones.
    constexpr int kFewColumns = 8;
    if constexpr (!PairVisitor<Plain>) {
        scan(first, last);
    } else if (last - first < kFewColumns) {
        scan(first, last);
    } else {
        // The major indices where the stroke is whole and plain and both of its pixels
        // lie in the box (n0 <= k0 < n1 - 1): nothing to test there.
        std::int64_t from = std::max({first, whole_from, plain_from});
        std::int64_t to = std::min({last, whole_to, plain_to});
        const std::int64_t low = std::int64_t{n0} << 32, high = std::int64_t{n1 - 1} << 32;
        if (n1 - n0 < 2) {
            to = from;
        } else if (e.step > 0) {
            from = std::max(from, CeilDiv(low - e.c0, e.step));
            to = std::min(to, CeilDiv(high - e.c0, e.step));
        } else if (e.step < 0) {
            from = std::max(from, FloorDiv(e.c0 - high, -e.step) + 1);
            to = std::min(to, FloorDiv(e.c0 - low, -e.step) + 1);
        } else if (!(e.c0 >= low && e.c0 < high)) {
            to = from;
        }
        if (!(from < to)) return scan(first, last);
        const int fast_from = static_cast<int>(from), fast_to = static_cast<int>(to);
        scan(first, fast_from);
        std::int64_t c = e.c0 + fast_from * e.step;
        for (int m = fast_from; m < fast_to; ++m, c += e.step) {
            const int k0 = static_cast<int>(c >> 32);
            const std::uint32_t far = Edge::FarAlpha(c);
            if constexpr (XMajor)
                plain.SplitDown(m, k0, far);
            else
                plain.SplitRight(k0, m, far);
        }
        scan(fast_to, last);
    }
}

template <class Plain, class Careful>
void ScanEdge(const Edge& e, const Box& box, int plain_from, int plain_to, Plain& plain,
              Careful& careful) {
    if (e.x_major)
        ScanEdgeAlong<true>(e, box, plain_from, plain_to, plain, careful);
    else
        ScanEdgeAlong<false>(e, box, plain_from, plain_to, plain, careful);
}

// Calls visit(x, y, alpha) for every pixel of `box` that the stroke covers.
template <class Visit>
void ScanEdge(const Edge& e, const Box& box, Visit&& visit) {
    constexpr int kAll = std::numeric_limits<int>::max();
    ScanEdge(e, box, -kAll, kAll, visit, visit);
}

// Whether edges[i] gives the same pixels as an earlier one (a mark's side there and
// back): the same line in fixed point over the same extent. Which pixels it gives
// depends on nothing else.
bool Repeats(const std::vector<Edge>& edges, std::size_t i) {
    const Edge& e = edges[i];
    for (std::size_t j = 0; j < i; ++j) {
        const Edge& o = edges[j];
        if (o.present && o.x_major == e.x_major && o.c0 == e.c0 && o.step == e.step &&
            o.lo == e.lo && o.hi == e.hi)
            return true;
    }
    return false;
}

bool NearCorner(Point corner, double reach, int x, int y) {
    return std::fabs(x + 0.5 - corner.x) <= reach && std::fabs(y + 0.5 - corner.y) <= reach;
}

// How far from corner b, between sides from a and to c, the two sides' pixels may meet:
// two strokes within a pixel and a half of their centres, at an angle t, overlap up to
// 1.5 / sin(t / 2) from where they cross.
double CornerReach(Point a, Point b, Point c) {
    const Point u = a - b, w = c - b;
    const double lu = std::hypot(u.x, u.y), lw = std::hypot(w.x, w.y);
    if (!(lu > 0 && lw > 0) || !std::isfinite(lu) || !std::isfinite(lw)) return kCornerReach;
    const double cosine = std::clamp(Dot(u, w) / (lu * lw), -1.0, 1.0);
    const double half_sine = std::sqrt((1 - cosine) / 2);
    if (!(half_sine > 1.5 / kSharpestCornerReach)) return kSharpestCornerReach;
    return std::clamp(1.5 / half_sine + 2.0, kCornerReach, kSharpestCornerReach);
}

// The part of a circle an arc keeps, with soft flat ends: in the plane's own turn
// (y up), from direction s0 counter-clockwise to s1.
struct Sector {
    bool whole = true;
    bool wide = false;  // more than a half turn
    double s0x = 0, s0y = 0, s1x = 0, s1y = 0, midx = 0, midy = 0;

    // How much of the pixel at (ux, uy) from the centre (y up) lies in the sector,
    // across its ends.
    double Weight(double ux, double uy) const {
        if (whole) return 1;
        // The two ends' lines also cross the circle opposite a narrow arc.
        if (!wide && !(ux * midx + uy * midy > -1.0)) return 0;
        return std::clamp(Inside(ux, uy) + 0.5, 0.0, 1.0);
    }
    // How far inside both ends' lines (a narrow arc) or either (a wide one) the point
    // lies, in pixels: it changes no faster than the point moves.
    double Inside(double ux, double uy) const {
        const double c0 = s0x * uy - s0y * ux;  // inside the start
        const double c1 = ux * s1y - uy * s1x;  // inside the end
        return wide ? std::max(c0, c1) : std::min(c0, c1);
    }
};

// The circle's two points in a batch of consecutive columns (or rows, for the row
// scan), found before their pixels so that the square roots and the roundings of a
// batch overlap. Side 0 is where the circle lies towards lower indices across, side 1
// towards higher ones; for each, the index across of the nearer pixel above the
// circle's centre line, the further pixel's share (0 to 255) and, for an arc, how far
// inside its ends the point lies.
struct CircleBatch {
    static constexpr int kSize = 32;
    alignas(16) double h[kSize];  // the half height; negative where the circle misses
    alignas(16) double inside[2][kSize];
    alignas(16) std::int32_t k0[2][kSize];
    alignas(16) std::int32_t far[2][kSize];
};

// Fills `b` for the `count` indices from `from` along the scan. A point's place across
// is held within [n0 - 3, n1 + 1]: one beyond lies off the box either way, and its
// index still fits an int.
template <bool XMajor, bool Whole>
void FillCircleBatch(int from, int count, double cm, double cn, double r2, int n0, int n1,
                     const Sector& sector, CircleBatch* b) {
    const double low = n0 - 3.0, high = n1 + 1.0;
    int i = 0;
#if defined(__SSE2__)
    const __m128d half = _mm_set1_pd(0.5), one = _mm_set1_pd(1.0), full = _mm_set1_pd(255.0);
    const __m128d zero = _mm_setzero_pd(), sign = _mm_set1_pd(-0.0);
    const __m128d vcm = _mm_set1_pd(cm), vcn = _mm_set1_pd(cn), vr2 = _mm_set1_pd(r2);
    const __m128d vlow = _mm_set1_pd(low), vhigh = _mm_set1_pd(high);
    const __m128d s0x = _mm_set1_pd(sector.s0x), s0y = _mm_set1_pd(sector.s0y);
    const __m128d s1x = _mm_set1_pd(sector.s1x), s1y = _mm_set1_pd(sector.s1y);
    for (; i < count; i += 2) {
        const __m128i index = _mm_add_epi32(_mm_set1_epi32(from + i), _mm_set_epi32(0, 0, 1, 0));
        const __m128d v = _mm_sub_pd(_mm_add_pd(_mm_cvtepi32_pd(index), half), vcm);
        const __m128d q = _mm_sub_pd(vr2, _mm_mul_pd(v, v));
        const __m128d hit = _mm_cmpge_pd(q, zero);
        const __m128d h = _mm_sqrt_pd(_mm_max_pd(q, zero));
        _mm_store_pd(b->h + i,
                     _mm_or_pd(_mm_and_pd(hit, h), _mm_andnot_pd(hit, _mm_set1_pd(-1.0))));
        for (int s = 0; s < 2; ++s) {
            const __m128d side = s ? h : _mm_xor_pd(h, sign);
            __m128d centre = _mm_sub_pd(_mm_add_pd(vcn, side), half);
            centre = _mm_min_pd(_mm_max_pd(centre, vlow), vhigh);
            const __m128d t = _mm_cvtepi32_pd(_mm_cvttpd_epi32(centre));
            const __m128d k = _mm_sub_pd(t, _mm_and_pd(_mm_cmplt_pd(centre, t), one));
            const __m128d f = _mm_sub_pd(centre, k);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(b->k0[s] + i), _mm_cvttpd_epi32(k));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(b->far[s] + i),
                             _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(f, full), half)));
            if constexpr (!Whole) {
                const __m128d ux = XMajor ? v : side;
                const __m128d uy = _mm_xor_pd(XMajor ? side : v, sign);
                const __m128d c0 = _mm_sub_pd(_mm_mul_pd(s0x, uy), _mm_mul_pd(s0y, ux));
                const __m128d c1 = _mm_sub_pd(_mm_mul_pd(ux, s1y), _mm_mul_pd(uy, s1x));
                _mm_store_pd(b->inside[s] + i,
                             sector.wide ? _mm_max_pd(c0, c1) : _mm_min_pd(c0, c1));
            }
        }
    }
#endif
    for (; i < count; ++i) {
        const double v = from + i + 0.5 - cm;
        const double q = r2 - v * v;
        const double h = q >= 0 ? std::sqrt(q) : -1.0;
        b->h[i] = h;
        for (int s = 0; s < 2; ++s) {
            const double side = s ? h : -h;
            const double centre = std::clamp(cn + side - 0.5, low, high);
            const int k0 = FloorInt(centre);
            b->k0[s][i] = k0;
            b->far[s][i] = static_cast<std::int32_t>((centre - k0) * 255 + 0.5);
            if constexpr (!Whole)
                b->inside[s][i] = XMajor ? sector.Inside(v, -side) : sector.Inside(side, -v);
        }
    }
}

// A circle, as the stroke of a line: where it runs flatter than 45º (a pixel whose
// centre lies no further from the centre across than up or down), column by column,
// the two pixels nearest to it in the column; elsewhere row by row. `XMajor` scans the
// columns, else the rows; each pixel belongs to one of the two scans. `Whole`: the
// sector is the whole circle.
template <bool XMajor, bool Whole, class Visit>
void ScanCircleAlong(Point c, double r, const Sector& sector, const Box& box, Visit& to) {
    // A copy of its own: the pixels written cannot be the visitor's, which then stays
    // in registers.
    auto visit = to;
    const double cm = XMajor ? c.x : c.y, cn = XMajor ? c.y : c.x;
    const int m0 = XMajor ? box.x0 : box.y0, m1 = XMajor ? box.x1 : box.y1;
    const int n0 = XMajor ? box.y0 : box.x0, n1 = XMajor ? box.y1 : box.x1;
    // The octant's pixels lie within r / sqrt(2) of the centre along the scan, and a
    // pixel more.
    const double reach = r * std::numbers::sqrt2 / 2 + 2.0;
    const double lo = std::max(static_cast<double>(m0), cm - reach);
    const double hi = std::min(static_cast<double>(m1), cm + reach);
    if (!(lo < hi)) return;
    const double r2 = r * r;
    // `partial`: the arc's ends are near, each pixel takes its share of them.
    // `octant`: near 45º, where each pixel belongs to the scan along its own octant.
    const auto put = [&](int m, int k, double vm, std::uint32_t alpha, bool partial,
                         bool octant) KVIEW_PIXEL_STEP {
        if (!alpha || k < n0 || k >= n1) return;
        const double vn = k + 0.5 - cn;
        if (octant &&
            (XMajor ? !(std::fabs(vm) <= std::fabs(vn)) : !(std::fabs(vm) < std::fabs(vn))))
            return;
        if (partial) {
            alpha = Scaled(alpha, XMajor ? sector.Weight(vm, -vn) : sector.Weight(vn, -vm));
            if (!alpha) return;
        }
        if constexpr (XMajor)
            visit(m, k, alpha);
        else
            visit(k, m, alpha);
    };
    // A side's two pixels where nothing but the box across can leave one out.
    const unsigned across = static_cast<unsigned>(n1 - n0);
    const auto put_plain = [&](int m, int k0, std::uint32_t far) KVIEW_PIXEL_STEP {
        if (far != 255 && static_cast<unsigned>(k0 - n0) < across) {
            if constexpr (XMajor)
                visit(m, k0, 255 - far);
            else
                visit(k0, m, 255 - far);
        }
        if (far != 0 && static_cast<unsigned>(k0 + 1 - n0) < across) {
            if constexpr (XMajor)
                visit(m, k0 + 1, far);
            else
                visit(k0 + 1, m, far);
        }
    };
    CircleBatch batch;
    const int first = FloorInt(lo), last = -FloorInt(-hi);
    for (int from = first; from < last; from += CircleBatch::kSize) {
        const int count = std::min(CircleBatch::kSize, last - from);
        FillCircleBatch<XMajor, Whole>(from, count, cm, cn, r2, n0, n1, sector, &batch);
        for (int i = 0; i < count; ++i) {
            const double h = batch.h[i];
            if (!(h >= 0)) continue;
            const int m = from + i;
            const double vm = m + 0.5 - cm;
            // The two pixels nearest to the circle lie within one pixel of its point: all
            // of the octant where the circle runs well flatter (or steeper) than 45º.
            // There the two sides lie three pixels apart or more, each on its own.
            if (h > std::fabs(vm) + 1.5) {
                for (int s = 0; s < 2; ++s) {
                    const int k0 = batch.k0[s][i];
                    const auto far = static_cast<std::uint32_t>(batch.far[s][i]);
                    if constexpr (!Whole) {
                        // An arc's pixels are those within a pixel and a half of its
                        // points: none where the circle's point lies two pixels beyond
                        // its ends, all of them where it lies two pixels inside.
                        const double inside = batch.inside[s][i];
                        if (!(inside > 2.0)) {
                            if (!(inside < -2.0)) {
                                put(m, k0, vm, 255 - far, true, false);
                                put(m, k0 + 1, vm, far, true, false);
                            }
                            continue;
                        }
                    }
                    put_plain(m, k0, far);
                }
                continue;
            }
            int near_side_end = n0 - 1;  // a small circle's two sides may share a pixel
            for (int s = 0; s < 2; ++s) {
                const int k0 = batch.k0[s][i];
                if (k0 < n0 - 2 || k0 >= n1) continue;
                const auto far = static_cast<std::uint32_t>(batch.far[s][i]);
                bool partial = false;
                if constexpr (!Whole) {
                    const double inside = batch.inside[s][i];
                    if (inside < -2.0) {
                        near_side_end = k0 + 1;
                        continue;
                    }
                    partial = !(inside > 2.0);
                }
                if (k0 > near_side_end) put(m, k0, vm, 255 - far, partial, true);
                if (k0 + 1 > near_side_end) put(m, k0 + 1, vm, far, partial, true);
                near_side_end = k0 + 1;
            }
        }
    }
}

template <class Visit>
void ScanCircle(Point c, double r, const Sector& sector, const Box& box, Visit&& visit) {
    if (sector.whole) {
        ScanCircleAlong<true, true>(c, r, sector, box, visit);
        ScanCircleAlong<false, true>(c, r, sector, box, visit);
    } else {
        ScanCircleAlong<true, false>(c, r, sector, box, visit);
        ScanCircleAlong<false, false>(c, r, sector, box, visit);
    }
}

// A circle that may cross an image: one beyond kFar is drawn as nothing.
bool Near(Point centre, double radius) {
    return radius <= kFar && std::fabs(centre.x) <= 2 * kFar && std::fabs(centre.y) <= 2 * kFar;
}

}  // namespace

LineRaster::LineRaster(std::uint32_t* pixels, std::ptrdiff_t strideBytes, int width, int height)
    : pixels_(pixels),
      stride_(strideBytes),
      width_(std::max(0, width)),
      height_(std::max(0, height)) {
    if (pixels_ && width_ > 0 && height_ > 0) clip_.push_back({0, 0, width_, height_});
}

void LineRaster::SetClip(const std::vector<IntRect>& rects) {
    clip_.clear();
    if (!pixels_) return;
    for (const IntRect& r : rects) {
        const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        // In 64 bits: a rectangle's far edge may lie beyond int.
        const long long x1 = std::min<long long>(width_, static_cast<long long>(r.x) + r.width);
        const long long y1 = std::min<long long>(height_, static_cast<long long>(r.y) + r.height);
        if (x1 > x0 && y1 > y0)
            clip_.push_back({x0, y0, static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)});
    }
}

void LineRaster::StrokeSegment(Point a, Point b, Color color) const {
    Edge e;
    if (!MakeEdge(a, b, 0.0, &e)) return;
    const Target target{reinterpret_cast<unsigned char*>(pixels_), stride_, Argb(color)};
    for (const IntRect& r : clip_) ScanEdge(e, {r.x, r.y, r.x + r.width, r.y + r.height}, target);
}

void LineRaster::StrokePolygon(const Point* points, int count, Color color) const {
    // The corners without repeats: a side of no length has no direction.
    thread_local std::vector<Point> corners;
    thread_local std::vector<Edge> edges;
    thread_local std::vector<double> reach;
    corners.clear();
    for (int i = 0; i < count; ++i) {
        if (!Finite(points[i])) return;
        if (corners.empty() || !(corners.back() == points[i])) corners.push_back(points[i]);
    }
    while (corners.size() > 1 && corners.back() == corners.front()) corners.pop_back();
    if (corners.size() < 2) return;
    if (corners.size() == 2) return StrokeSegment(corners[0], corners[1], color);
    const int n = static_cast<int>(corners.size());
    edges.assign(corners.size(), Edge{});
    // Each side reaches half a pixel past its corners, so that the corner pixel is
    // covered whole by the side that paints it. A side with nothing near an image
    // draws nothing.
    for (int i = 0; i < n; ++i) MakeEdge(corners[i], corners[(i + 1) % n], 0.5, &edges[i]);
    const Target target{reinterpret_cast<unsigned char*>(pixels_), stride_, Argb(color)};
    // A small outline (a mark: often there and back along its sides) is drawn through a
    // map of its own pixels, each taking the most that any side gives it.
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Point& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (right - left <= kSmallOutline && bottom - top <= kSmallOutline && std::fabs(left) < kFar &&
        std::fabs(top) < kFar) {
        // The box is at most kMarkSide pixels each way.
        std::uint8_t most[kMarkSide * kMarkSide];
        for (const IntRect& r : clip_) {
            // The outline's pixels, and two more each way for its sides' ends.
            const Box box{std::max(r.x, FloorInt(left) - 2), std::max(r.y, FloorInt(top) - 2),
                          std::min(r.x + r.width, FloorInt(right) + 3),
                          std::min(r.y + r.height, FloorInt(bottom) + 3)};
            if (box.x0 >= box.x1 || box.y0 >= box.y1) continue;
            const int w = box.x1 - box.x0, h = box.y1 - box.y0;
            std::memset(most, 0, static_cast<std::size_t>(w) * h);
            const MostMap map{most, w, box.x0, box.y0};
            for (std::size_t i = 0; i < edges.size(); ++i)
                if (edges[i].present && !Repeats(edges, i)) ScanEdge(edges[i], box, map);
            for (int y = 0; y < h; ++y) {
                const std::uint8_t* row = most + y * w;
                int x = 0;
                // Four pixels at a time, past the empty ones.
                std::uint32_t* pixels = target.Pixel(box.x0, box.y0 + y);
                for (; x + 4 <= w; x += 4) {
                    std::uint32_t four;
                    std::memcpy(&four, row + x, 4);
                    if (four) target.blender.Four(pixels + x, four);
                }
                for (; x < w; ++x)
                    if (const std::uint8_t alpha = row[x]) target(box.x0 + x, box.y0 + y, alpha);
            }
        }
        return;
    }
    reach.resize(corners.size());
    for (int i = 0; i < n; ++i)
        reach[i] = CornerReach(corners[(i + n - 1) % n], corners[i], corners[(i + 1) % n]);
    for (const IntRect& r : clip_) {
        const Box box{r.x, r.y, r.x + r.width, r.y + r.height};
        for (int i = 0; i < n; ++i) {
            const Edge& edge = edges[i];
            if (!edge.present) continue;
            const Edge& prev = edges[(i + n - 1) % n];
            const Edge& next = edges[(i + 1) % n];
            const Point from = corners[i], to = corners[(i + 1) % n];
            // At a corner the side that covers a pixel more paints it; on a tie, the
            // first in the outline's order (not the earlier of the two around the
            // corner: a spike's sides, there and back, would all leave the pixel).
            const double from_reach = reach[i], to_reach = reach[(i + 1) % n];
            const bool before_prev = i < (i + n - 1) % n, before_next = i < (i + 1) % n;
            const auto wins = [](std::uint32_t alpha, std::uint32_t other, bool before) {
                return alpha > other || (alpha == other && before);
            };
            const auto careful = [&](int x, int y, std::uint32_t alpha) {
                if (NearCorner(from, from_reach, x, y) &&
                    !wins(alpha, prev.AtPixel(x, y), before_prev))
                    return;
                if (NearCorner(to, to_reach, x, y) && !wins(alpha, next.AtPixel(x, y), before_next))
                    return;
                target(x, y, alpha);
            };
            // Away from both corners along the major axis, no pixel is near either.
            const double a = edge.x_major ? from.x : from.y, b = edge.x_major ? to.x : to.y;
            const double a_reach = (a <= b ? from_reach : to_reach) + 1.0;
            const double b_reach = (a <= b ? to_reach : from_reach) + 1.0;
            const double plain_lo = std::min(a, b) + a_reach, plain_hi = std::max(a, b) - b_reach;
            int plain_from = 0, plain_to = 0;
            if (plain_lo < plain_hi && plain_lo > -kFar && plain_hi < kFar) {
                plain_from = -FloorInt(-plain_lo);
                plain_to = FloorInt(plain_hi);
            }
            ScanEdge(edge, box, plain_from, plain_to, target, careful);
        }
    }
}

void LineRaster::StrokeCircle(Point centre, double radius, Color color) const {
    if (!Finite(centre) || !std::isfinite(radius) || !(radius > 0) || !Near(centre, radius)) return;
    const Target target{reinterpret_cast<unsigned char*>(pixels_), stride_, Argb(color)};
    const Sector whole;
    for (const IntRect& r : clip_)
        ScanCircle(centre, radius, whole, {r.x, r.y, r.x + r.width, r.y + r.height}, target);
}

void LineRaster::StrokeArc(Point centre, double radius, double startDegrees, double sweepDegrees,
                           Color color) const {
    if (!std::isfinite(startDegrees) || !std::isfinite(sweepDegrees) || sweepDegrees == 0) return;
    if (std::fabs(sweepDegrees) >= 360.0) return StrokeCircle(centre, radius, color);
    if (!Finite(centre) || !std::isfinite(radius) || !(radius > 0) || !Near(centre, radius)) return;
    if (sweepDegrees < 0) {
        startDegrees += sweepDegrees;
        sweepDegrees = -sweepDegrees;
    }
    startDegrees = std::fmod(startDegrees, 360.0);
    constexpr double kRadians = std::numbers::pi / 180.0;
    const double a0 = startDegrees * kRadians, a1 = (startDegrees + sweepDegrees) * kRadians;
    const double mid = (startDegrees + sweepDegrees / 2) * kRadians;
    Sector sector;
    sector.whole = false;
    sector.wide = sweepDegrees > 180.0;
    sector.s0x = std::cos(a0);
    sector.s0y = std::sin(a0);
    sector.s1x = std::cos(a1);
    sector.s1y = std::sin(a1);
    sector.midx = std::cos(mid);
    sector.midy = std::sin(mid);
    // The arc's box: its ends and the quarter points it passes, on the screen (y down).
    double x0 = centre.x + radius * std::min(sector.s0x, sector.s1x);
    double x1 = centre.x + radius * std::max(sector.s0x, sector.s1x);
    double y0 = centre.y - radius * std::max(sector.s0y, sector.s1y);
    double y1 = centre.y - radius * std::min(sector.s0y, sector.s1y);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double from_start = std::fmod(quarter * 90.0 - startDegrees + 720.0, 360.0);
        if (from_start > sweepDegrees) continue;
        switch (quarter) {
            case 0:
                x1 = centre.x + radius;
                break;
            case 1:
                y0 = centre.y - radius;
                break;
            case 2:
                x0 = centre.x - radius;
                break;
            case 3:
                y1 = centre.y + radius;
                break;
        }
    }
    const Target target{reinterpret_cast<unsigned char*>(pixels_), stride_, Argb(color)};
    for (const IntRect& r : clip_) {
        // Two pixels of room: antialiasing, and the ends' soft half pixel.
        const double l = std::max(static_cast<double>(r.x), std::floor(x0 - 2));
        const double t = std::max(static_cast<double>(r.y), std::floor(y0 - 2));
        const double rt = std::min(static_cast<double>(r.x + r.width), std::ceil(x1 + 2));
        const double b = std::min(static_cast<double>(r.y + r.height), std::ceil(y1 + 2));
        if (!(l < rt && t < b)) continue;
        ScanCircle(
            centre, radius, sector,
            {static_cast<int>(l), static_cast<int>(t), static_cast<int>(rt), static_cast<int>(b)},
            target);
    }
}

}  // namespace kview
