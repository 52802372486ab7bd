// The handle table every handle kind lives in: its two reuse rules, its
// limit, reset, and the stale-handle check of debug builds.

#include "platform/kernel/handle_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Declared but never defined: it is only a tag that gives these handles a type of their own.
struct ThingKind;
using HTHING = Handle<ThingKind>;
template <SlotReuse reuse>
using ThingTable = HandleTable<ThingKind, std::string, reuse>;

// Makes five things, frees the handles named, makes three more: the numbers
// the three get show the rule.
template <SlotReuse reuse>
std::vector<uint16_t> ReusedHandles(std::vector<uint16_t> freed)
{
    // The five things take 1 to 5, so a 6 among the results means that no free slot was left and
    // the table grew.
    ThingTable<reuse> table("thing");
    for (int i = 0; i < 5; ++i) table.add("thing");
    for (uint16_t value : freed) EXPECT_TRUE(table.remove(HTHING(value))) << value;
    std::vector<uint16_t> made;
    for (int i = 0; i < 3; ++i) made.push_back(table.add("again").value);
    return made;
}

TEST(HandleTable, EachReuseRuleTakesItsFreeSlot)
{
    // Both expected lists come from the same order of freeing, so a row tells the rules apart only
    // where the lists differ.
    struct Case {
        const char* name;
        std::vector<uint16_t> freed;
        std::vector<uint16_t> lastFreedFirst;
        std::vector<uint16_t> lowestFreeFirst;
    };
    // After freeing 1, 5, 3, the last-freed rule gives 3, 5, 1 and the lowest-free rule 1, 3, 5.
    // With only two slots freed, the third thing gets the new number 6 under either rule.
    const Case cases[] = {
        {"NothingFreedGrows", {}, {6, 7, 8}, {6, 7, 8}},
        {"FreedInRisingOrder", {2, 4}, {4, 2, 6}, {2, 4, 6}},
        {"FreedInFallingOrder", {4, 2}, {2, 4, 6}, {2, 4, 6}},
        {"ThreeFreedLowestLast", {5, 3, 1}, {1, 3, 5}, {1, 3, 5}},
        {"ThreeFreedLowestFirst", {1, 5, 3}, {3, 5, 1}, {1, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReusedHandles<SlotReuse::LastFreedFirst>(c.freed), c.lastFreedFirst);
        EXPECT_EQ(ReusedHandles<SlotReuse::LowestFreeFirst>(c.freed), c.lowestFreeFirst);
    }
}

TEST(HandleTable, FindsLiveRecordsOnlyAndTakesThemOut)
{
    ThingTable<SlotReuse::LowestFreeFirst> table("thing");
    const HTHING pen = table.add("pen");
    const HTHING brush = table.add("brush");
    ASSERT_NE(table.find(pen), nullptr);
    EXPECT_EQ(*table.find(brush), "brush");
    EXPECT_EQ(table.take(pen), std::optional<std::string>("pen"));
    // A handle whose record was taken out, the null handle, a number just past the last one given,
    // and the greatest possible number.
    for (HTHING bad : {pen, HTHING{}, HTHING(3), HTHING(65535)}) {
        SCOPED_TRACE(bad.value);
        EXPECT_EQ(table.find(bad), nullptr);
        EXPECT_FALSE(table.remove(bad));
        EXPECT_FALSE(table.take(bad));
    }
    EXPECT_EQ(table.liveCount(), 1u);
    std::vector<std::string> seen;
    table.forEach([&seen](HTHING handle, std::string& record) { seen.push_back(std::to_string(handle.value) + record); });
    // The pen had slot 1, so the brush is 2, and the walk passes over the emptied slot.
    EXPECT_EQ(seen, std::vector<std::string>{"2brush"});
}

TEST(HandleTable, GivesNoHandleBeyond65535AndResetStartsAgain)
{
    ThingTable<SlotReuse::LowestFreeFirst> table("thing");
    // Handle numbers have 16 bits and 0 stands for no handle, which leaves 1 to 65535.
    for (std::size_t i = 0; i < 65535; ++i) ASSERT_TRUE(table.add("x")) << i;
    EXPECT_FALSE(table.add("one too many"));
    EXPECT_EQ(table.liveCount(), 65535u);
    ASSERT_TRUE(table.remove(HTHING(40000)));
    // A full table takes things again once a slot is freed, and the only free number is 40000.
    EXPECT_EQ(table.add("fits again").value, 40000);

    table.reset();
    EXPECT_EQ(table.liveCount(), 0u);
    EXPECT_EQ(table.find(HTHING(1)), nullptr);
    // The reset forgets the numbering as well as the records, so handles start at 1 again.
    EXPECT_EQ(table.add("first").value, 1);
}

TEST(HandleTable, AHandleRebuiltFromItsNumberReachesWhatTheSlotHolds)
{
    ThingTable<SlotReuse::LastFreedFirst> table("thing");
    const HTHING old = table.add("old");
    table.remove(old);
    // Takes the slot just freed, so both handles carry the same number for different records.
    const HTHING now = table.add("new");
    ASSERT_EQ(now.value, old.value);
    EXPECT_EQ(*table.find(HTHING(old.value)), "new");  // a number from a message: no generation
    EXPECT_EQ(old, now) << "handles compare by slot";
}

// A record whose destructor looks handles up (a window's widgets may, as
// they go) finds its own gone, by remove and by reset alike.
struct LookingBack;
using LookingBackTable = HandleTable<ThingKind, LookingBack, SlotReuse::LowestFreeFirst>;
// A record that, when destroyed, looks up its own handle in the table and notes whether it was
// still found.
struct LookingBack {
    LookingBackTable* table;
    // A pointer, because the handle is known only once add has returned, after the record was
    // built.
    HTHING* self;
    std::vector<bool>* foundSelf;
    LookingBack(LookingBackTable* t, HTHING* s, std::vector<bool>* f) : table(t), self(s), foundSelf(f) {}
    LookingBack(LookingBack&& other) noexcept : table(other.table), self(other.self), foundSelf(other.foundSelf)
    {
        // A moved-from record must stay silent. Otherwise each temporary left behind by a move
        // would add its own entry to the list.
        other.table = nullptr;
    }
    ~LookingBack()
    {
        if (table) foundSelf->push_back(table->find(*self) != nullptr);
    }
};

TEST(HandleTable, ARecordIsGoneFromTheTableBeforeItIsDestroyed)
{
    LookingBackTable table("thing");
    std::vector<bool> foundSelf;
    HTHING first;
    HTHING second;
    first = table.add(&table, &first, &foundSelf);
    second = table.add(&table, &second, &foundSelf);
    EXPECT_TRUE(table.remove(first));
    // Empties the table while the handles and the list still exist: they are declared after the
    // table and so are destroyed before it, and a record left until then would reach for dead
    // objects.
    table.reset();
    // One entry from the remove and one from the reset, neither of which found its own handle.
    EXPECT_EQ(foundSelf, (std::vector<bool>{false, false}));
}

#ifdef VANTREL_HANDLE_GENERATIONS
// With generations compiled in, a handle also remembers which use of its slot it belongs to, so
// the old one is told from the new one in slot 1. Each death check runs its statement in a child
// process, which leaves this table as it was for the next check.
TEST(HandleTableDeathTest, AStaleHandleStopsTheProgramWithAMessage)
{
    ThingTable<SlotReuse::LastFreedFirst> table("thing");
    const HTHING old = table.add("old");
    table.remove(old);
    const HTHING now = table.add("new");
    EXPECT_EQ(*table.find(now), "new");
    EXPECT_DEATH(table.find(old), "stale thing handle 1");
    EXPECT_DEATH(table.remove(old), "stale thing handle 1");
    EXPECT_DEATH(table.take(old), "stale thing handle 1");
}
#endif

}  // namespace
