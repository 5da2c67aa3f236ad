// Back end: the solver (see Solver.h).
#include "core/Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace torvella {

namespace {

// ------------------------------------------------------------------ cells as bits
// The search numbers its cells col * 8 + row: a byte to a column, whose eighth bit is never
// a cell. So a set of cells shifted one row up or down, off the top or bottom of its column,
// lands on such a gap rather than in the next column, and masking with cells clears it:
// the flood fills below, the search's commonest steps, need no masks of rows.
constexpr int kStride = 8;
constexpr int kSlots = kCols * kStride;  // the numbers cells can have, gaps included
constexpr int CellOf(int col, int row) { return col * kStride + row; }
constexpr int CellOfIndex(int index) { return CellOf(index / kRows, index % kRows); }  // from CellIndex
Cell CellAt(int cell) { return {cell / kStride, cell % kStride}; }

constexpr uint64_t Bit(int cell) { return uint64_t{1} << cell; }

// How many cells `b` holds. Built for plain x86-64, std::popcount is a call into the
// compiler's library; counted in place it costs less than the call.
constexpr int Count(uint64_t b)
{
#if defined(__POPCNT__)
    return std::popcount(b);
#else
    b -= b >> 1 & 0x5555555555555555ull;
    b = (b & 0x3333333333333333ull) + (b >> 2 & 0x3333333333333333ull);
    b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>(b * 0x0101010101010101ull >> 56);
#endif
}

constexpr uint64_t kAllCells = [] {
    uint64_t b = 0;
    for (int col = 0; col < kCols; ++col)
        for (int row = 0; row < kRows; ++row)
            b |= Bit(CellOf(col, row));
    return b;
}();

// The bits beside those of `b`, gaps included; `b` with them. Both to be masked with cells.
constexpr uint64_t Beside(uint64_t b) { return b << 1 | b >> 1 | b << kStride | b >> kStride; }
constexpr uint64_t Spread(uint64_t b) { return b | Beside(b); }
constexpr uint64_t Neighbours(uint64_t b) { return Beside(b) & kAllCells; }

// The cells beside one cell, looked up: asked for at every drop judged.
constexpr std::array<uint64_t, kSlots> kNear = [] {
    std::array<uint64_t, kSlots> near{};
    for (int cell = 0; cell < kSlots; ++cell)
        near[cell] = Neighbours(Bit(cell));
    return near;
}();
constexpr uint64_t Near(int cell) { return kNear[cell]; }

// The cells joined to `seed` through orthogonally neighbouring cells of `occupied`; traced
// only until it holds every cell of `until`, when that is all that is asked.
uint64_t PartOf(uint64_t seed, uint64_t occupied, uint64_t until = kAllCells)
{
    // Two rings at a time: the tests cost as much as a ring, and most parts take several.
    uint64_t part = seed, grown = 0;
    while (part != grown && (until & ~part)) {
        grown = part;
        part = Spread(Spread(part) & occupied) & occupied;
    }
    return part;
}

// How many parts of `within` hold the cells `cells` (all in `within`), counted up to `cap`.
int PartsHolding(uint64_t cells, uint64_t within, int cap = kCells)
{
    int parts = 0;
    while (cells && ++parts < cap)  // the part that reaches the cap need not be traced
        cells &= ~PartOf(cells & (~cells + 1), within);
    return parts;
}

// For each way the eight cells around a cell can be taken (bit i: the i-th cell clockwise
// from the one above): true when the taken cells beside it (the even bits) all lie in one
// unbroken run of taken cells around it, so that they stay joined without it.
constexpr std::array<bool, 256> MakeJoinedAround()
{
    std::array<bool, 256> joined{};
    for (int ring = 0; ring < 256; ++ring) {
        // Runs of taken cells that hold a side cell: count the run starts that have one.
        int runsWithSide = 0;
        for (int i = 0; i < 8; ++i) {
            if (!(ring >> i & 1) || (ring >> ((i + 7) % 8) & 1))
                continue;  // not the start of a run
            bool side = false;
            for (int j = i; ring >> (j % 8) & 1 && j < i + 8; ++j)
                side |= (j % 8) % 2 == 0;
            runsWithSide += side ? 1 : 0;
        }
        joined[ring] = ring == 255 || runsWithSide <= 1;
    }
    return joined;
}

// The eight cells around a cell are read from the bits of the tableau in one shift: bit k
// of (occupied << 9) >> cell is the cell at cell + k - 9, so the three cells of the column
// to the left are bits 0 to 2, the ones above and below bits 8 and 10, the column to the
// right bits 16 to 18. Off the edges they read as empty: beyond the top and bottom row lie
// the columns' gaps.
constexpr uint64_t kAround = Bit(0) | Bit(1) | Bit(2) | Bit(8) | Bit(10) | Bit(16) | Bit(17) | Bit(18);
// The window's eight bits packed into nine: 0 to 2 stay, 8 and 10 go to 3 and 5, 16 to 18 to 6 to 8.
constexpr int WindowIndex(uint64_t window)
{
    return static_cast<int>((window & 7) | (window >> 5 & 0x28) | (window >> 10 & 0x1C0));
}
constexpr std::array<bool, 512> MakeJoinedWindow()
{
    // Window bit of each cell clockwise from the one above.
    constexpr int at[8] = {8, 16, 17, 18, 10, 2, 1, 0};
    constexpr auto joined = MakeJoinedAround();
    std::array<bool, 512> byWindow{};
    for (int ring = 0; ring < 256; ++ring) {
        uint64_t window = 0;
        for (int i = 0; i < 8; ++i)
            window |= (ring >> i & 1) ? Bit(at[i]) : 0;
        byWindow[WindowIndex(window)] = joined[ring];
    }
    return byWindow;
}
constexpr auto kJoinedWindow = MakeJoinedWindow();

// True when a cake leaving `cell` leaves the cells of `occupied` beside it joined to each
// other without it, known from the cells around it alone.
bool JoinedAround(int cell, uint64_t occupied)
{
    return kJoinedWindow[WindowIndex((occupied << (kStride + 1)) >> cell & kAround)];
}

// True when the cells `around` beside `cell` (in `left`, the tableau without it) stay joined
// to each other without it, known from the cells around it alone: then no part changes
// but by losing `cell`.
bool JoinedBeside(int cell, uint64_t left, uint64_t around)
{
    return (around & (around - 1)) == 0 || JoinedAround(cell, left);
}
bool JoinedWithout(int cell, uint64_t occupied)
{
    const uint64_t left = occupied & ~Bit(cell);
    return JoinedBeside(cell, left, Near(cell) & left);
}

// The pieces the part of `cell` falls into without it (each holds a cell beside it),
// counted up to `cap`; 1 for a cell with fewer than two cells of `occupied` beside it.
// The first piece is traced only until it has reached the other cells beside `cell`:
// cells joined at all are mostly joined close by.
int PiecesWithout(int cell, uint64_t occupied, int cap = kCells)
{
    const uint64_t left = occupied & ~Bit(cell);
    const uint64_t around = Near(cell) & left;
    if (JoinedBeside(cell, left, around))
        return 1;
    const uint64_t first = around & (~around + 1);
    if (const uint64_t rest = around & (around - 1); (rest & (rest - 1)) == 0) {
        // Two cells beside it, traced from both at once: they meet, or the smaller side
        // ends first, so a split costs the tracing of the smaller piece alone.
        uint64_t one = first, other = around & ~first;
        for (;;) {
            const uint64_t oneGrown = Spread(one) & left;
            const uint64_t otherGrown = Spread(other) & left;
            if (oneGrown & otherGrown)
                return 1;
            if (oneGrown == one || otherGrown == other)
                return 2;
            one = oneGrown;
            other = otherGrown;
        }
    }
    const uint64_t piece = PartOf(first, left, around);
    return (around & ~piece) == 0 ? 1 : 1 + PartsHolding(around & ~piece, left, cap - 1);
}

// The cells of `occupied` with exactly one neighbour in it.
uint64_t Leaves(uint64_t occupied)
{
    const std::array<uint64_t, 4> from{occupied << 1, occupied >> 1, occupied << kStride, occupied >> kStride};
    uint64_t one = 0, more = 0;
    for (const uint64_t d : from) {
        more |= one & d;
        one |= d;
    }
    return occupied & one & ~more;
}

// ------------------------------------------------------------------ the position
// A cake in one byte: colour * 12 + slices, so 1..12 the mixed cake, 13..60 the coloured
// ones; 0 an empty cell. Six bits each, ten cells to a word of the key.
constexpr int kCodes = (kColours + 1) * kMaxSlices + 1;
template <typename F>
constexpr std::array<int8_t, kCodes> ByCode(F f)
{
    std::array<int8_t, kCodes> table{};
    for (int code = 1; code < kCodes; ++code)
        table[code] = static_cast<int8_t>(f(code));
    return table;
}
// Looked up rather than divided out: they are asked for at every drop judged.
constexpr auto kColourOf = ByCode([](int code) { return (code - 1) / kMaxSlices; });
constexpr auto kSlicesOf = ByCode([](int code) { return (code - 1) % kMaxSlices + 1; });
constexpr int CakeColour(int code) { return kColourOf[code]; }
constexpr int CakeSlices(int code) { return kSlicesOf[code]; }

constexpr int kKeyWords = 6;  // five of cells, one of plates and hold places
using Key = std::array<uint64_t, kKeyWords>;
constexpr uint64_t kSideBits = 0xFFFFFFFFull;  // the part of the last word that is key

// The key holds the cells in the tableau's order (CellIndex), without the gaps. Looked up
// rather than worked out: a drop asks for them four times.
struct KeyPlace {
    uint8_t word, shift;
};
constexpr auto kKeyPlace = [] {
    std::array<KeyPlace, kSlots> place{};
    for (int index = 0; index < kCells; ++index)
        place[CellOfIndex(index)] = {static_cast<uint8_t>(index / 10), static_cast<uint8_t>(index % 10 * 6)};
    return place;
}();
int KeyWord(int cell) { return kKeyPlace[cell].word; }
int KeyShift(int cell) { return kKeyPlace[cell].shift; }

// The table's hash, kept up to date move by move: one random word for each cake in each
// cell and for each plate and hold place of each colour, all XORed together, so that a
// move changes it by a few words.
constexpr uint64_t Mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
struct HashWords {
    std::array<std::array<uint64_t, kCodes>, kSlots> cell{};                                  // 0 for an empty cell
    std::array<std::array<uint64_t, (kMaxSlices + 1) * (kMaxSlices + 1)>, kColours + 1> side{};  // plate * 13 + hold
};
constexpr HashWords MakeHashWords()
{
    HashWords w;
    uint64_t n = 1;
    for (int index = 0; index < kCells; ++index)
        for (int c = 1; c < kCodes; ++c)
            w.cell[CellOfIndex(index)][c] = Mix(n++);
    for (auto& colour : w.side)
        for (size_t i = 1; i < colour.size(); ++i)  // 0: an empty plate and hold place, as a board starts
            colour[i] = Mix(n++);
    return w;
}
constexpr HashWords kHash = MakeHashWords();
constexpr int SideIndex(int plate, int hold) { return plate * (kMaxSlices + 1) + hold; }

// What a drop changes in the position, kept as it was before, so that taking the drop back
// is a copy rather than a second round of updates.
struct Undo {
    int from, to;
    uint8_t fromCode, toCode;
    int colour, plate, hold, jumps;
    uint64_t occupied, hash, targets;
    std::array<uint64_t, kColours + 1> cellsOf;
    Key key;
};

// The search's own position: cakes as codes and masks, kept beside the full key that the
// table compares, all updated in place by a move and restored by its undo.
struct Board {
    std::array<uint8_t, kSlots> code{};
    uint64_t occupied = 0;
    uint64_t mixed = 0;      // cells with a mixed cake
    uint64_t coloured = 0;   // cells with a coloured cake
    std::array<uint64_t, kColours + 1> cellsOf{};  // the cells of each colour's cakes
    std::array<uint64_t, kCodes> cellOf{};          // the cell of each cake, 0 when it is off the tableau
    std::array<uint16_t, kColours + 1> slicesOn{};  // bit s: the cake of that colour with s slices is on it
    std::array<int, kColours + 1> plate{}, hold{};
    int jumps = 0;
    uint64_t targets = 0;  // the cells of the cakes a drop may take (see TargetsOf): set by Load, kept by Apply
    Key key{};
    uint64_t hash = 0;

    void SetCell(int cell, int c)
    {
        key[KeyWord(cell)] ^= uint64_t(code[cell] ^ c) << KeyShift(cell);
        hash ^= kHash.cell[cell][code[cell]] ^ kHash.cell[cell][c];
        const uint64_t b = Bit(cell);
        if (code[cell]) {
            cellsOf[CakeColour(code[cell])] &= ~b;
            if (cellOf[code[cell]] == b) {  // a mover is set in its new cell before its old one is emptied
                cellOf[code[cell]] = 0;
                slicesOn[CakeColour(code[cell])] &= static_cast<uint16_t>(~(1u << CakeSlices(code[cell])));
            }
        }
        if (c) {
            cellsOf[CakeColour(c)] |= b;
            cellOf[c] = b;
            slicesOn[CakeColour(c)] |= static_cast<uint16_t>(1u << CakeSlices(c));
        }
        code[cell] = static_cast<uint8_t>(c);
        occupied = c ? occupied | b : occupied & ~b;
        mixed = cellsOf[kMixedCake];
        coloured = occupied & ~mixed;
    }
    void SetSide(int colour, int plateSlices, int holdSlices)
    {
        const int shift = (colour - 1) * 4;
        key[5] ^= uint64_t(plate[colour] ^ plateSlices) << shift;
        key[5] ^= uint64_t(hold[colour] ^ holdSlices) << (16 + shift);
        hash ^= kHash.side[colour][SideIndex(plate[colour], hold[colour])] ^
                kHash.side[colour][SideIndex(plateSlices, holdSlices)];
        plate[colour] = plateSlices;
        hold[colour] = holdSlices;
    }

    // Where the cake in `cell` would go as a target: the rules' choice between plate and hold.
    Destination Goes(int cell) const
    {
        const int c = code[cell];
        const int colour = CakeColour(c);
        if (plate[colour] + 1 == CakeSlices(c))
            return Destination::Plate;
        return hold[colour] == 0 ? Destination::Hold : Destination::None;
    }

    Undo Apply(int from, int to, Destination d)
    {
        const int target = code[to];
        const int colour = CakeColour(target);
        const int slices = CakeSlices(target);
        const Undo u{from, to, code[from], code[to], colour, plate[colour], hold[colour], jumps, occupied, hash, targets, cellsOf, key};
        if (d == Destination::Plate) {
            int p = slices, h = hold[colour];
            if (h == p + 1) {
                p = h;
                h = 0;
            }
            SetSide(colour, p, h);
        } else {
            SetSide(colour, plate[colour], slices);
        }
        // The mover takes the target's cell and leaves its own empty (SetCell twice, in one).
        const int mover = code[from];
        const uint64_t f = Bit(from), t = Bit(to);
        key[KeyWord(to)] ^= uint64_t(target ^ mover) << KeyShift(to);
        key[KeyWord(from)] ^= uint64_t(mover) << KeyShift(from);
        hash ^= kHash.cell[to][target] ^ kHash.cell[to][mover] ^ kHash.cell[from][mover];
        cellsOf[colour] &= ~t;
        cellsOf[CakeColour(mover)] ^= f | t;
        cellOf[target] = 0;
        cellOf[mover] = t;
        slicesOn[colour] &= static_cast<uint16_t>(~(1u << slices));
        code[to] = static_cast<uint8_t>(mover);
        code[from] = 0;
        occupied &= ~f;
        jumps -= (mixed & f) && !(Near(from) & t) ? 1 : 0;
        mixed = cellsOf[kMixedCake];
        coloured = occupied & ~mixed;
        // Only the target's colour and the mover's can have other targets now.
        const int moved = CakeColour(mover);
        targets &= ~(u.cellsOf[colour] | u.cellsOf[moved]);
        targets |= TargetsOf(colour) | (moved == kMixedCake ? 0 : TargetsOf(moved));
        return u;
    }
    void Revert(const Undo& u)
    {
        code[u.from] = u.fromCode;
        code[u.to] = u.toCode;
        cellOf[u.fromCode] = Bit(u.from);
        cellOf[u.toCode] = Bit(u.to);
        slicesOn[u.colour] |= static_cast<uint16_t>(1u << CakeSlices(u.toCode));
        plate[u.colour] = u.plate;
        hold[u.colour] = u.hold;
        jumps = u.jumps;
        occupied = u.occupied;
        hash = u.hash;
        targets = u.targets;
        cellsOf = u.cellsOf;
        key = u.key;
        mixed = cellsOf[kMixedCake];
        coloured = occupied & ~mixed;
    }

    // The cell of the next cake for that colour's plate (0 when it is held or complete).
    uint64_t NextOf(int colour) const
    {
        return plate[colour] < kMaxSlices ? cellOf[colour * kMaxSlices + plate[colour] + 1] : 0;
    }

    // The cells whose cake of that colour would go to the hold place: all but the next one.
    uint64_t HeldIfTaken(int colour) const { return cellsOf[colour] & ~NextOf(colour); }

    // The cells of the cakes of a colour that a drop may take: every one while its hold
    // place is free, else the next one.
    uint64_t TargetsOf(int colour) const { return hold[colour] == 0 ? cellsOf[colour] : NextOf(colour); }
    void SetTargets()
    {
        targets = 0;
        for (int colour = 1; colour <= kColours; ++colour)
            targets |= TargetsOf(colour);
    }

    bool Solved() const { return plate[1] == 12 && plate[2] == 12 && plate[3] == 12 && plate[4] == 12; }
};

// ------------------------------------------------------------------ the table
// Zeroed memory for the table, taken from the system only where it is first written, so
// that a table that never grows costs no more than the part it uses. Beyond the first few
// megabytes it asks for huge pages: a large table is read at random, and with small pages
// nearly every look-up would miss the address cache (a short search, within the first
// megabytes, would only pay for zeroing whole huge pages).
class Zeroed {
public:
    explicit Zeroed(size_t bytes) : bytes_(bytes)
    {
#if defined(__linux__)
        if (bytes > kSmall) {
            void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p != MAP_FAILED) {
                madvise(static_cast<char*>(p) + kSmall, bytes - kSmall, MADV_HUGEPAGE);
                data_ = p;
                mapped_ = true;
                return;
            }
        }
#endif
        data_ = std::calloc(1, bytes);
    }
    Zeroed(const Zeroed&) = delete;
    Zeroed& operator=(const Zeroed&) = delete;
    ~Zeroed()
    {
#if defined(__linux__)
        if (mapped_) {
            munmap(data_, bytes_);
            return;
        }
#endif
        std::free(data_);
    }
    void* data() const { return data_; }

private:
    static constexpr size_t kSmall = size_t{4} << 20;
    void* data_ = nullptr;
    size_t bytes_ = 0;
    bool mapped_ = false;
};

// Positions known to fail, compared by their full key, so no two positions can ever be
// taken for each other. With each, the most jumps it is known to fail with (fewer jumps
// fail as well) and how much search it cost, in powers of two. Buckets of four; a new
// entry replaces the cheapest one of its bucket. The table starts small, so that a quick
// search costs little, and grows in place while it fills up, never beyond its limit.
//
// Most look-ups find nothing, and each is a read from far memory. So the first cache line
// of a bucket holds, for each entry, a word with its plates, hold places, bookkeeping and
// 16 bits of the hash (its tag), and the first word of its key: a look-up that finds
// nothing reads that line alone, and only an entry whose tag and plates match has the
// rest of its key compared. The tag is the hash from bit 12 up, the bits above the first
// table's index: with the bucket's place they give every bit of the hash that a table of
// up to 2^28 buckets indexes by, so a growing table places its entries anew without
// hashing their keys again.
class FailTable {
public:
    explicit FailTable(size_t bytes)
        : maxBuckets_(MostBuckets(bytes)), memory_(maxBuckets_ * sizeof(Bucket)),
          buckets_(static_cast<Bucket*>(memory_.data())), mask_(std::min(maxBuckets_, kFirstBuckets) - 1)
    {
    }
    bool Valid() const { return buckets_ != nullptr; }

    // Starts loading the first line of the bucket of `hash`, so that the look-up after
    // the cheaper checks finds it in the cache: the table is read at random and most
    // reads would miss.
    void Prefetch(uint64_t hash) const { __builtin_prefetch(&buckets_[hash & mask_]); }

    // True when the position is known to fail with `jumps` jumps.
    bool Fails(const Key& k, uint64_t hash, int jumps) const
    {
        const Bucket& b = buckets_[hash & mask_];
        for (int e = 0; e < kEntries; ++e)
            if (b.Same(e, k, Tag(hash)))
                return JumpsOf(b.info[e]) >= jumps;
        return false;
    }

    void Store(const Key& k, uint64_t hash, int jumps, uint64_t work)
    {
        if (++stores_ > 2 * kEntries * (mask_ + 1) && mask_ + 1 < maxBuckets_)
            Grow();
        const uint64_t info = uint64_t(std::min(jumps, 63)) << 32 | uint64_t(std::bit_width(work)) << 40;
        Put(buckets_[hash & mask_], k, hash, info);
    }

private:
    static constexpr int kEntries = 4;
    // info: the key's plates and hold places (kSideBits), then jumps (6 bits from 32),
    // work (7 bits from 40), the tag (16 bits from 47) and whether the entry is used (63).
    struct alignas(64) Bucket {
        std::array<uint64_t, kEntries> info;
        std::array<uint64_t, kEntries> first;                 // key word 0
        std::array<std::array<uint64_t, 4>, kEntries> rest;  // key words 1 to 4

        bool Same(int e, const Key& k, uint64_t tag) const
        {
            const uint64_t want = kUsed | tag | (k[5] & kSideBits);
            if ((info[e] & (kUsed | kTagBits | kSideBits)) != want || first[e] != k[0])
                return false;
            const auto& r = rest[e];
            return r[0] == k[1] && r[1] == k[2] && r[2] == k[3] && r[3] == k[4];
        }
        Key KeyOf(int e) const { return {first[e], rest[e][0], rest[e][1], rest[e][2], rest[e][3], info[e] & kSideBits}; }
    };
    static_assert(offsetof(Bucket, rest) == 64, "a bucket's first line holds what a look-up that misses reads");
    static constexpr uint64_t kUsed = uint64_t{1} << 63;
    static constexpr uint64_t kTagBits = uint64_t{0xFFFF} << 47;
    static constexpr int kTagFrom = 12;
    static constexpr size_t kFirstBuckets = size_t{1} << kTagFrom;
    static constexpr size_t kMostBuckets = size_t{1} << (kTagFrom + 16);

    static uint64_t Tag(uint64_t hash) { return (hash >> kTagFrom & 0xFFFF) << 47; }
    // The hash's bits below kTagFrom + 16 of the entry `info` in the bucket `at` (which was
    // indexed by at least the first kTagFrom of them).
    static uint64_t HashBits(size_t at, uint64_t info) { return at | (info >> 47 & 0xFFFF) << kTagFrom; }
    static int JumpsOf(uint64_t info) { return static_cast<int>(info >> 32 & 0x3F); }
    static uint64_t WorkOf(uint64_t info) { return info >> 40 & 0x7F; }

    static void Put(Bucket& b, const Key& k, uint64_t hash, uint64_t info)
    {
        int cheapest = 0;
        for (int e = 0; e < kEntries; ++e) {
            if (b.Same(e, k, Tag(hash))) {
                if (JumpsOf(b.info[e]) > JumpsOf(info))
                    return;  // it already knew more
                cheapest = e;
                break;
            }
            if (!(b.info[e] & kUsed) || WorkOf(b.info[e]) < WorkOf(b.info[cheapest]))
                cheapest = e;
        }
        b.info[cheapest] = kUsed | Tag(hash) | (info & ~kSideBits & ~kTagBits & ~kUsed) | (k[5] & kSideBits);
        b.first[cheapest] = k[0];
        b.rest[cheapest] = {k[1], k[2], k[3], k[4]};
    }

    static size_t MostBuckets(size_t bytes)
    {
        size_t buckets = 1;
        while (buckets < kMostBuckets && buckets * 2 * sizeof(Bucket) <= bytes)
            buckets *= 2;
        return buckets;
    }

    // Four times the buckets. The entries of bucket i go to buckets i, i + n, i + 2n and
    // i + 3n of the grown table (n: the buckets before), which no other bucket's entries
    // reach, and whose last three have never been written.
    void Grow()
    {
        const size_t before = mask_ + 1;
        mask_ = std::min(maxBuckets_, 4 * before) - 1;
        for (size_t i = 0; i < before; ++i) {
            const Bucket old = buckets_[i];
            buckets_[i] = Bucket{};
            for (int e = 0; e < kEntries; ++e)
                if (old.info[e] & kUsed) {
                    const uint64_t hash = HashBits(i, old.info[e]);
                    Put(buckets_[hash & mask_], old.KeyOf(e), hash, old.info[e]);
                }
        }
    }

    size_t maxBuckets_;
    Zeroed memory_;
    Bucket* buckets_;
    size_t mask_;
    uint64_t stores_ = 0;
};

// ------------------------------------------------------------------ the search

// Drops the search has put to sleep, as bit masks of their target cells: one mask for each
// direction a step comes from, one for the mixed cake's jumps (it is in one place at a time).
// A drop x sleeps while every drop y made since leaves it legal and commutes with it: legal
// in one position and sharing no cell, y after x is legal and both orders end in the same
// position. Each leaves the other's cells as they were; cakes of different colours meet
// different plates and hold places. Of one colour, at most one of them is served; if x is
// and y is held, y held first follows x onto the plate when it is next, just as y after x is
// then served at once. But holding a cake shuts out every other hold of its colour, so a
// hold wakes the other holds of its colour: once the plate has caught up and the held cake
// has followed, such a drop is legal again, after the cakes went in another order than the
// one it was searched with. (A sleeping serve stays one until its cake is taken, and the
// hold place does not touch it. Only the mixed cake jumps, so two jumps share its cell.)
class Sleeping {
public:
    // The step from target + kFrom[d] onto target; the fifth kind is a jump.
    static constexpr std::array<int, 4> kFrom{1, -1, kStride, -kStride};
    static constexpr int kJump = 4;
    // The kind of a step by its offset from - to, plus kStride.
    static constexpr std::array<int8_t, 2 * kStride + 1> kKinds = [] {
        std::array<int8_t, 2 * kStride + 1> kinds{};
        for (int k = 0; k < 4; ++k)
            kinds[kFrom[k] + kStride] = static_cast<int8_t>(k);
        return kinds;
    }();

    static int KindOf(int from, int to, bool jump)
    {
        return jump ? kJump : kKinds[from - to + kStride];
    }
    void Add(int kind, int to) { masks_[kind] |= Bit(to); }

    // The legal drops in `b` that are awake, as the targets of each kind of drop; found for
    // all targets at once, before any drop is judged.
    struct Awake {
        std::array<uint64_t, 5> onto;  // by kind
        uint64_t any;                  // the targets of any of them
    };
    Awake AwakeIn(const Board& b) const
    {
        const uint64_t targets = b.targets;
        // Off the top and bottom row a mover would be in a column's gap, which is never occupied.
        const std::array<uint64_t, 5> hasMover{b.occupied >> 1, b.occupied << 1, b.occupied >> kStride, b.occupied << kStride,
                                               b.jumps > 0 ? ~Neighbours(b.mixed) : 0};
        Awake a{};
        for (int k = 0; k <= kJump; ++k)
            a.any |= a.onto[k] = targets & hasMover[k] & ~masks_[k];
        return a;
    }

    // What stays asleep in the state after the drop `from` > `to`, made in `b`: the drops that
    // touch neither of its cells. A drop by the mixed cake wakes every jump; a hold wakes
    // every other hold of its colour.
    Sleeping After(const Board& b, int from, int to) const
    {
        const uint64_t touched = Bit(from) | Bit(to);
        const uint64_t keep = ~touched;
        Sleeping next;
        for (int k = 0; k < 4; ++k) {
            const int d = kFrom[k];
            const uint64_t moverTouched = d > 0 ? touched >> d : touched << -d;
            next.masks_[k] = masks_[k] & keep & ~moverTouched;
        }
        next.masks_[kJump] = (b.mixed & Bit(from)) ? 0 : masks_[kJump] & keep;
        if (b.Goes(to) == Destination::Hold) {
            const uint64_t shut = b.HeldIfTaken(CakeColour(b.code[to]));
            for (uint64_t& m : next.masks_)
                m &= ~shut;
        }
        return next;
    }

private:
    std::array<uint64_t, 5> masks_{};
};

struct Candidate {
    int8_t from, to;
    Destination goes;
    uint8_t rank;  // lower first
    uint8_t kind;  // Sleeping's kind of drop
    int8_t pieces;  // of a step: the pieces its mover leaves its part in
    int8_t sides;   // of a step: the mixed cake's sides after it (see MixedCakeSides)
};

// The parts a position was found to have, handed on to the position after a drop, so
// that they need not be traced again: the mixed cake's part (0: not known), the count of
// loose parts, and after a step the mixed cake's sides (see MixedCakeSides; -1: not
// known). A step whose mover leaves its part in one piece keeps the parts as they were,
// less the cell it left; one that splits its part makes each piece but one a loose part,
// and the mixed cake's part is known only when the step did not split it. A jump leaves
// each piece its part falls into without it loose, and takes one part out of the loose
// ones, the one it lands in.
struct Parts {
    uint64_t own = 0;
    int loose = 0;
    int sides = -1;
};

// Tied leaves (see Search::TiedLeaves), and for each of the first ones found the cells a
// drop must touch to untie it: its path up to D and the cells beside the path. A drop that
// touches none of them leaves the leaf, the path and D as they were, and the hold place
// too (it frees only once the leaf is served), so the position after it still needs a jump
// for that leaf, and one for each other leaf still tied with its own path.
struct Ties {
    uint64_t leaves = 0;
    int kept = 0;
    std::array<uint64_t, 8> leaf, zone;  // the first `kept` are set

    // The tied leaves known to stay tied after the drop `from` > `to`.
    uint64_t After(int from, int to) const
    {
        const uint64_t touched = Bit(from) | Bit(to);
        uint64_t still = 0;
        for (int i = 0; i < kept; ++i)
            still |= zone[i] & touched ? 0 : leaf[i];
        return still;
    }
};

// The parts the mixed cake's jumps land in: after a jump, its part is the part of its
// landing cell in the tableau without its old cell. Each is traced once for all the jumps
// into it, and the listing and the search of the drops share them.
class Landings {
public:
    // `whole`: the mixed cake's part without it, when that stays in one piece (it has one
    // side, see MixedCakeSides), or 0.
    explicit Landings(uint64_t whole) { Add(whole); }

    uint64_t PartAt(const Board& b, int to)
    {
        for (int k = 0; k < count_; ++k)
            if (parts_[k] & Bit(to))
                return parts_[k];
        return Add(PartOf(Bit(to), b.occupied & ~b.mixed));
    }

private:
    uint64_t Add(uint64_t part)
    {
        if (part && count_ < static_cast<int>(parts_.size()))
            parts_[count_++] = part;
        return part;
    }
    std::array<uint64_t, 8> parts_;
    int count_ = 0;
};

class Search {
public:
    Search(const SolveLimits& limits, FailTable& table) : limits_(limits), table_(table)
    {
        if (limits.maxSeconds > 0)
            deadline_ = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(limits.maxSeconds));
    }

    // `asleep`: drops already searched from an earlier state of this path that no drop since
    // has touched or shut out (see Sleeping), or known there to fail at once. Such a drop
    // commutes with every drop made since, so whatever follows it here was searched there (the
    // same position, reached in the other order), and it is skipped; a position after one that
    // fails fails as well. That also keeps a failed position's entry true: every drop out of it
    // was searched, here or through the earlier branch, or failed at once.
    bool Run(Board& b, const Sleeping& asleep, const Parts* known = nullptr)
    {
        // Every position at first, so that even a very short limit stops a search that
        // would end within its first thousand positions; then every thousandth.
        if ((++positions_ & 1023) == 1 || positions_ < 1024)
            CheckLimits();
        if (positions_ >= restartAt_)
            restarting_ = true;
        if (stop_ != SolveStop::None || restarting_)
            return false;
        if (b.Solved())
            return true;
        // About a third of all positions have every drop asleep: each was searched from an
        // earlier position of this path, so they fail before anything is traced.
        const Sleeping::Awake awake = asleep.AwakeIn(b);
        if (!awake.any)
            return false;
        const uint64_t own = known && known->own ? known->own : PartOf(b.mixed, b.occupied);  // the mixed cake's part
        const int loose = known ? known->loose : LooseParts(b, own);
        const int sides = known && known->sides >= 0 ? known->sides : MixedCakeSides(b.mixed, b.occupied);
        if (loose + std::max(0, sides - 1) > b.jumps)
            return false;
        // The drops are listed before the dearer checks below: over a third of the positions
        // that get this far have none, and those fail without them.
        const uint64_t hash = b.hash;
        table_.Prefetch(hash);
        const uint64_t before = positions_;

        // With jumps left, the tied leaves come first: they also refuse the drops after which
        // they would need more jumps than are left.
        Ties ties;
        if (b.jumps > 0) {
            ties = TiedLeaves(b);
            if (ties.leaves && NeedsMoreJumps(b, own, loose, sides, ties.leaves))
                return false;
        }
        std::array<Candidate, 5 * kCells> list;
        Sleeping searched = asleep;  // grows by each drop searched below
        Landings landings(sides == 1 ? own & ~b.mixed : 0);
        const int n = Candidates(b, own, loose, sides, awake, ties, landings, list, searched, order_);
        if (n == 0)
            return false;  // kept out of the table: listing it again costs no more than a look-up
        if (loose == b.jumps && loose > 0 && !VisitsCanKeepTheirOrder(b, own))
            return false;
        if (b.jumps == 0) {
            if (const uint64_t tied = TiedLeaves(b).leaves; tied && NeedsMoreJumps(b, own, loose, sides, tied))
                return false;
        }
        // Looked up only now, so that listing the drops hides the wait for the bucket: far
        // more positions go on to their drops than are found in the table.
        if (table_.Fails(b.key, hash, b.jumps))
            return false;
        if (shuffle_)
            Shuffle(list, n);
        for (int i = 0; i < n; ++i) {
            const Candidate& c = list[i];
            Parts after{0, loose + sides - 1};  // after a jump
            if (c.kind == Sleeping::kJump) {
                after.own = landings.PartAt(b, c.to);
            } else {
                const bool split = c.pieces > 1 && (own & Bit(c.from));
                after = {split ? 0 : own & ~Bit(c.from), loose + c.pieces - 1, c.sides};
            }
            const Sleeping next = searched.After(b, c.from, c.to);
            const Undo u = b.Apply(c.from, c.to, c.goes);
            const bool solved = Run(b, next, &after);
            b.Revert(u);
            if (solved) {
                path_.push_back({CellAt(c.from), CellAt(c.to)});  // the solution is built on the way back
                return true;
            }
            if (stop_ != SolveStop::None || restarting_)
                return false;
            searched.Add(c.kind, c.to);
        }
        if (positions_ - before >= kWorthStoring)
            table_.Store(b.key, hash, b.jumps, positions_ - before);
        return false;
    }

    // Searches with a budget of positions that grows by 10 % each time: an unlucky early
    // choice costs at most one budget (small budgets find most solutions far sooner than
    // one long search), and what a search proved to fail stays in the table for the next.
    // The restarts take turns with the move orders (see Rank): which one finds a solution
    // soonest differs from position to position, and taking turns costs each at most three
    // times what it would have cost alone.
    bool Solve(Board& b)
    {
        for (uint64_t budget = 200;; budget += budget / 10) {
            restarting_ = false;
            restartAt_ = positions_ + budget;
            if (Run(b, Sleeping{})) {
                std::reverse(path_.begin(), path_.end());
                return true;
            }
            if (stop_ != SolveStop::None || !restarting_)
                return false;
            shuffle_ = true;
            order_ = (order_ + 1) % kOrders;
        }
    }

    std::vector<Move> path_;  // the drops of the solution, once one is found
    uint64_t positions_ = 0;
    SolveStop stop_ = SolveStop::None;

private:
    // A failed position is stored only when the search below it made at least this many
    // positions. Few entries are ever found again (the sleeping drops already skip the other
    // orders of drops that commute), and searching a small one again costs little more
    // than the look-up; without them the table stays smaller, and its reads faster.
    static constexpr uint64_t kWorthStoring = 4;

    // After a restart, moves of equal rank come in another order.
    void Shuffle(std::array<Candidate, 5 * kCells>& list, int n)
    {
        for (int lo = 0; lo < n;) {
            int hi = lo + 1;
            while (hi < n && list[hi].rank == list[lo].rank)
                ++hi;
            for (int i = hi - 1; i > lo; --i)
                std::swap(list[i], list[lo + static_cast<int>(NextRandom() % static_cast<uint64_t>(i - lo + 1))]);
            lo = hi;
        }
    }
    uint64_t NextRandom()
    {
        random_ ^= random_ << 13;
        random_ ^= random_ >> 7;
        random_ ^= random_ << 17;
        return random_;
    }

    void CheckLimits()
    {
        if (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed))
            stop_ = SolveStop::Cancelled;
        else if (limits_.maxPositions && positions_ >= limits_.maxPositions)
            stop_ = SolveStop::Positions;
        else if (limits_.maxSeconds > 0 && std::chrono::steady_clock::now() >= deadline_)
            stop_ = SolveStop::Time;
    }

    // Every legal drop that is not asleep in `asleep` (`awake`: those drops, found by
    // Sleeping::AwakeIn), best first, ranked by the move order `order` (see Rank). A drop
    // whose position the count of parts would refuse at once is left out and put to sleep in
    // `asleep` instead: a step that splits its part into more pieces than the jumps to spare
    // (each piece but one is a loose part more, see LooseParts) or leaves the mixed cake
    // holding too many sides together (see MixedCakeSides) or ties a leaf with no jump to
    // spare (see TiedAfterStep), and a jump that strands more than the jumps after it can
    // reach (see JumpKeepsParts; `loose` and `sides` are this position's counts); besides,
    // any drop after which more leaves are tied than there are jumps (`ties`: this
    // position's tied leaves, those the drop leaves tied, and those a step ties). Those
    // refused before any drop is searched sleep in every branch they commute with.
    static int Candidates(const Board& b, uint64_t own, int loose, int sides, const Sleeping::Awake& awake,
                          const Ties& ties, Landings& landings, std::array<Candidate, 5 * kCells>& list,
                          Sleeping& asleep, int order)
    {
        // The pieces a cake leaving a cell splits its part into, worked out once per cell
        // (a cell is the mover of up to four drops), and counted only up to the first count
        // that strands more parts than there are jumps.
        std::array<int8_t, kSlots> piecesFrom;
        piecesFrom.fill(0);
        // Likewise the mixed cake's sides after a step, for the steps of the other cakes.
        std::array<int8_t, kSlots> sidesFrom;
        sidesFrom.fill(-1);
        const int tooMany = b.jumps - loose + 2;
        // The leaves left after a step from a cell, for the steps' tied leaves.
        std::array<uint64_t, kSlots> leavesAfter;
        uint64_t leavesKnown = 0;
        std::array<Candidate, 5 * kCells> found;
        std::array<int, kRanks> perRank;  // counted only for the ranks in `ranks`
        uint64_t ranks = 0;
        int n = 0;
        // Only the drops awake (see Sleeping::AwakeIn): an asleep one would be skipped.
        for (uint64_t onto = awake.any; onto; onto &= onto - 1) {
            const int to = std::countr_zero(onto);
            const Destination d = b.Goes(to);
            const uint64_t jumper = (awake.onto[Sleeping::kJump] & Bit(to)) ? b.mixed : 0;
            uint64_t movers = jumper;
            // The mover of each kind of step onto it (see Sleeping::kFrom).
            const uint64_t t = Bit(to);
            movers |= (awake.onto[0] & t) << 1 | (awake.onto[1] & t) >> 1 | (awake.onto[2] & t) << kStride |
                      (awake.onto[3] & t) >> kStride;
            for (; movers; movers &= movers - 1) {
                const int from = std::countr_zero(movers);
                const bool jump = jumper >> from & 1;
                const int kind = Sleeping::KindOf(from, to, jump);
                const uint64_t left = b.occupied & ~Bit(from);
                const uint64_t around = Near(from) & left;
                const int crowd = Count(around);
                if (piecesFrom[from] == 0)
                    piecesFrom[from] = static_cast<int8_t>(PiecesWithout(from, b.occupied, tooMany));
                const int pieces = piecesFrom[from];
                if ((!jump && pieces == tooMany) || (jump && !JumpKeepsParts(b, from, to, loose, sides))) {
                    asleep.Add(kind, to);
                    continue;
                }
                // A jump that leaves more tied leaves than the jumps after it (see TiedNeed):
                // the mixed cake's part is then the one it lands in.
                if (const uint64_t still = jump ? ties.After(from, to) : 0) {
                    if (TiedNeed(still, landings.PartAt(b, to), loose + sides - 1, 0) > b.jumps - 1) {
                        asleep.Add(kind, to);
                        continue;
                    }
                }
                int8_t sidesAfter = -1;
                if (!jump) {
                    const bool mixedMoves = b.mixed & Bit(from);
                    sidesAfter = mixedMoves ? -1 : sidesFrom[from];
                    if (sidesAfter < 0 && !mixedMoves && !(Near(from) & b.mixed) &&
                        JoinedWithout(from, b.occupied & ~b.mixed))
                        sidesAfter = static_cast<int8_t>(sides);  // every piece stays as it was
                    if (sidesAfter < 0)
                        sidesAfter = static_cast<int8_t>(MixedCakeSides(mixedMoves ? Bit(to) : b.mixed, left));
                    if (!mixedMoves)
                        sidesFrom[from] = sidesAfter;
                    if (loose + pieces - 1 + std::max(0, sidesAfter - 1) > b.jumps) {
                        asleep.Add(kind, to);
                        continue;
                    }
                }
                // A step that splits its part or ties a leaf (see TiedAfterStep) costs a jump
                // later: it is refused when the tied leaves then need more jumps than are
                // left (see TiedNeed), and otherwise ranked with the splits.
                bool costly = pieces > 1;
                // Likewise a step that leaves more tied leaves than the jumps, counting the
                // pieces a split leaves as loose parts.
                const uint64_t stillTied = jump ? 0 : ties.After(from, to);
                const bool split = pieces > 1 && (own & Bit(from));
                if (!jump && costly && stillTied &&
                    TiedNeed(stillTied, own, split ? loose : loose + pieces - 1, split ? pieces - 1 : 0) > b.jumps) {
                    asleep.Add(kind, to);
                    continue;
                }
                if (!jump && !costly) {
                    if (!(leavesKnown & Bit(from))) {
                        leavesAfter[from] = Leaves(left);
                        leavesKnown |= Bit(from);
                    }
                    if (const uint64_t tied = TiedAfterStep(b, from, to, d, leavesAfter[from])) {
                        // The mover stays in its part, so `own` holds the same tied leaves.
                        if (TiedNeed(tied | stillTied, own, loose, 0) > b.jumps) {
                            asleep.Add(kind, to);
                            continue;
                        }
                        costly = true;
                    }
                }
                const uint8_t rank = Rank(order, d, jump, costly, crowd, (b.mixed & Bit(from)) != 0);
                found[n++] = {static_cast<int8_t>(from), static_cast<int8_t>(to), d, rank,
                              static_cast<uint8_t>(kind), static_cast<int8_t>(pieces), sidesAfter};
                if (!(ranks & uint64_t{1} << rank))
                    perRank[rank] = 0;
                ranks |= uint64_t{1} << rank;
                ++perRank[rank];
            }
        }
        // In order of rank, and in the order found within a rank.
        for (int at = 0; ranks; ranks &= ranks - 1) {
            const int r = std::countr_zero(ranks);
            std::swap(perRank[r], at), at += perRank[r];
        }
        for (int i = 0; i < n; ++i)
            list[perRank[found[i].rank]++] = found[i];
        return n;
    }

    // The jumps a position needs at least for its tied leaves `tied` (see JumpsNeeded), its
    // mixed cake's part `own` (where each needs one), `loose` loose parts (each needs one,
    // or one for each tied leaf in it) and `pieces` pieces that the mixed cake's part has
    // just lost to loose parts of their own but for which it is not known which.
    static int TiedNeed(uint64_t tied, uint64_t own, int loose, int pieces)
    {
        const int in = Count(tied & own), out = Count(tied & ~own);
        return std::max(loose, out) + std::max(pieces, in);
    }

    // Every order ranks a step before a jump; a serve before a hold, even a serve that
    // splits its part: a held cake closes its colour's hold place until the plate catches
    // up, and in mid-game positions, where most hold places are already taken, that is what
    // strands a position (on the benchmark's twenty slowest positions this decided 11 within
    // 5 s where splits first decided 7); then a move that costs no jump later before one
    // that does (`costly`: it splits its part or ties a leaf; ranking the leaves so took the
    // benchmark's positions over a second from 49 to 44). Within that, the first order moves
    // the cake with the fewest neighbours first (it leaves the others most of theirs), the
    // second the mixed cake before the others (it eats whatever it can reach, so moving it
    // strands the least), the third a cake at the edge of its part before one inside. Alone,
    // the first decided more positions within a second than the others; taking turns, the
    // three decided more than any one alone.
    static constexpr int kOrders = 3;
    static constexpr int kRanks = 64;
    static uint8_t Rank(int order, Destination d, bool jump, bool costly, int crowd, bool mixedMover)
    {
        const int kind = (jump ? 4 : 0) + (d == Destination::Hold ? 2 : 0) + (costly ? 1 : 0);
        const int fewest = std::clamp(crowd, 1, 4) - 1;
        switch (order) {
        case 0: return static_cast<uint8_t>(kind * 4 + fewest);
        case 1: return static_cast<uint8_t>(kind * 8 + (mixedMover ? 0 : 4) + fewest);
        default: return static_cast<uint8_t>(kind * 2 + (crowd > 1 ? 1 : 0));
        }
    }

    // The parts of the tableau with coloured cakes but no mixed cake, counted up to one more
    // than the jumps left. Each such part keeps at least its last cake, which only a mixed
    // cake jumping in can take away (cakes never move onto an empty cell, so parts never
    // join), so more of them than jumps left is a dead end. A step that splits a part makes
    // one more for each piece but one; a jump makes one fewer at most.
    static int LooseParts(const Board& b, uint64_t own)
    {
        return PartsHolding(b.coloured & ~own, b.occupied, b.jumps + 1);
    }

    // Coloured cakes that will cost a jump of their own, tied leaves. A cake X at the end of
    // a path (it has one neighbour, each cell after it two, up to a cake D; the mixed cake
    // not on it), where D is of its colour with more slices, while the hold place holds a
    // cake with more slices than X: the plate must take X before the hold place frees, so D
    // cannot be taken while X is there. The cells from X up to D reach the rest of the
    // tableau only through D, so nothing enters them but by a jump, and D moving off leaves
    // them a part of their own. Inside, a cake other than X that moves cuts X off from D;
    // X may eat its way along, but the cake that takes X moves from the one cell beside
    // it, which cuts X's cell off. So a jump lands on the path (on D only when nothing lies
    // beyond it). Tied leaves are counted only while their paths up to D share no cell, so
    // that each needs a jump of its own. Most tied leaves have D for their only neighbour.
    // TiedTo: whether the cake `leaf` is tied to the cake `blocker` (codes) with `hold`
    // slices held in its colour's hold place.
    static bool TiedTo(int leaf, int blocker, int hold)
    {
        return CakeColour(blocker) == CakeColour(leaf) && blocker > leaf && CakeSlices(leaf) < hold;
    }
    static Ties TiedLeaves(const Board& b)
    {
        const uint64_t leaves = Leaves(b.occupied);
        Ties ties;
        uint64_t& tied = ties.leaves;
        uint64_t paths = 0;  // the cells before D of each tied leaf counted
        for (int colour = 1; colour <= kColours; ++colour) {
            const int hold = b.hold[colour];
            for (uint64_t ends = hold ? leaves & b.cellsOf[colour] : 0; ends; ends &= ends - 1) {
                const int x = std::countr_zero(ends);
                if (CakeSlices(b.code[x]) >= hold)
                    continue;
                uint64_t path = Bit(x);
                int before = x, at = std::countr_zero(Near(x) & b.occupied);
                for (;;) {
                    if (b.mixed & Bit(at))
                        break;
                    if (TiedTo(b.code[x], b.code[at], hold)) {
                        if (!(path & paths)) {
                            tied |= Bit(x);
                            paths |= path;
                            if (ties.kept < static_cast<int>(ties.leaf.size())) {
                                ties.leaf[ties.kept] = Bit(x);
                                ties.zone[ties.kept++] = path | Neighbours(path);
                            }
                        }
                        break;
                    }
                    const uint64_t after = Near(at) & b.occupied & ~Bit(before);
                    if (!after || (after & (after - 1)))
                        break;  // the path ends, or branches
                    path |= Bit(at);
                    before = at;
                    at = std::countr_zero(after);
                }
            }
        }
        return ties;
    }

    // Leaves tied to their only neighbour (see TiedLeaves) after the step `from` > `to`, its
    // target going to `goes`, among those it may have made: cells whose neighbours change
    // (the cells beside either cell, and the mover in its new one), and when the target is
    // held, the leaves of its colour. A leaf tied already may be among them. `leaves`: the
    // leaves of the tableau without `from`. (Leaves tied along longer paths are left to the
    // position after the step: looking for them at every step cost more than it saved.)
    static uint64_t TiedAfterStep(const Board& b, int from, int to, Destination goes, uint64_t leaves)
    {
        const uint64_t left = b.occupied & ~Bit(from);
        const int target = b.code[to], targetColour = CakeColour(target);
        auto codeAfter = [&](int cell) { return cell == to ? b.code[from] : b.code[cell]; };
        auto holdAfter = [&](int colour) {
            if (colour != targetColour)
                return b.hold[colour];
            if (goes == Destination::Hold)
                return CakeSlices(target);
            return b.hold[colour] == CakeSlices(target) + 1 ? 0 : b.hold[colour];  // it follows
        };
        uint64_t changed = (Near(from) | Near(to) | Bit(to)) & leaves;
        if (goes == Destination::Hold)
            changed |= leaves & b.cellsOf[targetColour];
        uint64_t tied = 0;
        for (; changed; changed &= changed - 1) {
            const int x = std::countr_zero(changed);
            const int leaf = codeAfter(x);
            if (CakeColour(leaf) != kMixedCake &&
                TiedTo(leaf, codeAfter(std::countr_zero(Near(x) & left)), holdAfter(CakeColour(leaf))))
                tied |= Bit(x);
        }
        return tied;
    }

    // The jumps the position needs at least, given its tied leaves (see TiedLeaves): a loose
    // part needs a jump for each of its tied leaves, and at least one. The mixed cake's part
    // needs one for each tied leaf in it; besides, when the mixed cake first moves, it leaves
    // behind every piece of its part but the one it moves into (see MixedCakeSides), and a
    // piece left behind that has no tied leaf needs a jump of its own.
    static int JumpsNeeded(const Board& b, uint64_t own, uint64_t tied)
    {
        int need = 0;
        for (uint64_t rest = b.coloured & ~own; rest;) {
            const uint64_t part = PartOf(rest & (~rest + 1), b.occupied);
            need += std::max(1, Count(part & tied));
            rest &= ~part;
        }
        const uint64_t within = own & ~b.mixed;
        int untied = 0;
        for (uint64_t rest = within; rest;) {
            const uint64_t piece = PartOf(rest & (~rest + 1), within);
            const int k = Count(piece & tied);
            need += k;
            untied += k == 0 ? 1 : 0;
            rest &= ~piece;
        }
        return need + std::max(0, untied - 1);
    }

    // Whether JumpsNeeded is more than the jumps left, told from counts where they suffice:
    // at least TiedNeed; at most one for each loose part and each tied leaf, and one for
    // each piece of the mixed cake's part but one (its `sides`).
    static bool NeedsMoreJumps(const Board& b, uint64_t own, int loose, int sides, uint64_t tied)
    {
        if (TiedNeed(tied, own, loose, 0) > b.jumps)
            return true;
        if (loose + Count(tied) + std::max(0, sides - 1) <= b.jumps)
            return false;
        return JumpsNeeded(b, own, tied) > b.jumps;
    }

    // The pieces the mixed cake's part would fall into without it. Two or more: it holds them
    // together, and it leaves them all but one behind, each as a part of its own, whenever it
    // moves; none empties before, since a piece's last cake has only the mixed cake beside
    // it, which no cake may take. So each piece but one needs a jump, besides the parts
    // already out of its reach, however the pieces change meanwhile (a piece that comes
    // loose from it is such a part).
    // `mixed`: the mixed cake's cell as a bit (0 when there is none), `occupied`: the cells
    // of the tableau it is on.
    static int MixedCakeSides(uint64_t mixed, uint64_t occupied)
    {
        if (!(Neighbours(mixed) & occupied))
            return 0;
        return PiecesWithout(std::countr_zero(mixed), occupied);
    }

    // Whether the position after the jump `from` > `to` passes the count of parts against
    // the jumps left that every position starts with, judged without making the jump, from
    // this position's count of loose parts and of the pieces its mixed cake holds together.
    // Every piece it leaves behind becomes a loose part, and wherever it lands (a loose part
    // or one of those pieces) that part is loose no longer, for one jump less: so the count
    // passes when loose parts, pieces and the pieces it would hold together at its landing
    // cell, less one, are no more than the jumps now.
    static bool JumpKeepsParts(const Board& b, int from, int to, int loose, int sides)
    {
        if (loose + sides > b.jumps)
            return false;
        return loose + sides + PiecesWithout(to, b.occupied & ~Bit(from)) - 1 <= b.jumps;
    }

    // With no jump to spare, the mixed cake takes the parts one by one: it may only jump
    // once its own part has no coloured cake left (what it left behind would be one part
    // more), and every part it has not reached yet keeps at least one cake until it comes
    // (only the mixed cake takes a part's last cake). False when no order of visits lets
    // every part keep such a cake. While the parts taken so far are being emptied, a cake
    // (colour c, slices s) kept elsewhere
    // - must lie above what the plate reaches meanwhile: all but one of the taken parts'
    //   cakes of colour c end on the plate (one may wait in the hold place, once the cake
    //   held now has followed), and
    // - keeps the plate below s, so of the taken parts' cakes above s only one can leave,
    //   through the hold place, and none while it holds a cake above s.
    static bool VisitsCanKeepTheirOrder(const Board& b, uint64_t own)
    {
        using Slices = std::array<uint16_t, kColours + 1>;  // bit s: a cake with s slices, per colour
        auto slicesIn = [&b](uint64_t cells) {
            Slices in{};
            for (; cells; cells &= cells - 1) {
                const int code = b.code[std::countr_zero(cells)];
                in[CakeColour(code)] |= static_cast<uint16_t>(1u << CakeSlices(code));
            }
            return in;
        };
        std::array<uint64_t, 5> cells;  // the coloured cakes of each part, then of the mixed cake's
        int k = 0;
        for (uint64_t rest = b.coloured & ~own; rest; ++k) {
            if (k == static_cast<int>(cells.size()) - 1)
                return true;  // more parts than jumps can ever be: not judged here
            cells[k] = PartOf(rest & (~rest + 1), b.occupied);
            rest &= ~cells[k];
        }
        cells[k] = own & b.coloured;
        // Together they hold every coloured cake on the tableau, so the largest of them is
        // known from the others rather than read cake by cake.
        int largest = k;
        for (int i = 0; i < k; ++i)
            largest = Count(cells[i]) > Count(cells[largest]) ? i : largest;
        std::array<Slices, 5> parts;
        parts[largest] = b.slicesOn;
        for (int i = 0; i <= k; ++i) {
            if (i == largest)
                continue;
            parts[i] = slicesIn(cells[i]);
            for (int c = 1; c <= kColours; ++c)
                parts[largest][c] &= static_cast<uint16_t>(~parts[i][c]);
        }
        const Slices home = parts[k];
        auto canKeep = [&b](const Slices& part, const Slices& taken) {
            for (int c = 1; c <= kColours; ++c) {
                const int first = std::bit_width(unsigned{taken[c]}) - 1;
                const unsigned below = first > 0 ? taken[c] & ~(1u << first) : 0;
                const int second = std::bit_width(below) - 1;
                const int held = b.hold[c];
                const int reached = std::max(0, std::min(first, std::max(second, held)));
                for (unsigned kept = part[c] >> (reached + 1) << (reached + 1); kept; kept &= kept - 1) {
                    const int s = std::countr_zero(kept);
                    const int through = held > s ? 0 : 1;  // the cakes above s that can still leave
                    if (Count(unsigned{taken[c]} >> (s + 1)) <= through)
                        return true;
                }
            }
            return false;
        };
        std::array<int, 4> order{0, 1, 2, 3};
        do {
            Slices taken = home;
            bool keeps = true;
            // What the plate must reach only grows with each part taken, so a part that can
            // keep a cake until the mixed cake comes kept it all along.
            for (int i = 0; i < k && keeps; ++i) {
                keeps = canKeep(parts[order[i]], taken);
                for (int c = 1; c <= kColours; ++c)
                    taken[c] |= parts[order[i]][c];
            }
            if (keeps)
                return true;
        } while (std::next_permutation(order.begin(), order.begin() + k));
        return false;
    }

    SolveLimits limits_;
    FailTable& table_;
    std::chrono::steady_clock::time_point deadline_{};
    uint64_t restartAt_ = 0;
    bool restarting_ = false;
    bool shuffle_ = false;
    int order_ = 0;
    uint64_t random_ = 0x9E3779B97F4A7C15ull;
};

// The position as the search keeps it; false when it is none the game can reach in form
// (a slice count or colour out of range).
bool Load(const Tableau& t, Board& b)
{
    for (int i = 0; i < kCells; ++i) {
        const int slices = t.CellSlices[i], colour = t.CellColour[i];
        if (slices <= 0)
            continue;
        if (slices > kMaxSlices || colour < kMixedCake || colour > kColours)
            return false;
        b.SetCell(CellOfIndex(i), colour * kMaxSlices + slices);
    }
    for (int c = 1; c <= kColours; ++c) {
        if (t.PlateSlices[c] < 0 || t.PlateSlices[c] > kMaxSlices || t.HoldSlices[c] < 0 ||
            t.HoldSlices[c] > kMaxSlices)
            return false;
        b.SetSide(c, t.PlateSlices[c], t.HoldSlices[c]);
    }
    b.jumps = std::clamp(t.JumpsLeft, 0, 63);
    b.SetTargets();
    return true;
}

} // namespace

SolveLimits HintLimits(const std::atomic<bool>* cancel)
{
    SolveLimits limits;
    limits.cancel = cancel;
    limits.maxSeconds = 1.0;
    limits.maxBytes = size_t{64} << 20;
    return limits;
}

Solution Solve(const Tableau& position, SolveLimits limits)
{
    Solution s;
    Board b;
    FailTable table(limits.maxBytes ? limits.maxBytes : kDefaultSolveBytes);
    if (!Load(position, b) || !table.Valid()) {
        s.cancelled = true;
        s.stop = SolveStop::NotAPosition;
        return s;
    }
    Search search(limits, table);
    s.solvable = search.Solve(b);
    s.positions = search.positions_;
    s.stop = search.stop_;
    s.cancelled = s.stop != SolveStop::None;
    if (s.solvable)
        s.moves = std::move(search.path_);
    return s;
}

const char* StopReason(SolveStop stop)
{
    switch (stop) {
    case SolveStop::None: return "";
    case SolveStop::Cancelled: return "cancelled";
    case SolveStop::Time: return "time limit reached";
    case SolveStop::Positions: return "position limit reached";
    case SolveStop::NotAPosition: return "not a position the game can reach";
    }
    return "";
}

std::string MoveText(Move m)
{
    return std::to_string(m.from.col) + ',' + std::to_string(m.from.row) + '>' + std::to_string(m.to.col) + ',' +
           std::to_string(m.to.row);
}

} // namespace torvella
