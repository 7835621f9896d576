#include "figure/view/line_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif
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
    double start = 0, sweep = 0;  // in radians, the sweep positive
    // How far past its ends an arc's points may still draw, in radians (asin(2 / r)),
    // and the directions of the ends so reached.
    double beyond = 0, out0x = 0, out0y = 0, out1x = 0, out1y = 0;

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

// A dash pattern laid along a circle: `on` pixels of ink, then `period - on` without,
// from the arc's start in the turn it is drawn. Lengths go along the scan's axis, as
// the platform's dasher measures a one-pixel line: one pixel of pattern for each
// column (or row) the circle crosses, whatever its slope. Along that measure a circle
// of radius r is 4 r sqrt(2) round, and a point's place is, from the right of the
// circle counter-clockwise, a straight function of the column or row it lies in.
struct Dashes {
    // Dashes and gaps of at least kShortest pixels, on a circle at least a pixel round
    // (MakeDashes): a period is then a pixel long at least, as Cover needs, and every
    // quotient below fits an int.
    static constexpr double kShortest = 0.5;
    double on = 1, period = 1, per_period = 1;
    double round = 1, per_round = 1;  // the circle's length, as measured, and its inverse
    double from = 0;                  // places are taken in [from, from + round)
    // The place of the pixel interval of index m, in the column scan (0) or the row
    // scan (1), on side 0 or 1 across: b + t m, t being 1 or -1.
    double b[2][2] = {}, t[2][2] = {};

    // The share of the pixel interval of index m that the dashes cover, 0 to 1. (The
    // batches compute the same, two or four at a time: see FillCircleBatch.)
    double Cover(int scan, int side, int m) const {
        double u = b[scan][side] + t[scan][side] * m;
        u -= round * Turns(scan, side, m);
        // Its place in its period. Multiplying by the inverse may put it a hair into the
        // next period or the last; the ink there is the same.
        const double ph = u - period * FloorInt(u * per_period);
        // [ph, ph + 1) across this period's dash and the next one's (a period is a pixel
        // long at least), and before the start, where only an arc's soft end reaches,
        // all ink (the end's own weight cuts it).
        const double in =
            std::max(0.0, std::min(ph + 1, on) - ph) + std::max(0.0, std::min(ph + 1 - period, on));
        return std::min(1.0, in + std::min(std::max(-u, 0.0), 1.0));
    }
    // The whole turns to take off the place b + t m to bring it into [from, from + round).
    int Turns(int scan, int side, int m) const {
        return FloorInt((b[scan][side] + t[scan][side] * m - from) * per_round);
    }
};

// A point's place round the circle of radius r in the measure of Dashes, from its
// rightmost point counter-clockwise (y up), given as its offset from the centre;
// `big` is r sqrt(2), an eighth of a turn's length times two.
double RoundPlace(double ux, double uy, double big) {
    if (std::fabs(ux) >= std::fabs(uy)) return ux > 0 ? uy : 2 * big - uy;
    return uy > 0 ? big - ux : 3 * big + ux;
}

// A dash pattern, in pixels: `on` drawn, `off` left.
struct DashPattern {
    double on, off;
};

// The dashes of an arc of `centre` and radius r, from the direction (start_x, start_y)
// turning counter-clockwise (y up) when `dir` is 1, clockwise when -1, and through the
// direction `mid` at its middle (none: a whole turn), `on` and `off` pixels long (at
// least Dashes::kShortest), r at least kSmallestDashed.
constexpr double kSmallestDashed = 0.25;  // a circle 1.4 pixels round
Dashes MakeDashes(Point centre, double r, double start_x, double start_y, const Point* mid,
                  double dir, DashPattern pattern) {
    const double on = pattern.on, off = pattern.off;
    Dashes d;
    const double big = r * std::numbers::sqrt2;
    d.on = on;
    d.period = on + off;
    d.per_period = 1 / d.period;
    d.round = 4 * big;
    d.per_round = 1 / d.round;
    const double f0 = RoundPlace(r * start_x, r * start_y, big);
    // The place of a pixel interval [a, a + 1) round the circle, a = A + s m in each
    // scan and side: the circle's top (y up) runs to the left, its bottom to the right,
    // its left side down the screen, its right side up it.
    const double a[2][2] = {{big + centre.x - 1, 3 * big - centre.x},
                            {2 * big - centre.y, centre.y - 1}};
    const double slope[2][2] = {{-1, 1}, {1, -1}};
    for (int scan = 0; scan < 2; ++scan)
        for (int side = 0; side < 2; ++side) {
            // Along the arc's turn: u = a - f0, or f0 - (a + 1) when it turns clockwise.
            d.b[scan][side] = dir > 0 ? a[scan][side] - f0 : f0 - a[scan][side] - 1;
            d.t[scan][side] = dir * slope[scan][side];
        }
    // Places run from half a turn before the arc's middle (a whole circle's, from its
    // start), so that its soft ends lie next to its own dashes.
    if (mid) {
        double m = dir * (RoundPlace(r * mid->x, r * mid->y, big) - f0);
        m -= d.round * std::floor((m + d.round / 4) / d.round);
        d.from = m - d.round / 2;
    }
    return d;
}

// Runs [from, to) of indices along a scan, in order, apart, a few at most.
struct Runs {
    static constexpr int kMost = 8;
    int at[kMost][2];
    int n = 0;

    void Add(int from, int to) {
        if (from >= to) return;
        int i = 0;
        while (i < n && at[i][1] < from) ++i;
        int end = i;
        while (end < n && at[end][0] <= to) {
            from = std::min(from, at[end][0]);
            to = std::max(to, at[end][1]);
            ++end;
        }
        if (end == i && n == kMost) {  // no room: the last run grows to hold it
            i = n - 1;
            from = std::min(from, at[i][0]);
            to = std::max(to, at[i][1]);
            end = n;
        }
        const int removed = end - i;
        if (removed != 1) {
            for (int j = end; j < n; ++j) {
                at[j - removed + 1][0] = at[j][0];
                at[j - removed + 1][1] = at[j][1];
            }
            n += 1 - removed;
        }
        at[i][0] = from;
        at[i][1] = to;
    }
    void Add(const Runs& other) {
        for (int i = 0; i < other.n; ++i) Add(other.at[i][0], other.at[i][1]);
    }
    Runs Meet(const Runs& other) const {
        Runs both;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < other.n; ++j)
                both.Add(std::max(at[i][0], other.at[j][0]), std::min(at[i][1], other.at[j][1]));
        return both;
    }
};

// The circle's two points in a batch of consecutive columns (or rows, for the row
// scan), found before their pixels so that the square roots and the roundings of a
// batch overlap. Side 0 is where the circle lies towards lower indices across, side 1
// towards higher ones; for each, the index across of the nearer pixel above the
// circle's centre line, the further pixel's share (0 to 255) and, for an arc, how far
// inside its ends the point lies.
struct CircleBatch {
    static constexpr int kSize = 64;
    alignas(16) double h[kSize];  // the half height; negative where the circle misses
    alignas(16) double inside[2][kSize];
    alignas(16) double cover[2][kSize];  // the share the dashes cover (Dashes::Cover)
    alignas(16) std::int32_t k0[2][kSize];
    alignas(16) std::int32_t far[2][kSize];
    // A dashed circle's: each entry's index, less the batch's first (a solid one's
    // entries are its indices in order).
    alignas(16) std::int32_t cols[kSize + 4];
};

#if defined(__SSE2__)
// FloorInt of two values at once, as doubles.
inline __m128d FloorPd(__m128d x) {
    const __m128d t = _mm_cvtepi32_pd(_mm_cvttpd_epi32(x));
    return _mm_sub_pd(t, _mm_and_pd(_mm_cmplt_pd(x, t), _mm_set1_pd(1.0)));
}
#endif

#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define KVIEW_CIRCLE_AVX2 1
// The same batches four indices at a time, where the processor has AVX2: the same
// operations on each index, so the same results to the bit.
#define KVIEW_AVX2 __attribute__((target("avx2")))

bool HasAvx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

KVIEW_AVX2 inline __m256d FloorPd4(__m256d x) {
    const __m256d t = _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(x));
    return _mm256_sub_pd(t, _mm256_and_pd(_mm256_cmp_pd(x, t, _CMP_LT_OQ), _mm256_set1_pd(1.0)));
}

// As Dashes::Cover, for the four indices of `index`; `turns` when not `wrapped`.
KVIEW_AVX2 inline __m256d Cover4(const Dashes& d, int scan, int s, __m128i index, bool wrapped,
                                 double turns) {
    const __m256d one = _mm256_set1_pd(1.0), zero = _mm256_setzero_pd();
    const __m256d period = _mm256_set1_pd(d.period), on = _mm256_set1_pd(d.on);
    __m256d u =
        _mm256_add_pd(_mm256_set1_pd(d.b[scan][s]),
                      _mm256_mul_pd(_mm256_set1_pd(d.t[scan][s]), _mm256_cvtepi32_pd(index)));
    u = _mm256_sub_pd(
        u, wrapped ? _mm256_mul_pd(_mm256_set1_pd(d.round),
                                   FloorPd4(_mm256_mul_pd(_mm256_sub_pd(u, _mm256_set1_pd(d.from)),
                                                          _mm256_set1_pd(d.per_round))))
                   : _mm256_set1_pd(turns));
    const __m256d ph = _mm256_sub_pd(
        u, _mm256_mul_pd(period, FloorPd4(_mm256_mul_pd(u, _mm256_set1_pd(d.per_period)))));
    const __m256d ph1 = _mm256_add_pd(ph, one);
    const __m256d in =
        _mm256_add_pd(_mm256_max_pd(zero, _mm256_sub_pd(_mm256_min_pd(ph1, on), ph)),
                      _mm256_max_pd(zero, _mm256_min_pd(_mm256_sub_pd(ph1, period), on)));
    const __m256d before =
        _mm256_min_pd(_mm256_max_pd(_mm256_xor_pd(u, _mm256_set1_pd(-0.0)), zero), one);
    return _mm256_min_pd(one, _mm256_add_pd(in, before));
}

// FillCircleBatch's work (see there), four indices at a time.
template <bool XMajor, bool Whole, bool Dashed>
KVIEW_AVX2 int FillCircleBatchAvx2(int from, int count, double cm, double cn, double r2, int n0,
                                   int n1, const Sector& sector, const Dashes* dashes, int sides,
                                   CircleBatch* b) {
    constexpr int scan = XMajor ? 0 : 1;
    const bool gaps_out = Dashed && sides != 3;
    const int gap_side = sides == 2 ? 1 : 0;
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256d full = _mm256_set1_pd(255.0), zero = _mm256_setzero_pd();
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d vcm = _mm256_set1_pd(cm), vcn = _mm256_set1_pd(cn), vr2 = _mm256_set1_pd(r2);
    const __m256d vlow = _mm256_set1_pd(n0 - 3.0), vhigh = _mm256_set1_pd(n1 + 1.0);
    const __m256d s0x = _mm256_set1_pd(sector.s0x), s0y = _mm256_set1_pd(sector.s0y);
    const __m256d s1x = _mm256_set1_pd(sector.s1x), s1y = _mm256_set1_pd(sector.s1y);
    const __m128i lanes = _mm_set_epi32(3, 2, 1, 0);
    bool wrapped[2] = {false, false};
    double turns[2] = {0, 0};
    if constexpr (Dashed)
        for (int s = 0; s < 2; ++s) {
            const int first = dashes->Turns(scan, s, from),
                      last = dashes->Turns(scan, s, from + count);
            wrapped[s] = first != last;
            turns[s] = dashes->round * first;
        }
    int n = count;
    if constexpr (Dashed) {
        if (gaps_out) {
            alignas(32) double cover[CircleBatch::kSize];
            for (int i = 0; i < count; i += 4)
                _mm256_store_pd(cover + i, Cover4(*dashes, scan, gap_side,
                                                  _mm_add_epi32(_mm_set1_epi32(from + i), lanes),
                                                  wrapped[gap_side], turns[gap_side]));
            n = 0;
            for (int i = 0; i < count; ++i) {
                b->cols[n] = i;
                b->cover[gap_side][n] = cover[i];
                n += cover[i] > 0;
            }
        } else {
            for (int i = 0; i < count; ++i) b->cols[i] = i;
        }
        for (int i = n; i < n + 4; ++i) b->cols[i] = n ? b->cols[n - 1] : 0;
    }
    for (int j = 0; j < n; j += 4) {
        const __m128i index =
            Dashed ? _mm_add_epi32(_mm_set1_epi32(from),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(b->cols + j)))
                   : _mm_add_epi32(_mm_set1_epi32(from + j), lanes);
        const __m256d v = _mm256_sub_pd(_mm256_add_pd(_mm256_cvtepi32_pd(index), half), vcm);
        const __m256d q = _mm256_sub_pd(vr2, _mm256_mul_pd(v, v));
        const __m256d hit = _mm256_cmp_pd(q, zero, _CMP_GE_OQ);
        const __m256d h = _mm256_sqrt_pd(_mm256_max_pd(q, zero));
        _mm256_storeu_pd(b->h + j, _mm256_or_pd(_mm256_and_pd(hit, h),
                                                _mm256_andnot_pd(hit, _mm256_set1_pd(-1.0))));
        for (int s = 0; s < 2; ++s) {
            if (!(sides >> s & 1)) continue;
            const __m256d side = s ? h : _mm256_xor_pd(h, sign);
            __m256d centre = _mm256_sub_pd(_mm256_add_pd(vcn, side), half);
            centre = _mm256_min_pd(_mm256_max_pd(centre, vlow), vhigh);
            const __m256d k = FloorPd4(centre);
            const __m256d f = _mm256_sub_pd(centre, k);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(b->k0[s] + j), _mm256_cvttpd_epi32(k));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(b->far[s] + j),
                             _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(f, full), half)));
            if constexpr (!Whole) {
                const __m256d ux = XMajor ? v : side;
                const __m256d uy = _mm256_xor_pd(XMajor ? side : v, sign);
                const __m256d c0 = _mm256_sub_pd(_mm256_mul_pd(s0x, uy), _mm256_mul_pd(s0y, ux));
                const __m256d c1 = _mm256_sub_pd(_mm256_mul_pd(ux, s1y), _mm256_mul_pd(uy, s1x));
                _mm256_storeu_pd(b->inside[s] + j,
                                 sector.wide ? _mm256_max_pd(c0, c1) : _mm256_min_pd(c0, c1));
            }
            if constexpr (Dashed)
                if (!gaps_out)
                    _mm256_storeu_pd(b->cover[s] + j,
                                     Cover4(*dashes, scan, s, index, wrapped[s], turns[s]));
        }
    }
    return n;
}
#endif

// Fills `b` for the `count` indices from `from` along the scan, and returns how many
// it holds: all of them, in order, or for a dashed arc scanned one side at a time,
// only those the dashes cover (b->cols says which). A point's place across is held
// within [n0 - 3, n1 + 1]: one beyond lies off the box either way, and its index
// still fits an int.
template <bool XMajor, bool Whole, bool Dashed>
int FillCircleBatch(int from, int count, double cm, double cn, double r2, int n0, int n1,
                    const Sector& sector, const Dashes* dashes, int sides, CircleBatch* b) {
#if defined(KVIEW_CIRCLE_AVX2)
    if (HasAvx2())
        return FillCircleBatchAvx2<XMajor, Whole, Dashed>(from, count, cm, cn, r2, n0, n1, sector,
                                                          dashes, sides, b);
#endif
    constexpr int scan = XMajor ? 0 : 1;
    const double low = n0 - 3.0, high = n1 + 1.0;
    // The gaps' columns left out first, when there is one side: the rest is then done
    // for the dashes' columns alone.
    const bool gaps_out = Dashed && sides != 3;
    const int gap_side = sides == 2 ? 1 : 0;
    int n = count;
    if (Dashed && !gaps_out)
        for (int i = 0; i < count; ++i) b->cols[i] = i;
#if defined(__SSE2__)
    const __m128d half = _mm_set1_pd(0.5), one = _mm_set1_pd(1.0), full = _mm_set1_pd(255.0);
    const __m128d zero = _mm_setzero_pd(), sign = _mm_set1_pd(-0.0);
    const __m128d vcm = _mm_set1_pd(cm), vcn = _mm_set1_pd(cn), vr2 = _mm_set1_pd(r2);
    const __m128d vlow = _mm_set1_pd(low), vhigh = _mm_set1_pd(high);
    const __m128d s0x = _mm_set1_pd(sector.s0x), s0y = _mm_set1_pd(sector.s0y);
    const __m128d s1x = _mm_set1_pd(sector.s1x), s1y = _mm_set1_pd(sector.s1y);
    // Where the places of a side make no turn within the batch, as they mostly do, the
    // turns to take off are the same for every index (Dashes::Turns never falls back
    // along the scan).
    bool wrapped[2] = {false, false};
    double turns[2] = {0, 0};
    if constexpr (Dashed)
        for (int s = 0; s < 2; ++s) {
            const int first = dashes->Turns(scan, s, from),
                      last = dashes->Turns(scan, s, from + count);
            wrapped[s] = first != last;
            turns[s] = dashes->round * first;
        }
    // As Dashes::Cover, without a branch.
    [[maybe_unused]] const auto cover_of = [&](__m128i index, int s) {
        const Dashes& d = *dashes;
        const __m128d period = _mm_set1_pd(d.period), on = _mm_set1_pd(d.on);
        __m128d u = _mm_add_pd(_mm_set1_pd(d.b[scan][s]),
                               _mm_mul_pd(_mm_set1_pd(d.t[scan][s]), _mm_cvtepi32_pd(index)));
        u = _mm_sub_pd(u, wrapped[s]
                              ? _mm_mul_pd(_mm_set1_pd(d.round),
                                           FloorPd(_mm_mul_pd(_mm_sub_pd(u, _mm_set1_pd(d.from)),
                                                              _mm_set1_pd(d.per_round))))
                              : _mm_set1_pd(turns[s]));
        const __m128d ph =
            _mm_sub_pd(u, _mm_mul_pd(period, FloorPd(_mm_mul_pd(u, _mm_set1_pd(d.per_period)))));
        const __m128d ph1 = _mm_add_pd(ph, one);
        const __m128d in = _mm_add_pd(_mm_max_pd(zero, _mm_sub_pd(_mm_min_pd(ph1, on), ph)),
                                      _mm_max_pd(zero, _mm_min_pd(_mm_sub_pd(ph1, period), on)));
        const __m128d before = _mm_min_pd(_mm_max_pd(_mm_xor_pd(u, sign), zero), one);
        return _mm_min_pd(one, _mm_add_pd(in, before));
    };
    if (gaps_out) {
        alignas(16) double cover[CircleBatch::kSize];
        for (int i = 0; i < count; i += 2)
            _mm_store_pd(cover + i, cover_of(_mm_add_epi32(_mm_set1_epi32(from + i),
                                                           _mm_set_epi32(0, 0, 1, 0)),
                                             gap_side));
        n = 0;
        for (int i = 0; i < count; ++i) {  // without a branch: a dash's ends are anywhere
            b->cols[n] = i;
            b->cover[gap_side][n] = cover[i];
            n += cover[i] > 0;
        }
    }
    if constexpr (Dashed) b->cols[n] = n ? b->cols[n - 1] : 0;  // an odd count's last pair
    for (int j = 0; j < n; j += 2) {
        const __m128i index =
            Dashed ? _mm_add_epi32(_mm_set1_epi32(from),
                                   _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b->cols + j)))
                   : _mm_add_epi32(_mm_set1_epi32(from + j), _mm_set_epi32(0, 0, 1, 0));
        const __m128d v = _mm_sub_pd(_mm_add_pd(_mm_cvtepi32_pd(index), half), vcm);
        const __m128d q = _mm_sub_pd(vr2, _mm_mul_pd(v, v));
        const __m128d hit = _mm_cmpge_pd(q, zero);
        const __m128d h = _mm_sqrt_pd(_mm_max_pd(q, zero));
        _mm_store_pd(b->h + j,
                     _mm_or_pd(_mm_and_pd(hit, h), _mm_andnot_pd(hit, _mm_set1_pd(-1.0))));
        for (int s = 0; s < 2; ++s) {
            if (!(sides >> s & 1)) continue;
            const __m128d side = s ? h : _mm_xor_pd(h, sign);
            __m128d centre = _mm_sub_pd(_mm_add_pd(vcn, side), half);
            centre = _mm_min_pd(_mm_max_pd(centre, vlow), vhigh);
            const __m128d k = FloorPd(centre);
            const __m128d f = _mm_sub_pd(centre, k);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(b->k0[s] + j), _mm_cvttpd_epi32(k));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(b->far[s] + j),
                             _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(f, full), half)));
            if constexpr (!Whole) {
                const __m128d ux = XMajor ? v : side;
                const __m128d uy = _mm_xor_pd(XMajor ? side : v, sign);
                const __m128d c0 = _mm_sub_pd(_mm_mul_pd(s0x, uy), _mm_mul_pd(s0y, ux));
                const __m128d c1 = _mm_sub_pd(_mm_mul_pd(ux, s1y), _mm_mul_pd(uy, s1x));
                _mm_store_pd(b->inside[s] + j,
                             sector.wide ? _mm_max_pd(c0, c1) : _mm_min_pd(c0, c1));
            }
            if constexpr (Dashed)
                if (!gaps_out) _mm_store_pd(b->cover[s] + j, cover_of(index, s));
        }
    }
#else
    if (gaps_out) {
        n = 0;
        for (int i = 0; i < count; ++i) {
            const double cover = dashes->Cover(scan, gap_side, from + i);
            if (cover > 0) {
                b->cols[n] = i;
                b->cover[gap_side][n++] = cover;
            }
        }
    }
    for (int j = 0; j < n; ++j) {
        const int i = Dashed ? b->cols[j] : j;
        const double v = from + i + 0.5 - cm;
        const double q = r2 - v * v;
        const double h = q >= 0 ? std::sqrt(q) : -1.0;
        b->h[j] = h;
        for (int s = 0; s < 2; ++s) {
            if (!(sides >> s & 1)) continue;
            const double side = s ? h : -h;
            const double centre = std::clamp(cn + side - 0.5, low, high);
            const int k0 = FloorInt(centre);
            b->k0[s][j] = k0;
            b->far[s][j] = static_cast<std::int32_t>((centre - k0) * 255 + 0.5);
            if constexpr (!Whole)
                b->inside[s][j] = XMajor ? sector.Inside(v, -side) : sector.Inside(side, -v);
            if constexpr (Dashed)
                if (!gaps_out) b->cover[s][j] = dashes->Cover(scan, s, from + i);
        }
    }
#endif
    return n;
}

// A circle, as the stroke of a line: where it runs flatter than 45º (a pixel whose
// centre lies no further from the centre across than up or down), column by column,
// the two pixels nearest to it in the column; elsewhere row by row. `XMajor` scans the
// columns, else the rows; each pixel belongs to one of the two scans. `Whole`: the
// sector is the whole circle.
template <bool XMajor, bool Whole, bool Dashed, class Visit>
void ScanCircleAlong(Point c, double r, const Sector& sector, const Dashes* dashes, const Box& box,
                     Visit& to) {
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
    // `dash`: the share of the pixel's column (or row) that the dashes cover.
    const auto put = [&](int m, int k, double vm, std::uint32_t alpha, bool partial, bool octant,
                         double dash) KVIEW_PIXEL_STEP {
        if (!alpha || k < n0 || k >= n1) return;
        const double vn = k + 0.5 - cn;
        if (octant &&
            (XMajor ? !(std::fabs(vm) <= std::fabs(vn)) : !(std::fabs(vm) < std::fabs(vn))))
            return;
        if (partial) {
            alpha = Scaled(alpha, XMajor ? sector.Weight(vm, -vn) : sector.Weight(vn, -vm));
            if (!alpha) return;
        }
        if constexpr (Dashed) {
            alpha = Scaled(alpha, dash);
            if (!alpha) return;
        }
        if constexpr (XMajor)
            visit(m, k, alpha);
        else
            visit(k, m, alpha);
    };
    // A side's two pixels where nothing but the box across can leave one out.
    const unsigned across = static_cast<unsigned>(n1 - n0);
    // A side's two pixels, at `near` and `far`, where nothing but the box across can
    // leave one out.
    const auto put_pair = [&](int m, int k0, std::uint32_t near, std::uint32_t far)
                              KVIEW_PIXEL_STEP {
                                  if constexpr (PairVisitor<decltype(visit)>) {
                                      if (k0 >= n0 && k0 + 1 < n1) {  // both inside
                                          if constexpr (XMajor)
                                              visit.PairDown(m, k0, near, far);
                                          else
                                              visit.PairRight(k0, m, near, far);
                                          return;
                                      }
                                  }
                                  if (near && static_cast<unsigned>(k0 - n0) < across) {
                                      if constexpr (XMajor)
                                          visit(m, k0, near);
                                      else
                                          visit(k0, m, near);
                                  }
                                  if (far && static_cast<unsigned>(k0 + 1 - n0) < across) {
                                      if constexpr (XMajor)
                                          visit(m, k0 + 1, far);
                                      else
                                          visit(k0 + 1, m, far);
                                  }
                              };
    CircleBatch batch;
    const int first = FloorInt(lo), last = -FloorInt(-hi);
    // Only the columns where a side of the circle comes near the box across (a clip
    // often cuts a band out of a large circle) and, for an arc, near the arc: a side's
    // point lies within the box's reach where its half height is in a range, so within
    // one or two runs of columns, and the arc crosses a side's half of the circle in
    // one or two runs too. Each column's pixels are its own: the runs need only hold
    // every column that draws, and take a little more for the rounding of their square
    // roots and cosines.
    const double slack = 2.0 + r * 1e-6;
    const auto add = [&](Runs& runs, double a, double b) {
        a = std::max(a - slack, static_cast<double>(first));
        b = std::min(b + slack, static_cast<double>(last));
        if (a < b) runs.Add(FloorInt(a), -FloorInt(-b));
    };
    const double m_mid = cm - 0.5;  // where v = m + 1/2 - cm is 0
    Runs side_runs[2];
    for (int s = 0; s < 2; ++s) {
        // Its point cn -/+ h - 1/2 within [n0 - 2, n1 + 1].
        const double h_lo = std::max(s ? n0 - 1.5 - cn : cn - n1 - 1.5, 0.0);
        const double h_hi = std::min(s ? n1 + 1.5 - cn : cn - n0 + 1.5, r);
        if (!(h_lo <= h_hi)) continue;
        const double v_in = std::sqrt(std::max(r2 - h_hi * h_hi, 0.0));
        const double v_out = std::sqrt(std::max(r2 - h_lo * h_lo, 0.0));
        if (v_in <= slack) {
            add(side_runs[s], m_mid - v_out, m_mid + v_out);
        } else {
            add(side_runs[s], m_mid - v_out, m_mid - v_in);
            add(side_runs[s], m_mid + v_in, m_mid + v_out);
        }
    }
    // From a radius of kApart, the two sides of a column lie far apart wherever it is
    // scanned and never share a pixel: each side is scanned on its own, over its own
    // runs. An arc's point more than asin(2 / r) beyond its ends lies more than two
    // pixels outside it and draws nothing (the lines of a narrow arc's ends also cross
    // the circle opposite it, where no pixel is drawn either: see Sector::Weight).
    constexpr double kApart = 8.0;
    if (r >= kApart && !Whole) {
        const double a0 = sector.start - sector.beyond;
        const double a1 = sector.start + sector.sweep + sector.beyond;
        constexpr double pi = std::numbers::pi;
        // The offset along the scan of the arc's ends, reaching further by `beyond`:
        // x = r cos t, or y = -r sin t down the screen.
        const double end0 = XMajor ? r * sector.out0x : -r * sector.out0y;
        const double end1 = XMajor ? r * sector.out1x : -r * sector.out1y;
        for (int s = 0; s < 2; ++s) {
            // The side's half of the circle, in the plane's turn (y up): the column scan's
            // top and bottom (from 0 and from pi), the row scan's left and right (from
            // pi / 2 and from -pi / 2); the offset of its start, and of its end.
            const double half = XMajor ? (s ? pi : 0.0) : (s ? -pi / 2 : pi / 2);
            const double half_from = XMajor ? (s ? -r : r) : (s ? r : -r);
            Runs near;
            for (int turn = -2; turn <= 2; ++turn) {
                const bool from_half = !(a0 + 2 * pi * turn > half);
                const bool to_half = !(a1 + 2 * pi * turn < half + pi);
                const double t0 = from_half ? half : a0 + 2 * pi * turn;
                const double t1 = to_half ? half + pi : a1 + 2 * pi * turn;
                if (!(t0 <= t1)) continue;
                // Monotonic over the half.
                const double e0 = from_half ? half_from : end0;
                const double e1 = to_half ? -half_from : end1;
                add(near, m_mid + std::min(e0, e1) - 1.0, m_mid + std::max(e0, e1) + 1.0);
            }
            side_runs[s] = side_runs[s].Meet(near);
        }
    }
    const bool apart = r >= kApart && !Whole;
    Runs both;
    if (!apart) {
        both.Add(side_runs[0]);
        both.Add(side_runs[1]);
    }
    // The columns [begin, end) on `sides` (1, 2 or both).
    const auto scan = [&](int begin, int end, int sides) {
        for (int from = begin; from < end; from += CircleBatch::kSize) {
            const int count = std::min(CircleBatch::kSize, end - from);
            const int filled = FillCircleBatch<XMajor, Whole, Dashed>(
                from, count, cm, cn, r2, n0, n1, sector, dashes, sides, &batch);
            for (int i = 0; i < filled; ++i) {
                const double h = batch.h[i];
                if (!(h >= 0)) continue;
                const int m = from + (Dashed ? batch.cols[i] : i);
                const double vm = m + 0.5 - cm;
                // The two pixels nearest to the circle lie within one pixel of its point: all
                // of the octant where the circle runs well flatter (or steeper) than 45º.
                // There the two sides lie three pixels apart or more, each on its own.
                if (h > std::fabs(vm) + 1.5) {
                    for (int s = 0; s < 2; ++s) {
                        if (!(sides >> s & 1)) continue;
                        const int k0 = batch.k0[s][i];
                        const auto far = static_cast<std::uint32_t>(batch.far[s][i]);
                        if (k0 < n0 - 1 || k0 >= n1) continue;  // neither pixel in the box
                        bool partial = false;
                        if constexpr (!Whole) {
                            // An arc's pixels are those within a pixel and a half of its
                            // points: none where the circle's point lies two pixels beyond
                            // its ends, all of them where it lies two pixels inside.
                            const double inside = batch.inside[s][i];
                            if (!(inside > 2.0)) {
                                if (inside < -2.0) continue;
                                partial = true;
                            }
                        }
                        double dash = 1;
                        if constexpr (Dashed) {
                            dash = batch.cover[s][i];
                            if (!(dash > 0)) continue;  // a gap
                        }
                        if (partial) {
                            put(m, k0, vm, 255 - far, true, false, dash);
                            put(m, k0 + 1, vm, far, true, false, dash);
                            continue;
                        }
                        // As put gives them.
                        if (Dashed && dash < 1)
                            put_pair(m, k0, Scaled(255 - far, dash), Scaled(far, dash));
                        else
                            put_pair(m, k0, 255 - far, far);
                    }
                    continue;
                }
                int near_side_end = n0 - 1;  // a small circle's two sides may share a pixel
                for (int s = 0; s < 2; ++s) {
                    if (!(sides >> s & 1)) continue;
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
                    const double dash = Dashed ? batch.cover[s][i] : 1.0;
                    if (k0 > near_side_end) put(m, k0, vm, 255 - far, partial, true, dash);
                    if (k0 + 1 > near_side_end) put(m, k0 + 1, vm, far, partial, true, dash);
                    near_side_end = k0 + 1;
                }
            }
        }
    };
    for (int pass = 0; pass < (apart ? 2 : 1); ++pass) {
        const int sides = apart ? 1 << pass : 3;
        const Runs& runs = apart ? side_runs[pass] : both;
        for (int run = 0; run < runs.n; ++run) scan(runs.at[run][0], runs.at[run][1], sides);
    }
}

template <bool Dashed, class Visit>
void ScanCircleWith(Point c, double r, const Sector& sector, const Dashes* dashes, const Box& box,
                    Visit& visit) {
    if (sector.whole) {
        ScanCircleAlong<true, true, Dashed>(c, r, sector, dashes, box, visit);
        ScanCircleAlong<false, true, Dashed>(c, r, sector, dashes, box, visit);
    } else {
        ScanCircleAlong<true, false, Dashed>(c, r, sector, dashes, box, visit);
        ScanCircleAlong<false, false, Dashed>(c, r, sector, dashes, box, visit);
    }
}

// Solid, or through `dashes` when there are.
template <class Visit>
void ScanCircle(Point c, double r, const Sector& sector, const Dashes* dashes, const Box& box,
                Visit&& visit) {
    if (dashes)
        ScanCircleWith<true>(c, r, sector, dashes, box, visit);
    else
        ScanCircleWith<false>(c, r, sector, dashes, box, visit);
}

// A circle that may cross an image: one beyond kFar is drawn as nothing.
bool Near(Point centre, double radius) {
    return radius <= kFar && std::fabs(centre.x) <= 2 * kFar && std::fabs(centre.y) <= 2 * kFar;
}

// A circle through `dashes`, if any, on every rectangle of `clip`.
void DrawCircle(Point centre, double radius, const Dashes* dashes, const std::vector<IntRect>& clip,
                const Target& target) {
    if (!Finite(centre) || !std::isfinite(radius) || !(radius > 0) || !Near(centre, radius)) return;
    const Sector whole;
    for (const IntRect& r : clip)
        ScanCircle(centre, radius, whole, dashes, {r.x, r.y, r.x + r.width, r.y + r.height},
                   target);
}

// An arc through `dashes`, if any, on every rectangle of `clip`.
void DrawArc(Point centre, double radius, double startDegrees, double sweepDegrees,
             const DashPattern* pattern, const std::vector<IntRect>& clip, const Target& target) {
    if (!std::isfinite(startDegrees) || !std::isfinite(sweepDegrees) || sweepDegrees == 0) return;
    constexpr double kRadians = std::numbers::pi / 180.0;
    const double dir = sweepDegrees < 0 ? -1.0 : 1.0;  // the turn it is drawn in
    if (std::fabs(sweepDegrees) >= 360.0) {
        if (!pattern) return DrawCircle(centre, radius, nullptr, clip, target);
        const double start = std::fmod(startDegrees, 360.0) * kRadians;
        const Dashes dashes =
            MakeDashes(centre, radius, std::cos(start), std::sin(start), nullptr, dir, *pattern);
        return DrawCircle(centre, radius, &dashes, clip, target);
    }
    if (!Finite(centre) || !std::isfinite(radius) || !(radius > 0) || !Near(centre, radius)) return;
    if (sweepDegrees < 0) {
        startDegrees += sweepDegrees;
        sweepDegrees = -sweepDegrees;
    }
    startDegrees = std::fmod(startDegrees, 360.0);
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
    sector.start = a0;
    sector.sweep = a1 - a0;
    // The ends turned out by beyond, sin(beyond) being 2 / r (the scan's runs take a
    // pixel more than this reach either way).
    const double sin_beyond = std::min(1.0, 2.0 / radius);
    const double cos_beyond = std::sqrt(1 - sin_beyond * sin_beyond);
    sector.beyond = std::asin(sin_beyond);
    sector.out0x = sector.s0x * cos_beyond + sector.s0y * sin_beyond;
    sector.out0y = sector.s0y * cos_beyond - sector.s0x * sin_beyond;
    sector.out1x = sector.s1x * cos_beyond - sector.s1y * sin_beyond;
    sector.out1y = sector.s1y * cos_beyond + sector.s1x * sin_beyond;
    // A dashed arc's pattern starts where it was asked to, at the end it turns from.
    Dashes dashes;
    if (pattern) {
        const Point mid_direction{sector.midx, sector.midy};
        dashes = MakeDashes(centre, radius, dir > 0 ? sector.s0x : sector.s1x,
                            dir > 0 ? sector.s0y : sector.s1y, &mid_direction, dir, *pattern);
    }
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
    for (const IntRect& r : clip) {
        // Two pixels of room: antialiasing, and the ends' soft half pixel.
        const double l = std::max(static_cast<double>(r.x), std::floor(x0 - 2));
        const double t = std::max(static_cast<double>(r.y), std::floor(y0 - 2));
        const double rt = std::min(static_cast<double>(r.x + r.width), std::ceil(x1 + 2));
        const double b = std::min(static_cast<double>(r.y + r.height), std::ceil(y1 + 2));
        if (!(l < rt && t < b)) continue;
        ScanCircle(
            centre, radius, sector, pattern ? &dashes : nullptr,
            {static_cast<int>(l), static_cast<int>(t), static_cast<int>(rt), static_cast<int>(b)},
            target);
    }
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
    const Target target{reinterpret_cast<unsigned char*>(pixels_), stride_, Argb(color)};
    DrawCircle(centre, radius, nullptr, clip_, target);
}

void LineRaster::StrokeArc(Point centre, double radius, double startDegrees, double sweepDegrees,
                           Color color) const {
    const Target target{reinterpret_cast<unsigned char*>(pixels_), stride_, Argb(color)};
    DrawArc(centre, radius, startDegrees, sweepDegrees, nullptr, clip_, target);
}

void LineRaster::StrokeDashedArc(Point centre, double radius, double startDegrees,
                                 double sweepDegrees, double dash, double gap, Color color) const {
    if (!(gap > 0) || !std::isfinite(gap)) {
        if (gap == 0) StrokeArc(centre, radius, startDegrees, sweepDegrees, color);
        return;
    }
    if (!(dash > 0) || !std::isfinite(dash) || !Finite(centre) || !std::isfinite(radius) ||
        !(radius > 0) || !Near(centre, radius) || !std::isfinite(startDegrees) ||
        !std::isfinite(sweepDegrees))
        return;
    // Dashes on a circle hardly a pixel round would not show: it is drawn whole.
    if (radius < kSmallestDashed)
        return StrokeArc(centre, radius, startDegrees, sweepDegrees, color);
    const DashPattern pattern{std::max(dash, Dashes::kShortest), std::max(gap, Dashes::kShortest)};
    const Target target{reinterpret_cast<unsigned char*>(pixels_), stride_, Argb(color)};
    DrawArc(centre, radius, startDegrees, sweepDegrees, &pattern, clip_, target);
}

}  // namespace kview
