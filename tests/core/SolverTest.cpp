// The solver: its answers against a plain exhaustive search on small positions (also with
// a table so small that it forgets nearly everything), its solutions replayed through the
// rules, a position whose only solution is known, both sides of the count of tied leaves
// (beside a larger cake of their colour, and along a path to one), positions players reach
// with verdicts two independent solvers agreed on, and its limits.
#include "GameFixture.h"
#include "core/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace torvella {
namespace {

constexpr int R = 1, G = 2, M = kMixedCake;

Tableau Position(const std::vector<testing::Cake>& cakes, testing::Side plates, testing::Side holds, int jumps)
{
    Tableau t;
    testing::ClearCells(t);
    for (const auto& c : cakes) {
        t.Colour(c.col, c.row) = c.colour;
        t.Slices(c.col, c.row) = c.slices;
    }
    t.PlateSlices = plates;
    t.HoldSlices = holds;
    t.JumpsLeft = jumps;
    return t;
}

// Every drop from every cell to every cell, no pruning; positions that failed are kept
// exactly (cells and jumps).
class Reference {
public:
    bool Solvable(const Tableau& t)
    {
        if (t.AllPlatesFull())
            return true;
        std::vector<int> key(t.CellColour.begin(), t.CellColour.end());
        key.insert(key.end(), t.CellSlices.begin(), t.CellSlices.end());
        key.push_back(t.JumpsLeft);
        if (failed_.count(key))
            return false;
        for (int from = 0; from < kCells; ++from)
            for (int to = 0; to < kCells; ++to) {
                const Move m{{from / kRows, from % kRows}, {to / kRows, to % kRows}};
                const Verdict v = JudgeDrop(t, m);
                if (!v.legal)
                    continue;
                Tableau next = t;
                ApplyMove(next, m, v);
                if (Solvable(next))
                    return true;
            }
        failed_.insert(key);
        return false;
    }

private:
    std::set<std::vector<int>> failed_;
};

// Plays the drops through the rules; true when each is legal and the last solves.
bool Replays(Tableau t, const std::vector<Move>& moves)
{
    for (const Move& m : moves) {
        const Verdict v = JudgeDrop(t, m);
        if (!v.legal)
            return false;
        ApplyMove(t, m, v);
    }
    return t.AllPlatesFull();
}

// The solver's answer on `t` is `solvable`, as the plain search finds, and its solution replays.
void ExpectVerdict(const Tableau& t, bool solvable)
{
    ASSERT_EQ(Reference().Solvable(t), solvable);
    const Solution s = Solve(t);
    EXPECT_EQ(s.solvable, solvable);
    if (s.solvable) {
        EXPECT_TRUE(Replays(t, s.moves));
    }
}

// Endgames: the last slices of the first `open` colours from a plate at `lowestPlate` to
// 12 up, one perhaps waiting in its hold place (one time in `holdOneIn`), the other colours
// complete, scattered over a `side` by `side` corner of the tableau so that some parts
// touch and some do not; `jumps` left, or a few at random. The second shape has enough
// parts and cakes of one colour in several parts for the order in which the mixed cake
// must visit them to decide. The third has two long colours, their hold places taken, and
// one jump, so that once it is spent every step must keep the tableau in one piece; a
// cake at the edge of a part often has its only neighbour of its own colour.
struct EndgameShape {
    int lowestPlate, side, count;
    unsigned seed;
    int open = kColours, jumps = -1, holdOneIn = 3;
};
constexpr EndgameShape kEndgames[] = {{10, 4, 300, 15}, {9, 5, 200, 16}, {5, 4, 300, 18, 2, 1, 1}};

Tableau RandomEndgame(std::mt19937& rng, const EndgameShape& shape)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Tableau t;
    testing::ClearCells(t);
    std::vector<int> cells;
    for (int col = 0; col < shape.side; ++col)
        for (int row = 0; row < shape.side; ++row)
            cells.push_back(CellIndex(col, row));
    std::shuffle(cells.begin(), cells.end(), rng);
    size_t next = 0;
    t.CellColour[cells[next]] = M;
    t.CellSlices[cells[next++]] = 1;
    for (int c = 1; c <= kColours; ++c) {
        t.PlateSlices[c] = c <= shape.open ? pick(shape.lowestPlate, 12) : 12;
        std::vector<int> left;
        for (int s = t.PlateSlices[c] + 1; s <= kMaxSlices; ++s)
            left.push_back(s);
        if (left.size() >= 2 && pick(0, shape.holdOneIn - 1) == 0) {
            t.HoldSlices[c] = left.back();  // above the next one, as the rules keep it
            left.pop_back();
        }
        for (int s : left) {
            t.CellColour[cells[next]] = c;
            t.CellSlices[cells[next++]] = s;
        }
    }
    const int jumps = pick(0, shape.lowestPlate < 10 ? 3 : 2);
    t.JumpsLeft = shape.jumps >= 0 ? shape.jumps : jumps;
    return t;
}

// Both answers on every endgame of each shape, checked against the plain search; every
// solution is replayed.
void AgreesWithTheReference(const SolveLimits& limits)
{
    for (const EndgameShape& shape : kEndgames) {
        SCOPED_TRACE("plates from " + std::to_string(shape.lowestPlate));
        std::mt19937 rng(shape.seed);
        int solvable = 0, unsolvable = 0;
        for (int i = 0; i < shape.count; ++i) {
            const Tableau t = RandomEndgame(rng, shape);
            const Solution s = Solve(t, limits);
            ASSERT_FALSE(s.cancelled);
            ASSERT_EQ(s.solvable, Reference().Solvable(t)) << "position " << i;
            if (s.solvable) {
                EXPECT_TRUE(Replays(t, s.moves)) << "position " << i;
                ++solvable;
            } else {
                EXPECT_TRUE(s.moves.empty());
                ++unsolvable;
            }
        }
        // The sample must hold both answers, or it proves little.
        EXPECT_GT(solvable, shape.count / 10);
        EXPECT_GT(unsolvable, shape.count / 10);
    }
}

TEST(SolverTest, AgreesWithAnExhaustiveSearchAndItsSolutionsReplay)
{
    AgreesWithTheReference({});
}

TEST(SolverTest, AgreesWithAnExhaustiveSearchWhenItsTableKeepsAlmostNothing)
{
    // One bucket: a position the table forgot is searched again, never taken for another.
    SolveLimits forgetful;
    forgetful.maxBytes = 1;
    AgreesWithTheReference(forgetful);
}

TEST(SolverTest, TheOnlySolutionGoesThroughTheHoldPlaceAndAJump)
{
    // Red 12 beside the mixed cake, red 11 far away, red's plate at 10. Serving 11 first by
    // a jump strands 12; only holding 12, then jumping onto 11 (12 follows) solves it.
    const std::vector<testing::Cake> cakes = {{0, 0, M, 1}, {1, 0, R, 12}, {5, 5, R, 11}};
    const Solution one = Solve(Position(cakes, {0, 10, 12, 12, 12}, {}, 1));
    EXPECT_TRUE(one.solvable);
    EXPECT_EQ(one.moves, (std::vector<Move>{{{0, 0}, {1, 0}}, {{1, 0}, {5, 5}}}));
    const Solution none = Solve(Position(cakes, {0, 10, 12, 12, 12}, {}, 0));
    EXPECT_FALSE(none.solvable);
    EXPECT_FALSE(none.cancelled);
    EXPECT_TRUE(none.moves.empty());
}

TEST(SolverTest, ADropTheHoldPlaceShutOutIsSearchedAgainOnceItEmpties)
{
    // Five yellows above a plate at 7, the hold place free. Holding one yellow shuts out
    // every other yellow hold until the plate catches up and the held one follows; a yellow
    // drop searched before that hold and failed there may succeed after it, since the
    // cakes now come in another order. A search that skipped it there as already searched
    // called this position unsolvable.
    constexpr int B = 3, Y = 4;
    const std::vector<testing::Cake> cakes = {{4, 0, M, 1},  {0, 3, R, 12}, {3, 1, Y, 11}, {3, 2, Y, 9},
                                              {3, 3, Y, 10}, {4, 3, B, 12}, {4, 5, G, 12}, {5, 3, Y, 8},
                                              {5, 4, Y, 12}, {5, 5, G, 11}};
    const Tableau t = Position(cakes, {0, 11, 10, 11, 7}, {}, 2);
    ASSERT_TRUE(Reference().Solvable(t));
    const Solution s = Solve(t);
    EXPECT_TRUE(s.solvable);
    EXPECT_TRUE(Replays(t, s.moves));
}

// A case of the tied-leaf tests: the cake held in red's hold place (0: none), the jumps left
// and the answer.
struct HeldCase {
    int held, jumps;
    bool solvable;
    std::string Name() const { return "held " + std::to_string(held) + ", jumps " + std::to_string(jumps); }
};

TEST(SolverTest, ALeafBesideALargerCakeOfItsColourCostsAJumpWhileTheHeldCakeIsLarger)
{
    // Reds in a row from the mixed cake, red 8 at its end with red 9 its only neighbour,
    // more reds underneath; red's plate at 2.
    // - Red 10 held: the plate must take 8 before 9, so 8 cannot eat 9, and 9 eating 8 or
    //   moving on leaves one of them alone: only a jump saves it.
    // - Red 5 held (once 3 and 4 are served it follows) or none: 8 may eat 9, which is held.
    const HeldCase cases[] = {{10, 0, false}, {10, 1, true}, {5, 0, true}, {0, 0, true}};
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.Name());
        std::vector<testing::Cake> cakes = {{0, 0, M, 1}, {1, 0, R, 3},  {2, 0, R, 4},
                                            {5, 0, R, 9}, {6, 0, R, 8},  {4, 1, R, 11}, {3, 1, R, 12}};
        const testing::Cake rest[] = {{3, 0, R, 0}, {4, 0, R, 0}, {5, 1, R, 0}, {5, 2, R, 0}};
        int at = 0;
        for (int s : {5, 6, 7, 10})
            if (s != c.held) {
                cakes.push_back(rest[at++]);
                cakes.back().slices = s;
            }
        const Tableau t = Position(cakes, {0, 2, 12, 12, 12}, {0, c.held, 0, 0, 0}, c.jumps);
        ExpectVerdict(t, c.solvable);
    }
}

TEST(SolverTest, ALeafAtTheEndOfAPathToALargerCakeOfItsColourCostsAJump)
{
    // Red 8 at the end of the top row, green 12 between it and red 9; red's plate at 3.
    // With red 10 held, 8 can eat the green but never 9, and whatever takes 8 is cut off.
    const HeldCase cases[] = {{10, 0, false}, {10, 1, true}, {0, 0, true}};
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.Name());
        std::vector<testing::Cake> cakes = {{0, 0, M, 1}, {1, 0, R, 4},  {2, 0, R, 5},  {3, 0, R, 6}, {4, 0, R, 9},
                                            {5, 0, G, 12}, {6, 0, R, 8}, {2, 1, R, 12}, {3, 1, R, 11}, {4, 1, R, 7}};
        if (c.held != 10)
            cakes.push_back({4, 2, R, 10});
        const Tableau t = Position(cakes, {0, 3, 11, 12, 12}, {0, c.held, 0, 0, 0}, c.jumps);
        ExpectVerdict(t, c.solvable);
    }
}

TEST(SolverTest, AStepThatTiesALeafIsSearchedWhileAJumpIsToSpare)
{
    // Found where a solver that refused such steps one jump too early called it
    // unsolvable: one jump, no part out of the mixed cake's reach, greens held at 12.
    const std::vector<testing::Cake> cakes = {
            {0, 0, G, 9},  {0, 2, G, 8}, {0, 3, G, 11}, {1, 0, R, 12}, {1, 1, R, 7},  {1, 2, R, 10}, {1, 3, G, 7},
            {2, 0, R, 6},  {2, 1, R, 8}, {2, 2, M, 1},  {2, 3, R, 11}, {3, 0, R, 9},  {3, 1, G, 10}, {3, 3, R, 5}};
    ExpectVerdict(Position(cakes, {0, 4, 6, 12, 12}, {0, 0, 12, 0, 0}, 1), true);
}

TEST(SolverTest, ADealIsSolvedWithDropsTheRulesAccept)
{
    Tableau t;
    Random rng(3);
    DealTableau(t, rng);
    const Solution s = Solve(t);
    ASSERT_TRUE(s.solvable);
    EXPECT_EQ(s.moves.size(), 48u) << "every move takes one coloured cake";
    EXPECT_TRUE(Replays(t, s.moves));
    EXPECT_GT(s.positions, 0u);
}

// Positions players reach: positions of the solver benchmark's set (seed 26), each a deal
// and the drops still in effect, with the verdict that the earlier solver and this one
// found independently. Chosen among those both decide in a few milliseconds, with both
// answers and from early to late in a game.
struct Reached {
    int index;  // in the benchmark's set, to find it there
    uint32_t state;
    const char* drops;
    bool solvable;
};

constexpr Reached kReached[] = {
        {13, 3282420866, "6,2>5,2 0,4>0,3 5,0>4,0 5,5>4,5 6,5>6,6 4,5>3,5 5,1>4,6 0,3>1,3 4,6>6,0 4,2>4,3 6,0>1,4 5,3>5,2 3,6>3,5 2,6>1,6 2,5>3,5 2,0>2,1 3,2>3,3 1,1>1,2 4,0>3,0 1,4>1,5", false},
        {30, 3129587801, "0,2>0,3 2,3>1,3 0,6>0,5 1,4>0,4 5,4>6,4", true},
        {33, 1871510080, "5,6>5,5 3,4>2,5 1,4>2,4 5,1>4,1 1,3>1,2 4,0>4,1 2,5>5,0 5,3>4,3 5,0>6,0 4,6>4,5 6,0>6,5 3,3>4,3 4,1>3,1 6,4>5,4", false},
        {54, 1415635229, "5,0>4,0 2,6>1,6 5,6>5,5 4,3>4,2 1,0>1,1 5,5>5,4 3,6>3,5", true},
        {57, 3321970019, "6,4>5,4 4,6>3,6 6,2>6,3 3,6>2,5", true},
        {59, 2245666080, "0,4>0,3 2,0>1,0 2,5>2,4 3,0>4,0 2,3>1,3 4,3>4,4 5,4>6,4", true},
        {81, 2661798186, "1,2>0,2 2,4>6,6 1,6>1,5 3,2>2,2 0,1>0,0 4,2>5,2 5,2>5,3 1,0>0,0 5,1>6,1 5,6>4,6 0,3>0,2 4,3>3,3 5,0>6,0 1,3>1,4 6,6>6,3 5,3>5,4 0,5>0,6 2,5>1,5 2,6>3,6 6,3>2,1 3,4>3,5 6,4>6,5 2,1>2,0 6,5>5,5 4,6>3,6 2,3>3,3 2,0>3,0 4,5>3,5 5,5>5,4 3,1>4,1 3,0>4,0", false},
        {83, 43483068, "2,2>3,2 0,3>0,2 3,4>3,3 5,4>5,2 0,5>0,6 6,5>6,4 4,2>4,3 1,0>1,1 3,6>2,6 5,2>1,4 4,6>4,5 5,6>6,6", false},
        {99, 332651646, "6,2>6,3 2,3>5,4 2,2>2,1 3,4>3,3 3,3>3,2 2,5>1,5 4,5>4,4 5,4>5,2 1,3>1,2 5,6>5,5", false},
        {106, 841230630, "4,5>4,6 4,6>3,4 4,2>4,1 6,5>5,5 0,1>0,2 3,4>3,6 2,3>3,3 3,6>6,0 4,0>3,0 1,4>0,4 2,2>2,1 4,3>4,4", false},
        {111, 3308014479, "3,5>4,5 5,0>6,0 2,4>4,0 6,2>6,3 5,3>6,3 0,6>0,5 4,0>3,6 1,4>1,3 3,3>2,3 3,6>0,5 1,3>0,3", false},
        {129, 3196945906, "3,6>4,6 1,0>0,0 2,6>1,6 4,5>4,6 6,1>6,0 5,4>5,5", true},
        {132, 259699780, "3,6>4,6 1,2>1,1 2,4>3,4 4,3>4,2 1,1>6,2 6,6>5,6 0,3>0,4 3,0>2,0 5,3>5,4", true},
        {140, 258451721, "2,2>1,2 6,4>6,5 6,2>6,3 1,4>2,6 2,1>2,0 1,2>0,2 5,4>4,4 2,6>3,1 4,1>4,2 0,3>1,3 2,4>3,4 3,1>5,6", false},
        {141, 1944590476, "5,5>2,4 2,5>2,6 4,1>5,1 5,1>5,2 1,5>1,6 1,4>1,3 4,4>5,4 1,2>2,2 2,4>3,0 3,0>0,2", false},
        {150, 3912880971, "2,0>1,0 1,2>1,1 6,3>4,6 4,6>3,3 4,0>4,1 1,4>1,3 3,4>3,5 3,3>3,5 5,1>5,2 5,3>4,3 1,1>2,1 0,5>0,6 4,2>4,1 0,6>1,6", false},
        {164, 2309000486, "1,1>0,1 4,2>3,2 0,3>0,5 4,3>5,3 6,4>5,4", true},
        {187, 2176521219, "6,3>6,4 6,1>6,2 2,6>1,6 3,1>3,0 1,3>1,4", true},
        {188, 1120630977, "1,3>1,2 6,0>5,0 1,0>0,0 2,0>3,0 4,1>5,1 2,1>0,3 4,6>3,6 5,6>6,6 0,3>1,1 1,1>4,4 4,4>5,4 4,3>5,3 5,4>6,4", false},
        {193, 209329428, "4,1>5,1 2,2>3,2 5,4>5,5", true},
        {197, 20096322, "0,4>0,3 1,3>5,5 4,6>3,6 4,2>5,2 3,6>3,5 1,5>0,5 3,3>3,2 3,1>3,0 2,4>2,3 0,2>0,3 4,4>4,5", false},
        {205, 3241128829, "2,0>3,0 4,2>5,2 0,0>1,0 0,5>6,1 6,6>6,5 5,2>5,3 3,6>4,6 1,5>2,5 6,1>1,0 1,0>5,4 5,6>4,6 0,3>1,3", false},
        {210, 1785051782, "6,4>6,5 3,1>3,0 6,1>6,0 4,0>5,0", true},
        {212, 1585946384, "2,3>3,3 2,5>2,6 3,5>4,5 4,2>5,2 5,0>5,1 0,6>0,5 4,3>3,3 1,5>3,1 3,2>2,2 0,2>0,3 1,6>2,6 2,4>3,4 5,2>6,2 1,4>0,4 3,0>4,0 3,1>5,3", false},
        {227, 2081455839, "4,4>5,4 5,2>6,2 6,5>5,5 5,6>4,6 2,5>1,5 1,6>0,0 1,5>1,4 0,0>1,0 2,2>1,2 0,1>0,2 6,3>6,4 4,2>4,3 1,1>2,1 1,0>3,1", false},
        {233, 3721154744, "5,3>0,2 5,5>5,6 1,4>2,4 6,1>5,1 2,3>2,4 0,0>0,1 4,3>4,2 2,1>2,0 1,0>1,1 0,2>3,4 6,3>6,2 4,2>4,1 3,0>2,0 3,5>3,6 5,0>6,0 3,4>2,5 0,6>0,5 5,2>6,2 1,1>0,1", false},
        {234, 3610504810, "4,3>5,3 6,5>6,4 3,1>3,0 3,4>0,3 2,5>2,4 0,3>0,1 5,3>6,3 1,5>0,5 0,1>3,2 2,4>1,4 2,3>3,3 6,4>5,4 4,2>4,1", false},
        {236, 1535281907, "4,0>1,0 0,1>0,0 3,4>3,3 1,0>6,5 3,1>4,1 0,5>0,6 1,3>0,3 2,6>3,6 5,1>4,1", false},
        {249, 1659018669, "3,3>3,2 3,1>3,2 3,6>2,6 6,5>6,4", true},
        {269, 1110981449, "6,4>6,5 4,4>3,4 4,1>4,0 2,6>1,6 2,2>2,1 3,5>3,6 3,2>3,1 5,5>5,6 1,5>1,6 2,0>0,4", false},
        {274, 2214256399, "0,1>0,0 3,4>3,3 0,3>1,3 1,4>1,5", true},
};

// Positions of the same set that the earlier solver needed 0.8 to 7.2 seconds for, and that
// cutting off where the mixed cake cannot visit every part in time now decides in a fraction
// of that; the earlier solver's verdict, found without those cut-offs, is the one to keep.
constexpr Reached kOnceSlow[] = {
        {24, 3883171988, "3,0>2,0 4,0>6,3 3,5>2,5 2,3>2,4 1,0>2,0 6,3>3,1 3,4>2,4", true},
        {39, 1674151448, "2,2>2,3 4,6>3,4 1,5>2,5 1,3>0,3 5,3>5,4", true},
        {42, 1144095522, "4,5>4,6 4,1>5,1 3,4>2,4 3,6>3,5 3,1>1,3 6,6>6,5 1,3>2,0 5,1>5,2 5,4>4,4", false},
        {131, 3872073450, "1,3>0,5 0,5>6,4 0,6>1,6 5,4>5,5 1,5>1,6 3,6>3,5", true},
        {177, 2639947002, "3,5>4,5 4,1>3,1 3,2>4,2 1,4>0,4 4,3>5,3 4,5>4,4 5,2>5,3 1,2>1,3 1,5>2,5", false},
        {237, 582203428, "3,3>4,3 4,1>3,1 5,5>5,6 4,3>5,3 1,1>1,2 2,2>0,3 6,0>6,1 0,6>0,5 2,0>2,1", true},
        {247, 3884652247, "0,5>0,6 1,3>1,4 6,4>6,3 2,4>1,4", true},
        {352, 2638033481, "6,2>3,2 4,1>4,2 0,3>1,3 1,5>1,6 6,4>6,3 3,0>2,0 3,5>4,5 0,6>0,5 5,0>4,0 4,3>3,3 1,0>0,0", false},
        {443, 3085405035, "1,5>1,6 0,1>0,2 6,6>6,1 2,2>2,3 0,3>0,4 1,3>1,4 3,4>4,4 0,0>1,0", true},
        {444, 1789499121, "3,2>2,6 2,6>2,3 3,5>3,6 1,3>0,3 6,1>6,0 6,6>5,6", true},
        {461, 2066520563, "3,0>4,2 3,1>3,2 6,1>6,2 4,2>3,4 4,6>5,6 2,1>1,1 1,1>1,0 1,3>1,2 3,6>2,6 5,4>4,4 1,2>2,2", false},
        {509, 4124402842, "6,4>6,5 1,4>1,5 0,1>3,3 0,3>0,2 2,5>3,5 5,3>5,4 4,5>4,6 1,0>0,0", false},
        {609, 1238911838, "1,4>1,3 1,3>0,3 1,6>0,6 4,6>5,6 2,0>3,3 2,4>2,3 1,2>2,2 2,2>3,2 2,6>3,6 5,4>6,4 3,5>4,5", false},
        {683, 922820622, "6,3>6,4 2,4>3,4 3,2>3,1 3,3>3,4 5,2>4,2 3,0>3,1 0,3>1,3 1,5>1,6", true},
};

// Solvable positions of the same set that the search once called unsolvable, when a hold
// did not wake the sleeping drops of its colour (the fault of the endgame in
// ADropTheHoldPlaceShutOutIsSearchedAgainOnceItEmpties); the solutions found since replay.
constexpr Reached kOnceLost[] = {
        {980, 1995474162, "4,1>5,3 1,4>1,5 2,3>2,2 5,3>0,4 1,2>1,1 5,0>6,0 4,4>5,4", true},
        {1349, 2807879433, "2,6>3,6 5,2>4,2 4,5>4,6 4,6>2,3 4,1>5,1 5,3>5,4 2,3>6,1", true},
};

void KeepsItsVerdict(const Reached& r)
{
    SCOPED_TRACE("position " + std::to_string(r.index));
    Tableau t;
    Random rng(r.state);
    DealTableau(t, rng);
    std::istringstream drops(r.drops);
    for (std::string text; drops >> text;) {
        Move m;
        ASSERT_EQ(std::sscanf(text.c_str(), "%d,%d>%d,%d", &m.from.col, &m.from.row, &m.to.col, &m.to.row), 4);
        const Verdict v = JudgeDrop(t, m);
        ASSERT_TRUE(v.legal) << text;
        ApplyMove(t, m, v);
    }
    const Solution s = Solve(t);
    ASSERT_FALSE(s.cancelled);
    EXPECT_EQ(s.solvable, r.solvable);
    if (s.solvable) {
        EXPECT_TRUE(Replays(t, s.moves));
    }
}

TEST(SolverTest, PositionsPlayersReachKeepTheirVerdicts)
{
    for (const Reached& r : kReached)
        KeepsItsVerdict(r);
    for (const Reached& r : kOnceSlow)
        KeepsItsVerdict(r);
    for (const Reached& r : kOnceLost)
        KeepsItsVerdict(r);
}

TEST(SolverTest, LimitsStopTheSearchWithoutAnAnswerAndSayWhich)
{
    Tableau t;
    Random rng(0);
    DealTableau(t, rng);
    const std::atomic<bool> cancel{true};
    SolveLimits positions, time, cancelled;
    positions.maxPositions = 1;
    time.maxSeconds = 1e-9;
    cancelled.cancel = &cancel;
    const struct {
        const char* name;
        SolveLimits limits;
        SolveStop stop;
    } cases[] = {
        {"positions", positions, SolveStop::Positions},
        {"time", time, SolveStop::Time},
        {"cancelled", cancelled, SolveStop::Cancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Solution s = Solve(t, c.limits);
        EXPECT_TRUE(s.cancelled);
        EXPECT_EQ(s.stop, c.stop);
        EXPECT_FALSE(s.solvable);
        EXPECT_TRUE(s.moves.empty());
        EXPECT_STRNE(StopReason(s.stop), "");
    }
}

TEST(SolverTest, APositionOutOfFormIsNotJudged)
{
    Tableau t;
    Random rng(0);
    DealTableau(t, rng);
    t.CellSlices[3] = 13;
    const Solution s = Solve(t);
    EXPECT_TRUE(s.cancelled);
    EXPECT_EQ(s.stop, SolveStop::NotAPosition);
    EXPECT_FALSE(s.solvable);
}

} // namespace
} // namespace torvella
